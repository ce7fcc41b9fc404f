#pragma once
#include <string>

namespace studio {

// What the studio has open, for its companion components (the variable browser and the
// configuration dialog are created by the add-in with no arguments). Set by the studio when it opens
// a project; one per process.
class StudioSession {
public:
    // The open project's database file ("" when none is open).
    static std::string ProjectDatabase();
    static void SetProjectDatabase(const std::string& path);
};

}  // namespace studio
