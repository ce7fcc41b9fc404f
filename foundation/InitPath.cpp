/*
 * Breaks a dotted settings path into parts, and a part into a member name and an optional
 * argument. SplitInitPath leaves the quotes in place, because ParseInitPathPart needs them to
 * recognise a quoted name and to undo the doubling done by QuoteInitName.
 */
#include "foundation/InitPath.h"

#include "core/Convert.h"
#include "core/Text.h"
#include "foundation/CInit.h"

namespace pnalarm {

std::vector<std::string> SplitInitPath(std::string_view path) {
    // Starting with one empty part means an empty path gives one empty part, and "a." gives "a"
    // and "".
    std::vector<std::string> parts(1);
    bool quoted = false;
    for (char c : path) {
        if (c == '"') quoted = !quoted;  // a doubled quote toggles twice and stays inside
        if (c == '.' && !quoted) parts.emplace_back();
        else parts.back().push_back(c);
    }
    return parts;
}

std::string QuoteInitName(std::string_view name) {
    return "\"" + core::Replace(name, "\"", "\"\"") + "\"";
}

InitPathPart ParseInitPathPart(std::string_view part) {
    InitPathPart result;
    std::size_t open = part.find('(');
    if (open == std::string_view::npos) {
        result.member = std::string(part);
        return result;
    }
    result.member = std::string(part.substr(0, open));
    result.hasArgument = true;
    std::string_view text = part.substr(open + 1);
    if (!text.empty()) text.remove_suffix(1);  // the closing parenthesis
    // A quoted argument starts with a quote, not a digit, so `("12")` stays the text 12 while
    // `(12)` becomes a number.
    core::Variant arg = CInit::StringToValue(text);
    if (!arg.IsString()) {
        result.argument = core::CInt(arg);
        return result;
    }
    // `"a""b"` loses its outer quotes and becomes a"b.
    const std::string& s = arg.StringRef();
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        result.argument = core::Replace(std::string_view(s).substr(1, s.size() - 2), "\"\"", "\"");
    else if (core::Len(s) > 2)
        result.argument = core::Mid(s, 2, core::Len(s) - 2);
    else
        result.argument = std::string();  // cut what should have been the quotes
    return result;
}

}  // namespace pnalarm
