#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

// A fresh registry store (PN_REGISTRY) in a temporary folder for each test.
class LoopFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs pnregsvr with the arguments, as a user would; its exit code, and what it printed in output.
    int RegSvr(const std::vector<std::string>& args, std::string* output = nullptr);

    std::string m_dir;
};
