/*
 * Declares the entry object from which clients obtain the dialog, registry and settings-file
 * helpers. It has no fields, so calls leave nothing behind in it.
 */
#pragma once
#include "com/Unknown.h"
#include "studio/services/StudioServices.h"

namespace studio {

// The creatable StudioServices class.
class ServicesObject : public com::Implements<StudioServices> {
public:
    com::ComPtr<StudioFileDialog> GetFileDialog() override;
    com::ComPtr<StudioRegistry> GetRegistry() override;
    com::ComPtr<StudioIniFile> GetIniFile() override;
    std::string TypeName() const override { return "StudioServices"; }
};

}  // namespace studio
