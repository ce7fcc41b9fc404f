/*
 * Builds a window around a text handed over at construction. The text waits in m_text until the
 * load event, which fills and locks the box; Enter and Escape both reach the Close button.
 */
#include "studio/services/ReportForm.h"

namespace studio {

ReportForm::ReportForm(std::string text)
    : Form("FStudioProjectReport"),
      txtReport(Add<forms::TextBox>("txtReport")),
      cmdClose(Add<forms::CommandButton>("cmdClose")),
      m_text(std::move(text)) {
    LoadEvent.Subscribe([this] {
        SetCaption("Project report");
        txtReport.SetMultiLine(true);
        txtReport.SetLocked(true);
        txtReport.SetText(m_text);
        cmdClose.SetCaption("Close");
        cmdClose.SetDefault(true);
        cmdClose.SetCancel(true);
    });
    cmdClose.Click.Subscribe([this] { Unload(); });
}

}  // namespace studio
