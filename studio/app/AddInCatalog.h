#pragma once
#include <string>
#include <vector>

namespace studio {

// The classes registered in the registry store (HKEY_CLASSES_ROOT ProgIDs with a CLSID), in the
// store's order. Which of them are add-ins shows when the studio creates them: an add-in answers
// CPN4Extensibility, the others are released again.
std::vector<std::string> RegisteredClasses();

}  // namespace studio
