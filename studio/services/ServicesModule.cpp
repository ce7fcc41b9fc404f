// The component library of the studio's service objects.
#include "com/Module.h"
#include "studio/services/ConfigurationObject.h"
#include "studio/services/ProjectReport.h"
#include "studio/services/ProjectSettingsReader.h"
#include "studio/services/ServicesObject.h"
#include "studio/services/VariableBrowserObject.h"

namespace {

com::Module& ThisModule() {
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

}  // namespace

PN_COM_EXPORTS(ThisModule())
