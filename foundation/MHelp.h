#pragma once
#include <string>

namespace pnalarm {

// The component's help file: the studio's common folder (registry value "Common") and
// helpfiles/Alarmsystem.chm. Errors of the registry reader reach the caller.
void InitHelpFile();
// Opens the help file at a context id for a window; the viewer's answer is not examined.
void ShowHelpContext(long hWnd, long contextId);
// Closes every help window.
void CloseAllHelp();

}  // namespace pnalarm
