#pragma once
#include <string>

#include "com/Guid.h"
#include "core/Variant.h"

namespace studio {

// The studio's registry reader (handed out by StudioServices::GetRegistry). Reads only.
class StudioRegistry {
public:
    static constexpr com::Guid IID = com::Guid::Parse("{2F4FC35C-98F6-4687-BEB5-9AC2A7C9FE9C}");
    virtual ~StudioRegistry() = default;

    // rootKey: win32::HKEY_LOCAL_MACHINE and the like. The stored value (a String, or a Long for a
    // dword), or defaultValue when the key or the value is not there.
    virtual core::Variant ReadValue(long rootKey, const std::string& keyPath, const std::string& valueName,
                                    const core::Variant& defaultValue) = 0;
};

}  // namespace studio
