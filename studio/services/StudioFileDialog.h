#pragma once
#include <string>

#include "com/Guid.h"

namespace studio {

// The studio's open-file dialog (handed out by StudioServices::GetFileDialog).
class StudioFileDialog {
public:
    static constexpr com::Guid IID = com::Guid::Parse("{41A2DA48-BF43-4ED6-BE35-E089CF07DF89}");
    virtual ~StudioFileDialog() = default;

    // Flags for a file that must exist, and no read-only box (4100 together).
    static constexpr long FileMustExist = 0x1000;
    static constexpr long HideReadOnly = 0x4;

    // Modal open-file dialog. mode 1 opens; filter is "description|pattern|description|pattern...".
    // The chosen file's full path, or "" when the person cancelled.
    virtual std::string ShowOpenDialog(long mode, const std::string& title, const std::string& initial,
                                       const std::string& filter, long flags, long ownerWindow) = 0;
};

}  // namespace studio
