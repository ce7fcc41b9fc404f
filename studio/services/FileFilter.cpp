/*
 * Turns a filter text of descriptions and patterns, separated by "|", into entries, and tests file
 * names against patterns separated by ";". A filter that does not pair up raises an error instead
 * of being partly used.
 */
#include "studio/services/FileFilter.h"

#include <fnmatch.h>

#include "core/Error.h"
#include "core/Text.h"

namespace studio {

std::vector<FileFilterEntry> ParseFileFilter(const std::string& filter) {
    std::vector<std::string> parts = core::Split(filter, "|");
    // A closing "|" is allowed: "Text|*.txt|" loses its blank third part and leaves one pair. A
    // blank filter ends up with no entries.
    if (parts.size() % 2 == 1 && core::Trim(parts.back()).empty()) parts.pop_back();
    std::vector<FileFilterEntry> entries;
    if (parts.size() == 1 && core::Trim(parts[0]).empty()) return entries;  // no filter at all
    if (parts.size() % 2 == 1)
        throw core::Error(core::err::InvalidProcedureCall,
                          "The file filter \"" + filter + "\" has a description without a pattern", "StudioFileDialog");
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        FileFilterEntry e{core::Trim(parts[i]), core::Trim(parts[i + 1])};
        if (e.Pattern.empty())
            throw core::Error(core::err::InvalidProcedureCall,
                              "The file filter \"" + filter + "\" has an empty pattern for \"" + e.Description + "\"",
                              "StudioFileDialog");
        entries.push_back(std::move(e));
    }
    return entries;
}

// One matching pattern is enough. Both sides are case-folded, so "*.TXT" finds "a.txt".
bool MatchesFilePattern(const std::string& fileName, const std::string& patterns) {
    const std::string name = core::FoldCase(fileName);
    for (const auto& p : core::Split(patterns, ";")) {
        std::string pattern = core::FoldCase(core::Trim(p));
        if (pattern == "*.*") pattern = "*";  // "all files", also names without a dot
        // FNM_PERIOD keeps "*" from matching a leading dot, so ".profile" needs a pattern such as
        // ".*".
        if (!pattern.empty() && ::fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) == 0) return true;
    }
    return false;
}

}  // namespace studio
