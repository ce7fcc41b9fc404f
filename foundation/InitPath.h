#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/Variant.h"

namespace pnalarm {

// Settings paths: parts separated by "." outside double quotes, so `Columns("a.b")` stays one part;
// inside quotes a doubled quote stands for one quote.
std::vector<std::string> SplitInitPath(std::string_view path);

// A name as a quoted path argument: `"` + name with its quotes doubled + `"`.
std::string QuoteInitName(std::string_view name);

// One part of a path read as a member access: `Splits(1)` gives member "Splits" with the Integer 1,
// `Columns("Name")` member "Columns" with the String Name; a part without "(" has no argument.
struct InitPathPart {
    std::string member;
    bool hasArgument = false;
    core::Variant argument;
};
InitPathPart ParseInitPathPart(std::string_view part);

}  // namespace pnalarm
