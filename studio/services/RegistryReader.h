#pragma once
#include "com/Unknown.h"
#include "studio/services/StudioRegistry.h"

namespace studio {

// StudioRegistry over the registry store (win32::Registry at its default path, read afresh each call).
class RegistryReader : public com::Implements<StudioRegistry> {
public:
    core::Variant ReadValue(long rootKey, const std::string& keyPath, const std::string& valueName,
                            const core::Variant& defaultValue) override;
    std::string TypeName() const override { return "StudioRegistry"; }
};

}  // namespace studio
