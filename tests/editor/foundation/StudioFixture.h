#pragma once
#include <string>

#include <gtest/gtest.h>

#include "com/ComPtr.h"
#include "studio/services/StudioServices.h"

namespace pnalarm::testing {

// A fresh temporary folder, a registry store of its own (PN_REGISTRY) with the studio's service
// components registered, as on a machine where the studio is installed.
class StudioFixture : public ::testing::Test {
protected:
    StudioFixture();
    ~StudioFixture() override;

    std::string File(const std::string& name) const { return m_folder + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    // The studio language as the registry holds it.
    void SetStudioLanguage(long lcid) const;
    com::ComPtr<studio::StudioServices> Services() const;

private:
    std::string m_folder;
    std::string m_oldRegistry;
    bool m_hadRegistry = false;
};

}  // namespace pnalarm::testing
