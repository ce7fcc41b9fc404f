/*
 * Makes a new helper object on each call and returns it as its interface, so the concrete classes
 * stay known to this source alone. Nothing is cached, and two callers do not share a helper.
 */
#include "studio/services/ServicesObject.h"

#include "studio/services/IniProfileFile.h"
#include "studio/services/ModalFileDialog.h"
#include "studio/services/RegistryReader.h"

namespace studio {

com::ComPtr<StudioFileDialog> ServicesObject::GetFileDialog() {
    return com::ComPtr<StudioFileDialog>(std::make_shared<ModalFileDialog>());
}

com::ComPtr<StudioRegistry> ServicesObject::GetRegistry() {
    return com::ComPtr<StudioRegistry>(std::make_shared<RegistryReader>());
}

com::ComPtr<StudioIniFile> ServicesObject::GetIniFile() {
    return com::ComPtr<StudioIniFile>(std::make_shared<IniProfileFile>());
}

}  // namespace studio
