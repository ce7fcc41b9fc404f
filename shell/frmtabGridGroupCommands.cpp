// The group menu's commands: new, edit, copy, paste and delete of message groups.
#include <string>
#include <vector>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/CMessageChannels.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDblName.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "alarmdata/MSurfingTree.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Recordset.h"
#include "data/Types.h"
#include "dialogs/MGroup.h"
#include "forms/ComboBox.h"
#include "forms/Menu.h"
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

// These are positions in the mnuAlarmgruppe menu array, so they must stay in step with the order
// of the menu definition. Position 5 is the separator and has no constant.
constexpr int kNew = 0, kEdit = 1, kCopy = 2, kPaste = 3, kDelete = 4, kShowEditor = 6;
constexpr const char* kTitle = "mnuAlarmgruppe_Click";

// Throws instead of returning null, so a command started without an open database ends in the
// message box of mnuAlarmgruppe_Click.
ADOAlarmDesigner& Env() {
    ADOAlarmDesigner* env = AlarmDataEnv().get();
    if (!env) throw core::Error(core::err::ObjectRequired, "The group commands need the open project database");
    return *env;
}

// Builds the field list for AddNew. It pairs with Values by position: the third name takes the
// third value, so both lists must change together.
core::Variant Names(std::initializer_list<const char*> names) {
    std::vector<core::Variant> v;
    for (const char* n : names) v.emplace_back(std::string(n));
    return core::Variant(core::Array::FromList(v));
}

core::Variant Values(std::vector<core::Variant> values) { return core::Variant(core::Array::FromList(values)); }

core::Variant Criterion(const std::string& text) { return core::Variant(text); }
core::Variant NoFilter() { return core::Variant(std::string()); }

// Opens the recordset of command only when it is closed; either way it shows every row (a filter
// left on it when it was closed is not applied again).
data::Recordset& Ready(ADOAlarmDesigner& env, const char* command) {
    data::Recordset& rs = *env.Commands(command).Recordset();
    if (rs.State() != data::adStateOpen) {
        rs.SetFilter(NoFilter());
        return env.Run(command);
    }
    rs.SetFilter(NoFilter());
    return rs;
}

// The name set "Grp" holds the names of the children of group parentID, read by their parent
// alone (the groups table is not loaded for it); rsALAGrp ends closed.
void InitGroupNames(ADOAlarmDesigner& env, std::int32_t parentID) {
    data::Recordset& grp = env.rsALAGrp();
    if (grp.State() == data::adStateOpen) grp.Close();
    auto children = env.Alarme().Execute("SELECT Name FROM TalaGroups WHERE ParentID = ? ORDER BY rowid",
                                         {core::Variant(parentID)});
    InitNameList(*children, "Grp");
    children->Close();
}

// Returns 0 for "no match", which works as long as 0 is not the ID of a row. The filter stays set,
// so the caller has to clear it.
std::int32_t FirstMatch(data::Recordset& rs, const std::string& criterion) {
    rs.SetFilter(Criterion(criterion));
    return rs.RecordCount() > 0 ? core::CLng(rs.Fields("ID").Value()) : 0;
}

// The text group a new group's text group hangs below.
std::int32_t ParentTextGroup(data::Recordset& textGroups, std::int32_t parentID) {
    textGroups.SetFilter(NoFilter());
    if (textGroups.RecordCount() == 0) return 0;
    textGroups.MoveFirst();
    // Below a group, the parent's own text group is sought: parentID 7 gives "Parameter= 7 AND
    // Type = -1". Below the root, the row of Type -11 is taken instead. If either search yields 0,
    // a top-level row of Type -1 serves, and if that is missing too the result is 0.
    std::int32_t id = FirstMatch(textGroups, parentID != 0 ? "Parameter= " + std::to_string(parentID) + " AND Type = -1"
                                                           : std::string("Type = -11"));
    if (id == 0) id = FirstMatch(textGroups, "ParentID = 0 AND Type = -1");
    textGroups.SetFilter(NoFilter());
    return id;
}

// Runs while another error is being handled, so its own failures are swallowed; otherwise they
// would replace the error that the caller is about to rethrow.
void CancelPending(data::Recordset& rs) {
    core::Try([&] {
        if (rs.State() == data::adStateOpen && rs.EditMode() != data::adEditNone) rs.CancelUpdate();
    });
}

}  // namespace

void frmtabGrid::InitGroupCommands() {
    // Item 6 shows the editor window through its own handler.
    for (int i = kNew; i <= 5; ++i) MenuItem("mnuAlarmgruppe", i).Click.Subscribe([this, i] { mnuAlarmgruppe_Click(i); });
}

