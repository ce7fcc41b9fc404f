/*
 * Turns the embedded tab-separated text table into rows and feeds them to the text store.
 * ResourceTableRows parses the linked-in bytes once, and FillResourceTable passes the rows on to
 * AddResourceTexts. A malformed line raises an error that names its line number, and no partial
 * list is returned.
 */
#include "foundation/MResourceTable.h"

#include <cstddef>

#include "core/Error.h"
#include "core/Text.h"
#include "foundation/MResources.h"

extern const unsigned char pn_res_texts[];
extern const std::size_t pn_res_texts_size;

namespace pnalarm {

namespace {

// The limit of nine digits keeps the value at or below 999999999, so the 32-bit sum cannot
// overflow. Signs and blanks are refused as well.
std::int32_t ParseId(std::string_view s, std::size_t lineNo) {
    if (s.empty() || s.size() > 9) throw core::Error(core::err::InvalidProcedureCall,
                                                     "Text table line " + std::to_string(lineNo) + ": bad number");
    std::int32_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            throw core::Error(core::err::InvalidProcedureCall,
                              "Text table line " + std::to_string(lineNo) + ": bad number '" + std::string(s) + "'");
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

std::vector<ResourceTextRow> ParseResourceTable(std::string_view text) {
    std::vector<ResourceTextRow> rows;
    std::size_t lineNo = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its LF; the remaining text then becomes empty and ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Empty lines are counted before they are skipped, so error messages give the true line
        // number.
        ++lineNo;
        if (line.empty()) continue;
        std::vector<std::string> f = core::Split(line, "\t");
        if (f.size() < 3)
            throw core::Error(core::err::InvalidProcedureCall,
                              "Text table line " + std::to_string(lineNo) + ": expected number, German and English");
        rows.push_back({ParseId(f[0], lineNo), f[1], f[2]});
    }
    return rows;
}

const std::vector<ResourceTextRow>& ResourceTableRows() {
    // If parsing raises an error, the list stays uninitialised and the next call parses again.
    static const std::vector<ResourceTextRow> rows =
        ParseResourceTable(std::string_view(reinterpret_cast<const char*>(pn_res_texts), pn_res_texts_size));
    return rows;
}

bool IsCommonResourceText(std::int32_t id) {
    return id == 10 || id == 11 || id == 12 || id == 30 || id == 31 || id == 32;
}

void FillResourceTable() {
    for (const ResourceTextRow& r : ResourceTableRows()) {
        if (r.id >= 30 && r.id <= 32) continue;  // only the common texts carry the key names
        // The order matters: AddResourceTexts derives the language from the position in this list.
        AddResourceTexts(r.id, {r.german, r.english});
    }
}

}  // namespace pnalarm
