#pragma once
#include <string>
#include <vector>

namespace studio {

// One entry of an open-file dialog's filter: "Icons (*.ico)" and "*.ico;*.cur".
struct FileFilterEntry {
    std::string Description;
    std::string Pattern;
};

// Parses "description|pattern|description|pattern": blanks around parts do not count, one empty
// part after a last "|" is ignored, a description is taken as it stands (also without its closing
// parenthesis). A description without a pattern, or an empty pattern, raises core::Error 5.
std::vector<FileFilterEntry> ParseFileFilter(const std::string& filter);

// Whether a file name (no folder) matches one of the ";"-separated patterns ("*.ico;*.bmp"), ignoring
// case as the studio's file system does.
bool MatchesFilePattern(const std::string& fileName, const std::string& patterns);

}  // namespace studio
