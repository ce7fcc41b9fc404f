#pragma once
#include <string>

namespace forms {
class Form;
}

namespace pnalarm {

// Captions of a dialog and of all its controls from the "C<number>" parts of their tags.
void LocalizeDialog(forms::Form& dlg);

// The studio's open-file dialog (mode 1). The chosen file's full path, or "" when cancelled.
std::string ShowStudioOpenDialog(const std::string& title, const std::string& initial, const std::string& filter,
                                 long flags, long ownerWindow);

// Flags of the icon choosers: the file must exist, no read-only box.
inline constexpr long kIconFileFlags = 4100;

}  // namespace pnalarm
