#pragma once
#include <string_view>

namespace pnalarm {

// The file name of the add-in library on this system (the studio loads it with dlopen).
inline constexpr std::string_view kAddInLibraryFile = "PNAlarmEditor.so";

// True when the editor's code runs from the add-in library; false inside a test program or any
// other host that links the code directly.
bool IsRunningAsDll();

// True when moduleFileName ends in kAddInLibraryFile, letter case ignored ("/opt/PNALARMEDITOR.SO"
// is the library, "PNAlarmEditor.so.bak" is not).
bool IsAddInLibraryFile(std::string_view moduleFileName);

}  // namespace pnalarm
