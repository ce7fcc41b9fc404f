#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

// A fresh registry store in a temporary folder for each test (PN_REGISTRY points at it).
class ComFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string m_dir;
    std::string m_registry;
};

struct ProcessResult {
    int ExitCode;
    std::string Output;  // stdout and stderr together
};
// Runs a program with arguments (no shell) and collects what it prints.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args);
