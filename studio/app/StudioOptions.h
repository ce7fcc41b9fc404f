#pragma once
#include <string>
#include <vector>

namespace studio {

// What pnstudio was started with:
//   --project FILE.pns       open this project
//   --new-project FILE.pns   create this project (refused when the file exists), then open it
//   --sample FILE.pns        open the sample project there, creating it first when the file is missing
//   --language 1031|1033     the studio language (written where the add-ins read it)
//   --offscreen              no display: Qt's offscreen platform
//   --screenshot FILE.png    run the scripted start (open the project, click a group node) and save
//                            the window as a picture, then quit
struct StudioOptions {
    std::string Project;
    std::string NewProject;
    std::string Sample;
    long Language = 0;  // 0: leave the registry's value
    bool Offscreen = false;
    std::string Screenshot;
    bool Help = false;
};

// Raises core::Error 5 with a clear text for an unknown option, a missing value or a language
// other than 1031 and 1033.
StudioOptions ParseStudioOptions(const std::vector<std::string>& args);
std::string StudioUsage();

}  // namespace studio
