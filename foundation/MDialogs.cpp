/*
 * Replaces captions with numbered texts chosen by the Tag of a form or control. The Tag is split
 * at commas, CaptionTextOfTagPart extracts a number, and GetResourceText supplies the text, so
 * "x,C407" sets text 407.
 */
#include "foundation/MDialogs.h"

#include <string>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "core/Variant.h"
#include "foundation/MResources.h"

namespace pnalarm {

std::optional<std::int32_t> CaptionTextOfTagPart(std::string_view part) {
    if (part.empty() || (part[0] != 'C' && part[0] != 'c')) return std::nullopt;
    // CLng rounds a fraction: "C12.6" gives 13.
    return core::CLng(core::Variant(core::Val(part.substr(1))));
}

void LocalizeControl(core::Object& control) {
    std::string tag;
    if (!core::Try([&] { tag = core::CStr(control.GetMember("Tag", {})); })) return;
    for (const std::string& part : core::Split(tag, ",")) {
        // Each part has its own Try, so a failing part does not stop later ones.
        core::Try([&] {
            if (std::optional<std::int32_t> id = CaptionTextOfTagPart(part))
                control.SetMember("Caption", {}, core::Variant(GetResourceText(*id)));
        });
    }
}

void LocalizeForm(core::Object& form, const std::vector<core::ObjectPtr>& controls) {
    LocalizeControl(form);
    for (const core::ObjectPtr& c : controls)
        if (c) LocalizeControl(*c);
}

}  // namespace pnalarm
