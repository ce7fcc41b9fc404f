/*
 * Gives the editor one studio service object, created on first need, and reads registry values
 * through it. A language read passes from ReadStudioLanguage through ReadStudioRegistry to
 * StudioServicesObject, so the first read may also create the object and raise its creation error.
 */
#include "foundation/MStudioServices.h"

#include "com/CreateObject.h"
#include "core/Convert.h"
#include "win32/Registry.h"

namespace pnalarm {

namespace {
// The editor runs on the studio's user-interface thread only.
com::ComPtr<studio::StudioServices> t_services;
}

studio::StudioServices& StudioServicesObject() {
    // A failed creation raises before the assignment, so t_services stays empty and the next call
    // tries again.
    if (!t_services) t_services = com::CreateObjectAs<studio::StudioServices>(studio::StudioServices::CLSID);
    return *t_services;
}

void ReleaseStudioServices() { t_services.Reset(); }

core::Variant ReadStudioRegistry(const std::string& keyPath, const std::string& valueName,
                                 const core::Variant& defaultValue) {
    auto registry = StudioServicesObject().GetRegistry();
    return registry->ReadValue(win32::HKEY_LOCAL_MACHINE, keyPath, valueName, defaultValue);
}

long ReadStudioLanguage() { return core::CLng(ReadStudioRegistry(kRegStudioKey, kRegLanguageValue, core::Variant(1031))); }

std::string JoinFolder(const std::string& folder, const std::string& name) { return folder + "/" + name; }

}  // namespace pnalarm
