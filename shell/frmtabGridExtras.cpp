// The Extras menu (statistics, refresh, options, the studio's configuration and project report) and
// the toolbar of the main window.
#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "com/CreateObject.h"
#include "com/Invoke.h"
#include "core/Error.h"
#include "data/Recordset.h"
#include "data/Types.h"
#include "forms/Keys.h"
#include "forms/Menu.h"
#include "forms/Runtime.h"
#include "forms/StatusBar.h"
#include "forms/Toolbar.h"
#include "foundation/MResources.h"
#include "grid/DataGrid.h"
#include "shell/Connect.h"
#include "shell/MConfigeditor.h"
#include "shell/WriteFailureText.h"
#include "shell/frmtabGrid.h"
#include "studio/services/ConfigurationDialog.h"

namespace pnalarm {

namespace {

constexpr const char* kReportProgID = "PNProjectReport.Connect";
constexpr const char* kReportCaller = "PNAlarm";

ADOAlarmDesigner& Env() {
    ADOAlarmDesigner* env = AlarmDataEnv().get();
    if (!env) throw core::Error(core::err::ObjectRequired, "The alarm editor's project database is not open");
    return *env;
}

// The rows of a table recordset without a filter; it is opened for the count and closed after.
std::int32_t CountAll(data::Recordset& rs) {
    if (rs.State() == data::adStateClosed) rs.Open();
    rs.SetFilter(core::Variant(std::string()));
    const auto n = static_cast<std::int32_t>(rs.RecordCount());
    CloseRecordset(rs, true);
    return n;
}

}  // namespace

void frmtabGrid::SubscribeExtras() {
    for (std::int16_t i = 0; i <= 6; ++i) MenuItem("mnuExtra", i).Click.Subscribe([this, i] { mnuExtra_Click(i); });
    tbrfunc.ButtonClick.Subscribe([this](forms::ToolbarButton& b) { tbrfunc_ButtonClick(b); });
}

void frmtabGrid::mnuExtra_Click(std::int16_t Index) {
    if (!MenuItemEnabled("mnuExtra", Index)) return;
    // What the person reads when the command fails, by item.
    static const char* const subjects[] = {"The statistics", "", "The editor", "", "The options",
                                           "The project configuration", "The report"};
    static const char* const done[] = {"counted", "", "refreshed", "", "stored", "stored", "shown"};
    try {
        // The statistics filter the class grid's recordset; the others leave the editor for a while.
        VerifyAdds();
        switch (Index) {
            case 0: ShowStatistics(); break;
            case 2:
                // The restart runs once this handler has returned.
                if (!mConnect)
                    throw core::Error(core::err::ObjectRequired, "The alarm editor's window is not connected");
                mConnect->ReloadEditor();
                break;
            case 4: ShowConfigEditor({*this, tdbM, tdbK, sb, inits(), dblangs.get(), [this] { Form_Resize(); }}); break;
            case 5: ShowConfiguration(); break;
            case 6: ShowReport(); break;
            default: break;
        }
    } catch (const core::Error& e) {
        ReportCommandFailure("mnuExtra_Click", subjects[Index], e, done[Index]);
    }
}

void frmtabGrid::ShowStatistics() {
    ADOAlarmDesigner& env = Env();
    std::int32_t groups = CountAll(env.rsALAGrp());
    std::int32_t messages = CountAll(env.rsALAMsg());
    // The class recordset stays open: the class grid shows it.
    data::Recordset& classes = env.rsALAMsgCls();
    classes.SetFilter(core::Variant(std::string()));
    const auto classCount = static_cast<std::int32_t>(classes.RecordCount());
    // No command works on value alarms, so none are counted.
    std::int32_t valueAlarms = 0;
    ShowFuncStatus(sb, "Statistik", groups, messages, valueAlarms, kFuncStatusSet, classCount);
}

void frmtabGrid::ShowConfiguration() {
    auto dialog = com::CreateObjectAs<studio::ConfigurationDialog>(studio::ConfigurationDialog::CLSID);
    dialog->ShowConfiguration(hWnd(), m_ProjectName, "", core::Variant());
}

void frmtabGrid::ShowReport() {
    // The report is the studio's: whatever goes wrong there leaves the editor as it was, and the
    // person learns that there is no report.
    bool shown = false;
    core::Try([&] {
        m_report = com::CreateObject(kReportProgID).Object();
        if (!m_report) return;
        std::vector<core::Variant> args{core::Variant(kReportCaller), core::Variant(m_dbFullPath),
                                        core::Variant(static_cast<long>(hWnd()))};
        com::Invoke(m_report, "Show", args);
        shown = true;
    });
    m_report.reset();
    if (!shown) core::Try([] { forms::MsgBox(GetResourceText(290), forms::vbInformation); });
}

void frmtabGrid::tbrfunc_ButtonClick(forms::ToolbarButton& Button) {
    int KeyCode = 0;
    if (Button.Key() == "Copy") KeyCode = forms::vbKeyC;
    else if (Button.Key() == "Delete") KeyCode = forms::vbKeyDelete;
    else if (Button.Key() == "Paste") KeyCode = forms::vbKeyV;
    else return;
    // The message grid's key handler does the work, as if Ctrl and the key were pressed there.
    int Shift = forms::vbCtrlMask;
    tdbM.KeyDown.Raise(KeyCode, Shift);
}

}  // namespace pnalarm