void frmtabGrid::mnuAlarmgruppe_Click(int Index) {
    if (Index < 0 || Index > kShowEditor || !MenuItem("mnuAlarmgruppe", Index).Enabled()) return;
    const std::string key = CurrentNodeKey();
    // The commands act on a group node; edit, copy and delete never on the group root.
    if (KeyPrefix(key) != kPrefixGroup) return;
    const std::int32_t id = KeyToID(key);
    if (id == 0 && (Index == kEdit || Index == kCopy || Index == kDelete)) return;
    try {
        // Paste and delete read the message grid's rows again: a pending entry is written first.
        VerifyAdds();
        ADOAlarmDesigner& env = Env();
        InitGroupNames(env, id);
        switch (Index) {
            case kNew: NewGroup(); break;
            case kEdit: EditGroup(); break;
            case kCopy:
                SetHourglass();
                CopyGroupHierarchy(GroupHost(), sb);
                ResetMousePointer();
                m_Copied = true;
                break;
            case kPaste:
                if (!m_Copied) break;
                SetHourglass();
                PasteHierarchy(tdbM, sb, GroupHost(), [this](std::int32_t from, std::int32_t to) {
                    // Messages without their values would be a paste reported whole that is not.
                    if (!CChannels || !dblangs)
                        throw core::Error(core::err::ObjectRequired, "The free parameters are not loaded");
                    CChannels->CopyMessage(*dblangs, from, to);
                });
                ResetMousePointer();
                break;
            case kDelete: DeleteGroup(); break;
            case kShowEditor:
                if (mConnect) mConnect->ShowEditorWindow();
                break;
            default: break;
        }
    } catch (const core::Error& e) {
        ReportCommandFailure(kTitle, Index == kCopy || Index == kPaste ? "The message groups" : "The message group", e,
                             CommandDone(Index));
    }
}

studio::StudioAddInHost& frmtabGrid::GroupHost() const {
    if (!mConnect || !mConnect->Host())
        throw core::Error(core::err::ObjectRequired, "The group commands need the studio's tree");
    return *mConnect->Host();
}

void frmtabGrid::NewGroup() {
    ADOAlarmDesigner& env = Env();
    studio::StudioAddInHost& host = GroupHost();
    const std::int32_t parentID = KeyToID(CurrentNodeKey());
    data::Recordset& grp = Ready(env, "ALAGrp");
    if (grp.RecordCount() > 0) grp.MoveLast();

    const std::string base = GetResourceText(304);
    std::string candidate = base;
    for (int n = 1; !IsNameFree(candidate, "Grp"); ++n) candidate = base + std::to_string(n);

    // The group, its text group and its runtime-name text land together or not at all.
    data::Connection& cnn = env.Alarme();
    std::int32_t newID = 0;
    cnn.BeginTrans();
    try {
        grp.AddNew(Names({"ParentID", "Name"}),
                   Values({core::Variant(parentID), core::Variant(std::string(kPlaceholderName))}));
        RenameNewRecord(grp, kPlaceholderName, candidate);
        newID = core::CLng(grp.Fields("ID").Value());

        data::Recordset& textGroups = Ready(env, "ALAMsgTxtGrp");
        const std::int32_t parentTextGroup = ParentTextGroup(textGroups, parentID);
        textGroups.AddNew(Names({"ParentID", "Name", "Type", "Delete", "Rename", "Parameter"}),
                          Values({core::Variant(parentTextGroup), core::Variant(std::string(kPlaceholderName)),
                                  core::Variant(-1), core::Variant(false), core::Variant(false),
                                  core::Variant(newID)}));
        RenameNewRecord(textGroups, kPlaceholderName, candidate);
        const std::int32_t textGroup = core::CLng(textGroups.Fields("ID").Value());
        textGroups.Close();

        // The new text is added to a recordset of no rows: the text table is not read.
        data::Recordset& texts = env.rsTextRow();
        env.OpenTextRow(core::Variant());
        texts.AddNew(Names({"ParentID", "Name"}),
                     Values({core::Variant(textGroup), core::Variant(std::string(kPlaceholderName))}));
        RenameNewRecord(texts, kPlaceholderName, "grp" + core::CStr(grp.Fields("Name").Value()));
        grp.Fields("TextID").SetValue(texts.Fields("ID").Value());
        const long language = dblangs ? core::CLng(dblangs->ProjectLanguage()) : 0;
        texts.Fields("L" + std::to_string(language)).SetValue(core::Variant(candidate));
        texts.Update();
        grp.Update();
        cnn.CommitTrans();
    } catch (...) {
        core::Try([&] { cnn.RollbackTrans(); });
        CancelPending(env.rsTextRow());
        for (data::Recordset* rs : {&grp, &env.rsALAMsgTxtGrp()}) core::Try([&] { CloseRecordset(*rs, false); });
        throw;
    }
    grp.Requery();
    grp.Close();

    const std::string newKey = GroupKey(newID);
    const NodeFlags& f = kFlagsGroup;
    host.AddNode(GroupKey(parentID), candidate, newKey, "", std::string(kImageGroup), f.flag1, f.flag2, f.flag3,
                 f.flag4);
    host.SelectNode(newKey);
    // The grid keeps the previous group's rows until the studio reports a click on the node.
    SetCurrentNodeKey(newKey);
    MenuSwitcher(newKey, false);
    mnuAlarmgruppe_Click(kEdit);
}

