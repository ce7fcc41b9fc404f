#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Variant.h"

namespace win32 {

// Root key handles as the platform numbers them (StudioRegistry.ReadValue takes one of these).
constexpr long HKEY_CLASSES_ROOT = static_cast<long>(0x80000000L);
constexpr long HKEY_CURRENT_USER = static_cast<long>(0x80000001L);
constexpr long HKEY_LOCAL_MACHINE = static_cast<long>(0x80000002L);
constexpr long HKEY_USERS = static_cast<long>(0x80000003L);
constexpr long HKEY_CURRENT_CONFIG = static_cast<long>(0x80000005L);

// The registry store: one REGEDIT4 text file. Keys are full paths such as
// "HKEY_LOCAL_MACHINE\SOFTWARE\Orvane" (HKLM, HKCR, HKCU, HKU and HKCC are accepted too); key and value
// names ignore case and keep the case they were first written with. The value name "" is the key's
// default value (@ in the file). Every call reads the file afresh, so writes of another process are
// seen; every write replaces the file atomically under a lock, keeping values it does not understand.
// A file it cannot parse raises a core::Error naming the line, and is never overwritten.
class Registry {
public:
    // PN_REGISTRY, else $XDG_CONFIG_HOME/pelnova/registry.reg, else ~/.config/pelnova/registry.reg.
    static std::string DefaultPath();
    // "HKEY_LOCAL_MACHINE" for HKEY_LOCAL_MACHINE and so on; raises 5 for a number that is no root key.
    static std::string RootKeyName(long rootKey);

    Registry();  // the store at DefaultPath(), taken when constructed
    explicit Registry(std::string path);

    const std::string& Path() const { return m_path; }

    bool KeyExists(std::string_view key) const;
    // A string value as a String, a dword as a Long (0xFFFFFFFF reads as -1); nothing when absent.
    std::optional<core::Variant> GetValue(std::string_view key, std::string_view name) const;
    std::optional<std::string> GetString(std::string_view key, std::string_view name) const;
    std::optional<std::uint32_t> GetDword(std::string_view key, std::string_view name) const;
    std::vector<std::string> SubKeys(std::string_view key) const;
    std::vector<std::string> ValueNames(std::string_view key) const;

    // Writes create the key and its parents as needed.
    void CreateKey(std::string_view key);
    void SetString(std::string_view key, std::string_view name, std::string_view value);
    void SetDword(std::string_view key, std::string_view name, std::uint32_t value);
    // Return whether there was something to delete. DeleteKey removes the whole subtree.
    bool DeleteValue(std::string_view key, std::string_view name);
    bool DeleteKey(std::string_view key);

private:
    std::string m_path;
};

}  // namespace win32
