/*
 * Builds the help file path from a studio registry value and opens or closes help windows;
 * InitHelpFile must run before ShowHelpContext, which reads the path back from forms::App.
 */
#include "foundation/MHelp.h"

#include "core/Convert.h"
#include "forms/App.h"
#include "foundation/MStudioServices.h"
#include "help/Help.h"

namespace pnalarm {

void InitHelpFile() {
    const core::Variant common = ReadStudioRegistry(kRegCommonKey, kRegCommonValue, core::Variant());
    forms::App::SetHelpFile(JoinFolder(JoinFolder(core::CStr(common), "helpfiles"), "Alarmsystem.chm"));
}

void ShowHelpContext(long hWnd, long contextId) {
    help::Help::HtmlHelp(hWnd, forms::App::HelpFile(), help::HH_HELP_CONTEXT, contextId);
}

// Closing concerns every help window, so no owner or file is named.
void CloseAllHelp() { help::Help::HtmlHelp(0, "", help::HH_CLOSE_ALL, 0); }

}  // namespace pnalarm
