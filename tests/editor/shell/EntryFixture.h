#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "EditorEnvironment.h"
#include "forms/ScriptedModal.h"
#include "shell/Connect.h"
#include "studio/host/StudioHost.h"

// The add-in object created in this program and connected to a studio host, on the sample project
// (registered as "Plant"):  Plant (1) > Pumps (2) > Motors (3);  Valves (4).
// The failures the studio host reported and forgot, one "event: description" a line.
std::string Failures(studio::StudioHost& host);

class EntryFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Connects a new add-in object for a project argument (Initialize runs).
    void Connect(const std::string& project);
    void Disconnect();

    EditorEnvironment env;
    forms::ScriptedModal modal{[](const std::string& m) { ADD_FAILURE() << m; }};
    std::string db;
    std::shared_ptr<studio::StudioHost> host = studio::StudioHost::Create();
    std::shared_ptr<pnalarm::Connect> connect;
};
