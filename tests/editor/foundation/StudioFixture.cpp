/*
 * Gives a test its own folder and its own registry file, then registers the studio services
 * against that file. The constructor saves the caller's PN_REGISTRY and the destructor puts it
 * back, so fixtures can follow one another in one process.
 */
#include "StudioFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "com/CreateObject.h"
#include "studio/services/ServicesRegistration.h"
#include "win32/Registry.h"

namespace pnalarm::testing {

StudioFixture::StudioFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pneditor-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern afterwards holds the real folder
    // name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_folder = pattern;
    if (const char* old = std::getenv("PN_REGISTRY")) {
        m_hadRegistry = true;
        m_oldRegistry = old;
    }
    ::setenv("PN_REGISTRY", File("registry.reg").c_str(), 1);
    // Must follow the setenv call, or the registration would miss this fixture's registry file.
    studio::RegisterStudioServices();
}

StudioFixture::~StudioFixture() {
    if (m_hadRegistry)
        ::setenv("PN_REGISTRY", m_oldRegistry.c_str(), 1);
    else
        ::unsetenv("PN_REGISTRY");
    // With an error_code, a folder that cannot be deleted does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
}

void StudioFixture::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(File(name), std::ios::binary) << bytes;
}

std::string StudioFixture::Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void StudioFixture::SetStudioLanguage(long lcid) const {
    win32::Registry().SetDword("HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane\\Pelnova\\4.0", "LCID",
                               static_cast<std::uint32_t>(lcid));
}

com::ComPtr<studio::StudioServices> StudioFixture::Services() const {
    return com::CreateObjectAs<studio::StudioServices>(studio::StudioServices::CLSID);
}

}  // namespace pnalarm::testing
