/*
 * Prepares a registry store in a temporary folder and registers the studio's services in it.
 * PN_REGISTRY is set before the library is loaded and before the registry is written, so the order
 * of the steps matters.
 */
#include "StudioEnvironment.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "com/HResult.h"
#include "win32/Registry.h"

namespace bench {

StudioEnvironment::StudioEnvironment(const std::string& name) {
    m_dir = (std::filesystem::temp_directory_path() / name).string();
    // An existing folder is accepted, and nothing in it is removed.
    std::filesystem::create_directories(m_dir);
    ::setenv("PN_REGISTRY", (m_dir + "/registry.reg").c_str(), 1);
    // RTLD_NOW makes unresolved symbols fail here, not at a later call.
    void* lib = ::dlopen(PN_SERVICES_LIB, RTLD_NOW | RTLD_LOCAL);
    if (!lib) throw std::runtime_error(std::string("cannot load the studio services: ") + ::dlerror());
    auto reg = reinterpret_cast<com::HRESULT (*)()>(::dlsym(lib, "DllRegisterServer"));
    // A missing entry point and a failed registration end in the same error.
    if (!reg || reg() != com::S_OK) throw std::runtime_error("cannot register the studio services");
    win32::Registry r;
    r.SetString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane", "Common", m_dir + "/common");
    r.SetDword("HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane\\Pelnova\\4.0", "LCID", 1033);
}

}  // namespace bench