void frmtabGrid::EditGroup() {
    ADOAlarmDesigner& env = Env();
    studio::StudioAddInHost& host = GroupHost();
    const std::string key = CurrentNodeKey();
    const std::int32_t id = KeyToID(key);
    // The siblings, the edited group itself among them.
    InitGroupNames(env, KeyToID(host.GetParentNodeKey(key, 1)));
    const std::string nodeText = core::CStr(host.GetNodeProperty(key, studio::StudioAddInHost::PropText));

    data::Recordset& grp = Ready(env, "ALAGrp");
    if (grp.RecordCount() > 0) grp.MoveFirst();
    grp.Find("ID=" + std::to_string(id));
    if (grp.EOF()) throw core::Error(data::dataerr::BofOrEof, "The group " + std::to_string(id) + " was not found");

    const long lcid = cmbLanguage.ListIndex() >= 0 ? cmbLanguage.ItemData(cmbLanguage.ListIndex())
                                                   : (dblangs ? dblangs->actualLCID() : 0);
    // A new name goes to the group's text group and runtime-name text with the group row, in the
    // dialog's transaction: the three land together or not at all.
    auto renameTexts = [&] {
        const std::string name = core::CStr(grp.Fields("Name").Value());
        if (name == nodeText) return;
        data::Recordset& textGroups = Ready(env, "ALAMsgTxtGrp");
        textGroups.SetFilter(Criterion("Parameter= " + std::to_string(id) + " AND Type = -1"));
        if (textGroups.RecordCount() == 1) {
            textGroups.MoveFirst();
            textGroups.Fields("Name").SetValue(core::Variant(name));
            textGroups.Update();
        }
        textGroups.Close();
        const core::Variant textID = grp.Fields("TextID").Value();
        if (textID.IsNull() || textID.IsEmpty())
            throw core::Error(core::err::InvalidUseOfNull,
                              "The group " + std::to_string(id) + " has no runtime-name text to rename");
        data::Recordset& texts = env.rsTextRow();
        if (!env.OpenTextRow(textID))
            throw core::Error(data::dataerr::BofOrEof,
                              "The runtime-name text of the group " + std::to_string(id) + " was not found");
        texts.Fields("Name").SetValue(core::Variant("grp" + name));
        texts.Update();
    };
    try {
        ActivationPause pause;
        EditMessageGroup(grp, lcid, this, renameTexts);
    } catch (...) {
        core::Try([&] { CloseRecordset(env.rsALAMsgTxtGrp(), false); });
        core::Try([&] { CloseRecordset(grp, false); });
        throw;
    }
    core::Try([&] { CloseRecordset(env.rsALAMsgTxtGrp(), false); });
    if (grp.EditMode() != data::adEditNone) grp.Update();

    // The tree shows the name the row has.
    const std::string name = core::CStr(grp.Fields("Name").Value());
    if (name != nodeText) host.SetNodeProperty(key, studio::StudioAddInHost::PropText, core::Variant(name));
    grp.Close();
}

void frmtabGrid::DeleteGroup() {
    studio::StudioAddInHost& host = GroupHost();
    SetHourglass();
    const std::string key = CurrentNodeKey();
    // Read before the delete, because the node can no longer be asked for its parent once it is
    // gone.
    const std::string parentKey = host.GetParentNodeKey(key, 1);
    const bool ask = core::CBool(inits().ReadAValueFromCInits("RequestOnDelete", true));
    // The delete collects its rows into the buffer, so a copy waiting there is gone either way.
    m_Copied = false;
    // A false result leaves selection and current node unchanged. The callback removes a message's
    // free parameters and throws if they are not loaded.
    const bool deleted = DeleteGroupHierarchy(
        key, tdbM, sb, host,
        [this](std::int32_t messageID) {
            if (!CChannels) throw core::Error(core::err::ObjectRequired, "The free parameters are not loaded");
            CChannels->DeleteMessage(messageID);
        },
        ask);
    if (deleted) {
        host.SelectNode(parentKey);
        // As a click on the parent: it becomes current, its messages show and the menus follow it.
        if (mConnect) mConnect->NodeClick("", parentKey, "");
        SetCurrentNodeKey(parentKey);
    }
    ResetMousePointer();
}

}  // namespace pnalarm
