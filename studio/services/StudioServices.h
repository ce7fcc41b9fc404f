#pragma once
#include "com/ComPtr.h"
#include "com/Guid.h"
#include "studio/services/StudioFileDialog.h"
#include "studio/services/StudioIniFile.h"
#include "studio/services/StudioRegistry.h"

namespace studio {

// The studio's global service object, created by its CLSID. Each call hands out a fresh object.
class StudioServices {
public:
    static constexpr com::Guid IID = com::Guid::Parse("{FE0FBAB9-1922-48C6-85AB-94C770DD236D}");
    static constexpr const char* CLSID = "{967F2F14-677E-11D3-8FB3-006008104A07}";
    static constexpr const char* ProgID = "PNStudio.Services";
    virtual ~StudioServices() = default;

    virtual com::ComPtr<StudioFileDialog> GetFileDialog() = 0;
    virtual com::ComPtr<StudioRegistry> GetRegistry() = 0;
    virtual com::ComPtr<StudioIniFile> GetIniFile() = 0;
};

}  // namespace studio
