#pragma once
// One registry store for a whole test program, with the studio's services registered in it once
// (registering writes the store many times). A program adds it with
// ::testing::AddGlobalTestEnvironment(new pnalarm::testing::StudioRegistryEnvironment("name")).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "studio/services/ServicesRegistration.h"

namespace pnalarm::testing {

class StudioRegistryEnvironment : public ::testing::Environment {
public:
    explicit StudioRegistryEnvironment(std::string name) : m_name(std::move(name)) {}
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / (m_name + "-reg-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        m_folder = pattern;
        ::setenv("PN_REGISTRY", (m_folder + "/registry.reg").c_str(), 1);
        studio::RegisterStudioServices();
    }
    void TearDown() override {
        ::unsetenv("PN_REGISTRY");
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

private:
    std::string m_name;
    std::string m_folder;
};

}  // namespace pnalarm::testing
