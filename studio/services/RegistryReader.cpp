/*
 * Joins a root key's name and an optional subpath into one full key, looks the value up there and
 * falls back to the caller's default.
 */
#include "studio/services/RegistryReader.h"

#include "win32/Registry.h"

namespace studio {

core::Variant RegistryReader::ReadValue(long rootKey, const std::string& keyPath, const std::string& valueName,
                                        const core::Variant& defaultValue) {
    std::string key = win32::Registry::RootKeyName(rootKey);
    if (!keyPath.empty()) key += "\\" + keyPath;
    auto value = win32::Registry().GetValue(key, valueName);
    return value ? *value : defaultValue;
}

}  // namespace studio
