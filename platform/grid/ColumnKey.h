#pragma once
#include <string>
#include <string_view>

#include "core/Convert.h"
#include "core/Variant.h"

namespace grid {

// What Columns(...) accepts: an index or a name (data field, then caption, ignoring case).
struct ColumnKey {
    ColumnKey(int index) : Index(index) {}
    ColumnKey(const char* name) : Name(name), ByName(true) {}
    ColumnKey(const std::string& name) : Name(name), ByName(true) {}
    ColumnKey(std::string_view name) : Name(name), ByName(true) {}
    ColumnKey(const core::Variant& key) {
        if (key.IsString()) {
            Name = key.StringRef();
            ByName = true;
        } else {
            Index = core::CInt(key);
        }
    }

    int Index = -1;
    std::string Name;
    bool ByName = false;
};

}  // namespace grid
