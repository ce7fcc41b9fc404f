#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Object.h"

namespace pnalarm {

// Sets the Caption of control (a control or a form) from the "C<number>" parts of its comma-separated
// Tag, in order (the last wins); other parts are ignored. Every error is ignored: a control without a
// Tag or a Caption is left as it is.
void LocalizeControl(core::Object& control);
// LocalizeControl on the form, then on each of its controls in the collection's order.
void LocalizeForm(core::Object& form, const std::vector<core::ObjectPtr>& controls);

// The text number of one Tag part when it names a caption ("C407", "c402", " C 12.6"), else nothing.
// Raises core::Error on a number beyond 32 bits.
std::optional<std::int32_t> CaptionTextOfTagPart(std::string_view part);

}  // namespace pnalarm
