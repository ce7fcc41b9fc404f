#include "alarmdata/MSurfingTree.h"

#include "core/Convert.h"
#include "core/Text.h"

namespace pnalarm {

std::string GroupKey(std::int32_t id) { return std::string(kPrefixGroup) + std::to_string(id); }

std::string KeyPrefix(std::string_view key) { return core::Left(key, 4); }

std::int32_t KeyToID(std::string_view key) {
    if (core::Len(key) < 5) return 0;
    return core::CLng(core::Variant(core::Val(core::Mid(key, 5))));
}

std::int32_t HelpContextFromKey(std::string_view key) {
    const std::string prefix = KeyPrefix(key);
    if (prefix == kKeyEditorRoot) return kHelpEditorRoot;
    if (prefix == kPrefixGroup) return kHelpGroup;
    if (prefix == kKeyClassRoot) return kHelpClasses;
    return 0;
}

}  // namespace pnalarm
