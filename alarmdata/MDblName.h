#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/Variant.h"

namespace data {
class Recordset;
}

namespace pnalarm {

// The three name sets of the editor, one per kind: "Msg" (messages of the current group), "Grp"
// (children of the selected group), "Cls" (all message classes). Kinds are exact, case-sensitive
// strings; names compare ignoring case. Other kinds have no set. The placeholder name "@New@" is
// never accepted as a name. Runs on the user-interface thread only.

// Makes the set of kind hold exactly the given names. Null names and repeats are skipped; never fails.
// (The recordset form reads the "Name" field of each row and calls this.)
void InitNameList(const std::vector<core::Variant>& names, std::string_view kind);
// The names of the rows of rs (its "Name" field), rs keeping its filter and left on its first row.
// A recordset that reports no rows (or -1 for an unknown count) empties the set. Never fails.
void InitNameList(data::Recordset& rs, std::string_view kind);

// True when name was added; False when it is present (in any case), the placeholder, or kind has no set.
bool AddName(std::string_view name, std::string_view kind);
// Raises core::Error when name is absent or kind has no set.
void RemoveName(std::string_view name, std::string_view kind);
// True when the set now holds newName in place of oldName (or the two are identical).
bool RenameName(std::string_view oldName, std::string_view newName, std::string_view kind);
// True when name could be added; the set is left as it was.
bool IsNameFree(std::string_view name, std::string_view kind);

// True for the three kinds that have a set.
bool HasNameSet(std::string_view kind);

// The placeholder name of rows that are inserted and renamed at once.
inline constexpr std::string_view kPlaceholderName = "@New@";
// True for the placeholder in any letter case: the data layer finds placeholder rows by a
// criterion that ignores case, so every spelling is one.
bool IsPlaceholderName(std::string_view name);

}  // namespace pnalarm
