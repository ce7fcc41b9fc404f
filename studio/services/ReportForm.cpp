/*
 * Lays out the report window at construction and fills in its text, captions and button roles when
 * LoadEvent fires.
 */
#include "studio/services/ReportForm.h"

namespace studio {

ReportForm::ReportForm(std::string text)
    : Form("FStudioProjectReport"),
      txtReport(Add<forms::TextBox>("txtReport")),
      cmdClose(Add<forms::CommandButton>("cmdClose")),
      m_text(std::move(text)) {
    // The report fills the window; Close sits below it at the right.
    Move(0, 0, 7200, 5400);
    txtReport.Move(120, 120, 6720, 4080);
    // The right edges line up: 5640 + 1200 and 120 + 6720 are both 6840.
    cmdClose.Move(5640, 4380, 1200, 375);
    LoadEvent.Subscribe([this] {
        SetCaption("Project report");
        txtReport.SetMultiLine(true);
        txtReport.SetLocked(true);
        txtReport.SetText(m_text);
        cmdClose.SetCaption("Close");
        // One button serves as both Default and Cancel.
        cmdClose.SetDefault(true);
        cmdClose.SetCancel(true);
    });
    cmdClose.Click.Subscribe([this] { Unload(); });
}

}  // namespace studio
