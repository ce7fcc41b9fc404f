#pragma once
#include <string>

namespace pnalarm {

// Turns the project argument of the studio into the path of the project database, in place: a text
// ending in ".pns" (any case, trailing blanks ignored) is one already; any other is a project name
// whose folder the studio registered. False for an empty text and for a name without a registered
// folder (the text is then unchanged; a message box names it). A registry failure is shown in a
// message box and gives False.
bool ReadCurrentProject(std::string& project);

}  // namespace pnalarm
