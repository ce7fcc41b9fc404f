// The main window's message menu and its free-parameter submenu: new, edit, copy, paste and
// delete of messages; edit and delete of a free parameter by its column in the message grid.
#include <functional>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/CMessageChannels.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDblName.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "alarmdata/MSurfingTree.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "data/Types.h"
#include "dialogs/MMessage.h"
#include "forms/ComboBox.h"
#include "forms/Menu.h"
#include "forms/Runtime.h"
#include "forms/StatusBar.h"
#include "foundation/CDBLanguages.h"
#include "foundation/CInit.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"
#include "grid/DataGrid.h"
#include "shell/Connect.h"
#include "shell/WriteFailureText.h"
#include "shell/frmtabGrid.h"
#include "studio/host/StudioAddInHost.h"

namespace pnalarm {

namespace {

constexpr int kMessageItems = 6;
constexpr int kChannelItems = 3;
// Only changed rows travel to the database (the recordset keeps the setting).
constexpr long kMarshalModifiedOnly = 1;
// The text group of texts whose group has none of its own.
constexpr std::int32_t kFallbackTextGroup = 2;
constexpr const char* kInterimName = " ";

ADOAlarmDesigner& Env() {
    ADOAlarmDesigner* env = AlarmDataEnv().get();
    if (!env) throw core::Error(core::err::ObjectRequired, "The message commands need the open project database");
    return *env;
}

core::Variant List(std::initializer_list<core::Variant> items) {
    return core::Variant(core::Array::FromList(std::vector<core::Variant>(items)));
}

// A command that fails ends at the failing call; the person reads what could not be done to
// subject, and the pointer is the default again.
void RunCommand(const char* title, const std::string& subject, int index, const std::function<void()>& command) {
    try {
        command();
    } catch (const core::Error& e) {
        ReportCommandFailure(title, subject, e, CommandDone(index));
    }
}

// The text group of a message group: its TidxGroups row of Type -1, or 2 when there is not
// exactly one.
std::int32_t MessageTextGroup(ADOAlarmDesigner& env, std::int32_t groupID) {
    data::Recordset& grp = env.Run("ALAMsgTxtGrp");
    grp.SetFilter(core::Variant("Parameter= " + std::to_string(groupID) + " AND Type = -1"));
    const std::int32_t id = grp.RecordCount() == 1 ? core::CLng(grp.Fields("ID").Value()) : kFallbackTextGroup;
    grp.Close();
    return id;
}

// A new message in the group with its (empty) text row, both or neither: returns its ID.
std::int32_t AddNewMessage(ADOAlarmDesigner& env, std::int32_t groupID) {
    data::Connection& cnn = env.Alarme();
    data::Recordset& msg = env.rsALAMsg();
    data::Recordset& txt = env.rsTextRow();
    cnn.BeginTrans();
    try {
        env.Run("ALAMsg");
        msg.SetMarshalOptions(kMarshalModifiedOnly);
        msg.SetFilter(core::Variant(std::string()));
        msg.AddNew(List({core::Variant("ParentID"), core::Variant("Name")}),
                   List({core::Variant(groupID), core::Variant(kPlaceholderName)}));
        RenameNewRecord(msg, kPlaceholderName, kInterimName);
        // The autonumber makes the name unique.
        const std::int32_t newID = core::CLng(msg.Fields("ID").Value());
        const std::string name = "Msg" + std::to_string(newID);
        msg.Fields("Name").SetValue(core::Variant(name));
        msg.Update();

        const std::int32_t textGroup = MessageTextGroup(env, groupID);
        // The new text is added to a recordset of no rows: the text table is not read.
        env.OpenTextRow(core::Variant());
        txt.AddNew(List({core::Variant("ParentID"), core::Variant("Name")}),
                   List({core::Variant(textGroup), core::Variant(kPlaceholderName)}));
        RenameNewRecord(txt, kPlaceholderName, kInterimName);
        txt.Fields("Name").SetValue(core::Variant("Idx" + name));
        txt.Update();
        txt.Resync(data::adAffectCurrent, data::adResyncAllValues);

        msg.Fields("TextID").SetValue(txt.Fields("ID").Value());
        msg.Update();
        msg.Close();
        cnn.CommitTrans();
        return newID;
    } catch (...) {
        core::Try([&] { cnn.RollbackTrans(); });
        // The recordsets show the database again.
        for (data::Recordset* rs : {&msg, &env.rsALAMsgTxtGrp()}) {
            core::Try([&] { CloseRecordset(*rs, false); });
            core::Try([&] { rs->SetFilter(core::Variant(std::string())); });
        }
        core::Try([&] {
            if (txt.EditMode() != data::adEditNone) txt.CancelUpdate();
            if (txt.State() == data::adStateOpen) {
                txt.SetFilter(core::Variant(std::string()));
                txt.Requery();
            }
        });
        throw;
    }
}

}  // namespace

void frmtabGrid::InitMessageCommands() {
    for (std::int16_t i = 0; i < kMessageItems; ++i)
        MenuItem("mnuMeldung", i).Click.Subscribe([this, i] { mnuMeldung_Click(i); });
    for (std::int16_t i = 0; i < kChannelItems; ++i)
        MenuItem("mnuChannel", i).Click.Subscribe([this, i] { mnuChannel_Click(i); });
}

void frmtabGrid::mnuMeldung_Click(std::int16_t Index) {
    if (!MenuItem("mnuMeldung", Index).Enabled() || !mnuMeldungen.Enabled()) return;
    RunCommand("mnuMeldung_Click", Index == 0 || Index == 1 ? "The message" : "The messages", Index, [&] {
        VerifyAdds();
        switch (Index) {
        case 0: NewMessageCommand(); break;
        case 1: EditMessageCommand(); break;
        case 2:
            if (tdbM.SelBookmarks().Count() > 0) {
                SetHourglass();
                CopySelectedMessages(tdbM, sb);
                ResetMousePointer();
                m_Copied = true;
            } else {
                m_Copied = false;
            }
            break;
        case 3: PasteMessagesCommand(); break;
        case 4: DeleteMessagesCommand(); break;
        default: break;
        }
    });
}

void frmtabGrid::NewMessageCommand() {
    ADOAlarmDesigner& env = Env();
    SetHourglass();
    std::int32_t newID = 0;
    try {
        newID = AddNewMessage(env, KeyToID(CurrentNodeKey()));
    } catch (...) {
        core::Try([&] { ::pnalarm::RequeryMessageTable(); });
        core::Try([&] { tdbM.ReBind(); });
        throw;
    }
    ::pnalarm::RequeryMessageTable();
    tdbM.ReBind();
    data::Recordset& view = env.rstabAlaMsg();
    view.Find("ID=" + std::to_string(newID), 0, data::adSearchForward);
    ResetMousePointer();
}

void frmtabGrid::EditMessageCommand() {
    data::Recordset& view = Env().rstabAlaMsg();
    if (view.State() != data::adStateOpen || view.RecordCount() == 0) return;
    ActivationPause pause;
    const long LCID = cmbLanguage.ItemData(cmbLanguage.ListIndex());
    EditMessage(view, LCID, this, CChannels.get());
}

void frmtabGrid::PasteMessagesCommand() {
    if (!m_Copied) return;
    if (!mConnect || !mConnect->Host())
        throw core::Error(core::err::ObjectRequired, "Pasting needs the studio's tree");
    SetHourglass();
    CMessageChannels* channels = CChannels.get();
    CDBLanguages* langs = dblangs.get();
    PasteHierarchy(tdbM, sb, *mConnect->Host(), [channels, langs](std::int32_t source, std::int32_t target) {
        if (!channels || !langs) throw core::Error(core::err::ObjectRequired, "The free parameters are not loaded");
        channels->CopyMessage(*langs, source, target);
    });
    ResetMousePointer();
}

void frmtabGrid::DeleteMessagesCommand() {
    if (tdbM.SelBookmarks().Count() == 0) return;
    SetHourglass();
    const bool ask = core::CBool(inits().ReadAValueFromCInits("RequestOnDelete", true));
    // The buffer holds the deleted rows from here on: nothing is left to paste.
    m_Copied = false;
    CMessageChannels* channels = CChannels.get();
    DeleteSelectedMessages(
        tdbM, sb,
        [channels](std::int32_t id) {
            if (!channels) throw core::Error(core::err::ObjectRequired, "The free parameters are not loaded");
            channels->DeleteMessage(id);
        },
        ask);
    ResetMousePointer();
    if (tdbM.CanFocus()) tdbM.SetFocus();
}

void frmtabGrid::mnuChannel_Click(std::int16_t Index) {
    if (!MenuItem("mnuChannel", Index).Enabled()) return;
    RunCommand("mnuChannel_Click", "The free parameter", Index == 2 ? 4 : 1, [&] {
        VerifyAdds();
        const std::string caption = SelectedChannelCaption();
        switch (Index) {
        case 0: forms::MsgBox(GetResourceText(111), forms::vbOKOnly); break;
        case 1:
            if (!caption.empty() && CChannels) CChannels->EditCol(tdbM, inits(), caption);
            break;
        case 2:
            if (!caption.empty() && CChannels) CChannels->DeleteCol(tdbM, inits(), caption);
            break;
        default: break;
        }
    });
}

std::string frmtabGrid::SelectedChannelCaption() {
    const int first = tdbM.SelStartCol();
    if (first == -1 || !CChannels) return {};
    // The column selection counts display positions in the split where the header was clicked.
    grid::Split& split = tdbM.Splits(tdbM.SelSplit());
    int index = 0;
    for (int i = 0; i < split.Columns().Count(); ++i)
        if (split.Columns()(i).Order() == first) {
            index = i;
            break;
        }
    grid::Column& col = split.Columns()(index);
    // A bound column is never a free parameter, even when a free parameter shares its caption.
    if (!col.DataField().empty() || !CChannels->IsChannelCol(col.Caption())) return {};
    return col.Caption();
}

}  // namespace pnalarm
