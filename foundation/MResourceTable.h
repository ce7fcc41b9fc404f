#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pnalarm {

// One numbered text in both languages, as carried by the component's text table.
struct ResourceTextRow {
    std::int32_t id = 0;
    std::string german;
    std::string english;
};

// The rows of the embedded text table in file order (ascending numbers). Parsed once.
const std::vector<ResourceTextRow>& ResourceTableRows();

// Parses the table's format: one row per LF-ended line, tab-separated id, German, English (further
// columns are notes). Every blank counts. Raises core::Error on a malformed line.
std::vector<ResourceTextRow> ParseResourceTable(std::string_view text);

// The numbers LoadCommonResourceTexts adds before the rest of the table.
bool IsCommonResourceText(std::int32_t id);

// Adds every text of the table except the common-only ones (10-12 are added a second time).
void FillResourceTable();

}  // namespace pnalarm
