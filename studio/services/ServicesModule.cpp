// The component library of the studio's service objects.
#include "com/ErrorInfo.h"
#include "com/Module.h"
#include "studio/services/ConfigurationObject.h"
#include "studio/services/ProjectReport.h"
#include "studio/services/ProjectSettingsReader.h"
#include "studio/services/ServicesObject.h"
#include "studio/services/ServicesRegistration.h"
#include "studio/services/VariableBrowserObject.h"

namespace {

// The module is built on the first call and then shared, so registration, unregistration and the
// exports at the end all work from one class list. A function-local static also avoids depending
// on the order in which globals of different source files are initialised.
com::Module& ThisModule() {
    // Each entry ties a concrete class to the ProgID and CLSID that clients create it by.
    // ProjectReport supplies its own ids; the other entries take them from a separate class, so a
    // client can name the component without including its implementation.
    static com::Module m("PNStudioServices", "{896EC916-902D-4792-8D61-D962EF4E4ACA}", "Pelnova studio services",
                         {
                             com::Module::Class<studio::ServicesObject>(studio::StudioServices::ProgID,
                                                                        studio::StudioServices::CLSID,
                                                                        "Pelnova studio services"),
                             com::Module::Class<studio::ProjectSettingsReader>(studio::ProjectFileReader::ProgID,
                                                                               studio::ProjectFileReader::CLSID,
                                                                               "Pelnova project file reader"),
                             com::Module::Class<studio::ProjectReport>(studio::ProjectReport::ProgID,
                                                                       studio::ProjectReport::CLSID,
                                                                       "Pelnova project report"),
                             com::Module::Class<studio::VariableBrowserObject>(studio::VariableBrowser::ProgID,
                                                                               studio::VariableBrowser::CLSID,
                                                                               "Pelnova variable browser"),
                             com::Module::Class<studio::ConfigurationObject>(studio::ConfigurationDialog::ProgID,
                                                                             studio::ConfigurationDialog::CLSID,
                                                                             "Pelnova project configuration"),
                         });
    return m;
}

void Check(com::HRESULT hr, const char* what) {
    if (com::Succeeded(hr)) return;
    // The recorded error says more than the HRESULT, so it is preferred. It is fetched straight
    // after the failed call, before other work could replace it.
    if (auto info = com::GetErrorInfo()) throw *info;
    // Reached only when no error was recorded; for example "Registration of the studio services
    // failed".
    throw core::Error(com::err::CannotCreateObject, std::string(what) + " of the studio services failed");
}

}  // namespace

namespace studio {

void RegisterStudioServices() { Check(ThisModule().RegisterServer(), "Registration"); }
void UnregisterStudioServices() { Check(ThisModule().UnregisterServer(), "Unregistration"); }

}  // namespace studio

// Stands at global scope, where ThisModule is still visible because its unnamed namespace is not
// nested in studio.
PN_COM_EXPORTS(ThisModule())
