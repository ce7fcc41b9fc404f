#include "foundation/MDebugOrEXE.h"

#include <string>

#include "core/Text.h"
#include "win32/Module.h"

namespace pnalarm {

bool IsAddInLibraryFile(std::string_view moduleFileName) {
    std::string name = core::FoldCase(moduleFileName);
    std::string library = core::FoldCase(kAddInLibraryFile);
    return name.size() >= library.size() && name.compare(name.size() - library.size(), library.size(), library) == 0;
}

bool IsRunningAsDll() {
    // The module that holds this very function: the library when the studio loaded it, the
    // program itself when the code is linked in.
    return IsAddInLibraryFile(win32::GetModuleFileName(reinterpret_cast<const void*>(&IsRunningAsDll)));
}

}  // namespace pnalarm
