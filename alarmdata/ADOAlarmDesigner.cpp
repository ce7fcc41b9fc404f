/*
 * Sets up the named tables and queries of the alarm editor in one data environment and keeps the
 * index texts in step with the group and message rows that refer to them. A delete runs in two
 * halves: the event before it notes the row's TextID in a pending slot, and the completion event
 * takes that slot and deletes the text by its key. The recordsets that may show the deleted text
 * are then resynchronised. Apart from the named commands, one extra recordset is reopened on a
 * single text at a time.
 */
#include "alarmdata/ADOAlarmDesigner.h"

#include "alarmdata/MAlarmDB.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Connection.h"
#include "data/ConnectionCore.h"
#include "data/Recordset.h"
#include "data/Types.h"

namespace pnalarm {

namespace {

// The message view of one group: each message with its index text.
constexpr const char* kMessageView =
    "SELECT TalaMessages.ID AS ID,TalaMessages.ParentID as ParentID, TalaMessages.Name as Name, "
    "TalaMessages.ClassID, TalaMessages.TextID, TidxTexts.*,  TalaMessages.VarEvent, "
    "TalaMessages.`VarEventBitNo`, TalaMessages.Priority, TalaMessages.LowActive, TalaMessages.VarState, "
    "TalaMessages.`VarStateBitNo`, TalaMessages.VarAck, TalaMessages.`VarAckBitNo`, TalaMessages.Parameter2, "
    "TalaMessages.Parameter1, TalaMessages.Enabled, TalaMessages.Comment, TidxTexts.ID AS Expr1 "
    "FROM TidxTexts, TalaMessages WHERE (TalaMessages.TextID = TidxTexts.ID ) AND(TalaMessages.ParentID = ?)";

constexpr const char* kMessageClasses =
    "SELECT ID, Name, Acknowledge, SingleQuit, Print, Save, ForeColor1, ForeColor2, ForeColor3 ,ForeColor4, "
    "BackColor1, BackColor2, BackColor3, BackColor4, Sign1, Sign2, Sign3, Sign4, Icon1, Icon2, Icon3, Icon4, "
    "Comment FROM TalaMessageClasses\r\n";

// One index text by its ID.
constexpr const char* kTextRow = "SELECT * FROM `TidxTexts` WHERE ID = ?";

}  // namespace

ADOAlarmDesigner::ADOAlarmDesigner()
    : data::DataEnvironment("Alarme"), m_textRow(std::make_shared<data::Recordset>()) {
    AddCommand("ALAGrp", data::adCmdTable, "`TalaGroups`");
    AddCommand("ALAMsgCls", data::adCmdText, kMessageClasses);
    AddCommand("IsIn", data::adCmdText, "SELECT DISTINCT ParentID FROM TalaGroups WHERE ParentID = :Param1");
    AddCommand("ALAVal", data::adCmdTable, "`ALAVal`");
    AddCommand("ALAMsg", data::adCmdTable, "`TalaMessages`");
    AddCommand("ALAMsgTxt", data::adCmdTable, "`TidxTexts`");
    AddCommand("ALAMsgTxtGrp", data::adCmdTable, "`TidxGroups`");
    AddCommand("tabAlaMsg", data::adCmdText, kMessageView);
    AddCommand("TLanguages", data::adCmdTable, "`TcfgLanguages`");
    // The loop reaches the recordsets of the commands added above, so a command added after it
    // would miss these settings. m_textRow belongs to no command and gets the same settings by
    // hand below.
    for (const auto& rs : Recordsets()) {
        rs->SetCursorLocation(data::adUseClient);
        rs->SetCursorType(data::adOpenStatic);
        rs->SetLockType(data::adLockOptimistic);
    }
    // DISTINCT values stand for no single row that could be written back. This must follow the
    // loop, which would set the lock type to optimistic again.
    rsIsIn().SetLockType(data::adLockReadOnly);
    m_textRow->SetCursorLocation(data::adUseClient);
    m_textRow->SetCursorType(data::adOpenStatic);
    m_textRow->SetLockType(data::adLockOptimistic);

    // Groups and messages each have a pending slot of their own, so a delete in one recordset
    // cannot overwrite the TextID noted for the other.
    rsALAGrp().SetWillChangeRecord([this](long reason, long, long&, data::Recordset& rs) {
        WillChangeRecord(reason, rs, m_grpPending);
    });
    rsALAMsg().SetWillChangeRecord([this](long reason, long, long&, data::Recordset& rs) {
        WillChangeRecord(reason, rs, m_msgPending);
    });
    // The text goes only once its row has gone, and a failing text delete fails the delete.
    rsALAGrp().SetRecordChangeComplete([this](long reason, long, data::Recordset&) {
        if (reason == data::adRsnDelete) RowDeleted(m_grpPending);
    });
    rsALAMsg().SetRecordChangeComplete([this](long reason, long, data::Recordset&) {
        if (reason == data::adRsnDelete) RowDeleted(m_msgPending);
    });
}

// The four handlers capture this; left in place, they would call into a destroyed object when
// another holder deletes a row.
ADOAlarmDesigner::~ADOAlarmDesigner() {
    // Grids may hold the recordsets longer than the environment lives.
    rsALAGrp().SetWillChangeRecord({});
    rsALAMsg().SetWillChangeRecord({});
    rsALAGrp().SetRecordChangeComplete({});
    rsALAMsg().SetRecordChangeComplete({});
}

// An empty param means that no parameter is passed at all. The group ID "0" is not empty, so it is
// bound like "12".
data::Recordset& ADOAlarmDesigner::Run(const std::string& command, const std::string& param) {
    if (param.empty()) return *Execute(command);
    return *Execute(command, {core::Variant(param)});
}

std::shared_ptr<data::Recordset> ADOAlarmDesigner::TextColumns() {
    return Alarme().Execute("SELECT * FROM `TidxTexts` WHERE 0");
}

// A column name cannot be bound as a parameter, so lcid 1031 becomes the quoted column L1031 in
// the text while the ID is bound.
core::Variant ADOAlarmDesigner::IndexText(long textId, long lcid) {
    // The column name is made of a number: nothing from outside reaches the statement's text.
    auto rs = Alarme().Execute("SELECT " + data::QuoteIdentifier("L" + std::to_string(lcid)) +
                                   " FROM `TidxTexts` WHERE ID = ?",
                               {core::Variant(textId)});
    core::Variant text = rs->EOF() ? core::Variant() : rs->Fields(0L).Value();
    rs->Close();
    return text;
}

bool ADOAlarmDesigner::OpenTextRow(const core::Variant& textId) {
    data::Recordset& rs = *m_textRow;
    const bool none = textId.IsNull() || textId.IsEmpty();
    const long id = none ? 0 : core::CLng(textId);
    if (rs.State() == data::adStateOpen) {
        // Without an ID the reuse test is skipped, so the recordset is reopened without a row even
        // when it already stood on one.
        if (!none && !rs.EOF() && !rs.BOF()) {
            // A current row deleted just now has no value to compare.
            core::Variant current;
            core::Try([&] { current = rs.Fields("ID").Value(); });
            if (current.IsNumber() && core::CLng(current) == id) return true;
        }
        // Moving to another row stores a pending edit, as a move within one recordset does.
        if (rs.EditMode() != data::adEditNone) rs.Update();
        // If the Update above throws, this is not reached and the recordset stays open.
        rs.Close();
    }
    // A comparison with NULL is not true for any row in SQL, so binding Null opens the recordset
    // with its columns but no rows.
    rs.SetParameters({none ? core::Variant::Null() : core::Variant(id)});
    rs.Open(kTextRow, Alarme(), data::adOpenStatic, data::adLockOptimistic, data::adCmdText);
    return !rs.EOF();
}

// A recordset with a pending edit is passed over, so reading rows again cannot disturb what is
// being entered.
void ADOAlarmDesigner::TextsChanged(const std::vector<core::Variant>& textIds) {
    if (textIds.empty()) return;
    for (data::Recordset* rs : {&rsALAMsgTxt(), m_textRow.get()})
        if (rs->State() == data::adStateOpen && rs->EditMode() == data::adEditNone) rs->ResyncKeys(textIds);
}

// The slot is emptied before anything is noted. If a delete noted text 12 but did not complete, a
// later delete of a row without a text would otherwise take text 12 with it.
void ADOAlarmDesigner::WillChangeRecord(long reason, data::Recordset& rs, std::optional<PendingTextDelete>& pending) {
    if (reason != data::adRsnDelete) return;
    pending.reset();
    const core::Variant textId = rs.Fields("TextID").Value();
    // A row without a text has nothing to take with it.
    if (textId.IsNull() || textId.IsEmpty()) return;
    pending = PendingTextDelete{rs.Bookmark(), core::CLng(textId)};
}

// The slot is emptied before the text is deleted, so a failing DeleteText leaves no ID behind for
// a later notice to use.
void ADOAlarmDesigner::RowDeleted(std::optional<PendingTextDelete>& pending) {
    if (!pending) return;
    const long textId = pending->TextID;
    pending.reset();
    DeleteText(textId);
}

void ADOAlarmDesigner::DeleteText(long textId) {
    // The one row goes by its key; the recordsets that hold it follow.
    Alarme().Execute("DELETE FROM `TidxTexts` WHERE ID = ?", {core::Variant(textId)});
    TextsChanged({core::Variant(textId)});
}

}  // namespace pnalarm
