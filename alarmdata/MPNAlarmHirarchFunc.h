#pragma once
#include <string>
#include <string_view>

namespace pnalarm {

// The key of the studio-tree node selected last (a group key or "ALAK"); empty at first.
const std::string& CurrentNodeKey();
void SetCurrentNodeKey(std::string key);

// The message view shows the messages of the group of CurrentNodeKey again and the name set "Msg"
// holds their names. Never fails: a step that fails is skipped.
void RequeryMessageTable();

// The first name free in the name set of kind among: the base, "KopieVon"+base, "Kopie(2Von"+base,
// "Kopie(3Von"+base, ... (texts 301-303 in the studio language). The base is name without a copy
// prefix it already carries. The set is not changed.
std::string MakeCopyName(std::string_view name, std::string_view kind);

}  // namespace pnalarm
