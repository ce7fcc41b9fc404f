#include "studio/services/ServicesObject.h"

#include "studio/services/IniProfileFile.h"
#include "studio/services/RegistryReader.h"

namespace studio {

com::ComPtr<StudioFileDialog> ServicesObject::GetFileDialog() {
    throw core::Error(429, "The studio's file dialog is not available", "StudioServices.GetFileDialog");
}

com::ComPtr<StudioRegistry> ServicesObject::GetRegistry() {
    return com::ComPtr<StudioRegistry>(std::make_shared<RegistryReader>());
}

com::ComPtr<StudioIniFile> ServicesObject::GetIniFile() {
    return com::ComPtr<StudioIniFile>(std::make_shared<IniProfileFile>());
}

}  // namespace studio
