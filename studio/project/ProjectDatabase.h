#pragma once
#include <string>
#include <vector>

namespace data {
class Connection;
}

namespace studio {

// The tables every project database has; opening a file that lacks one is refused.
const std::vector<std::string>& RequiredTables();

// Creates a new project database with the rows a new project has: the text-group roots of the
// messages (-11) and of the classes (-10), the system message classes 1 and 2 with their sign
// texts, and the languages (one text column "L" + LCID per language). Refuses an existing file.
void CreateProjectDatabase(const std::string& path, const std::vector<long>& languages = {1031, 1033});

// Opens a project database for reading and writing and checks that it is one.
void OpenProjectDatabase(data::Connection& cnn, const std::string& path);

// The font text the studio stores for a language (fixed columns: name, size, bold, charset, ...).
std::string LanguageFontText(const std::string& name, int size, int charset, int weight);

}  // namespace studio
