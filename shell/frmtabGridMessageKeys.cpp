// The message grid's keys, mouse, selection, sorting and drag, and the move of messages into
// another group.
#include <set>
#include <string>
#include <vector>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "alarmdata/MSurfingTree.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "data/Connection.h"
#include "data/Field.h"
#include "data/Recordset.h"
#include "forms/Menu.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"
#include "grid/DataGrid.h"
#include "shell/Connect.h"
#include "shell/WriteFailureText.h"
#include "shell/frmtabGrid.h"

namespace pnalarm {

namespace {

// Returns a reference, so callers need no null check: without an open database this throws, and
// Trap turns the error into a message box for the event handlers.
ADOAlarmDesigner& Designer() {
    ADOAlarmDesigner* env = AlarmDataEnv().get();
    if (!env) throw core::Error(core::err::ObjectRequired, "The message grid needs the open project database");
    return *env;
}

// Null and Empty both become an empty string, so a name field without a value can be compared and
// folded like other text.
std::string AsText(const core::Variant& v) { return v.IsNull() || v.IsEmpty() ? std::string() : core::CStr(v); }

template <class F>
void Trap(const char* handler, F&& body) {
    // Only core::Error is caught here. The message box runs inside core::Try, so an error raised
    // while showing the failure does not leave the event handler either.
    try {
        body();
    } catch (const core::Error& e) {
        core::Try([&] { EditorMsgBox(e.Description, 0, handler); });
    }
}

// These are bit values, but tdbM_KeyDown compares the whole value: Ctrl+Shift arrives as 3,
// matches no case and does nothing.
constexpr int kShiftNone = 0, kShiftShift = 1, kShiftCtrl = 2, kShiftAlt = 4;

}  // namespace

void frmtabGrid::SubscribeMessageGridKeys() {
    // The key code is passed on by reference, so a handler that sets it to 0 takes the key away
    // from the grid.
    tdbM.KeyDown.Subscribe([this](int& key, int& shift) { Trap("tdbM_KeyDown", [&] { tdbM_KeyDown(key, shift); }); });
    tdbM.KeyUp.Subscribe([this](int& key, int& shift) { Trap("tdbM_KeyUp", [&] { tdbM_KeyUp(key, shift); }); });
    tdbM.MouseDown.Subscribe([this](int button, int, float, float) {
        Trap("tdbM_MouseDown", [&] { tdbM_MouseDown(button); });
    });
    // This handler runs without Trap because it only stores two numbers.
    tdbM.MouseMove.Subscribe([this](int, int, float x, float y) { tdbM_MouseMove(x, y); });
    tdbM.DblClick.Subscribe([this] { Trap("tdbM_DblClick", [&] { tdbM_DblClick(); }); });
    tdbM.DragCell.Subscribe([this](int, const core::Variant&, int) { Trap("tdbM_DragCell", [&] { tdbM_DragCell(); }); });
    // FuncMove is called by name here and without Trap: a wrong argument count, a failed
    // conversion or a missing database reaches the caller as an error.
    AddMethod("FuncMove", [this](std::vector<core::Variant>& args) {
        if (args.size() != 1)
            throw core::Error(core::err::InvalidProcedureCall, "FuncMove takes the ID of the target group");
        FuncMove(core::CLng(args[0]));
        return core::Variant();
    });
}

// Raising the menu item's click lets a shortcut and the menu run the same handler; Index is the
// item's position in the mnuMeldung array.
void frmtabGrid::RunMessageCommand(int Index) { MenuItem("mnuMeldung", Index).RaiseClick(); }

void frmtabGrid::tdbM_KeyDown(int& KeyCode, int& Shift) {
    switch (Shift) {
        case kShiftNone:
            // Esc outside a cell entry drops the unwritten row, and with it what a rename did.
            if (KeyCode == 27 && !tdbM.EditActive() && tdbM.DataChanged()) UndoPendingRename(tdbM);
            // Insert opens the current cell for editing. A plain arrow key goes back to simple
            // selection, which ends a range begun with Shift+arrow.
            if (KeyCode == 45) tdbM.SetEditActive(true);
            else if (KeyCode == 38 || KeyCode == 40) tdbM.SetMultiSelect(grid::multiSelectSimple);
            else if (KeyCode == 119) RunMessageCommand(0);
            else if (KeyCode == 120) RunMessageCommand(1);
            break;
        case kShiftShift:
            if (KeyCode == 38 || KeyCode == 40) {
                // The first Shift+arrow only switches to extended selection and selects the row.
                if (tdbM.MultiSelect() == grid::multiSelectSimple) KeyCode = 0;
                // The mode is switched only after the test above. Set earlier, simple mode would
                // never be seen there and the first key press would already move the row.
                tdbM.SetMultiSelect(grid::multiSelectExtended);
                tdbM.SelBookmarks().Add(tdbM.Bookmark());
            }
            break;
        case kShiftCtrl:
            // The jumps and the sort read the rows again: a pending entry is written first.
            if (KeyCode == 33 || KeyCode == 34 || KeyCode == 79) VerifyAdds();
            if (KeyCode == 33) Designer().rstabAlaMsg().MoveFirst();
            else if (KeyCode == 34) Designer().rstabAlaMsg().MoveLast();
            else if (KeyCode == 79) SortByCurrentColumn();
            else if (KeyCode == 46) RunMessageCommand(4);
            else if (KeyCode == 67) RunMessageCommand(2);
            else if (KeyCode == 86) RunMessageCommand(3);
            break;
        case kShiftAlt:
            if (KeyCode == 117) {
                KeyCode = 0;
                // Alt+F6 hands the focus back to the host; without a connected host the key is
                // still swallowed.
                if (mConnect && mConnect->Host()) mConnect->Host()->ReturnFocus();
            } else if (KeyCode == 37 || KeyCode == 39) {
                KeyCode = 0;  // the step follows on key up
            }
            break;
        default:
            break;
    }
}

void frmtabGrid::tdbM_KeyUp(int& KeyCode, int& Shift) {
    if (Shift != kShiftAlt) return;
    if (KeyCode == 37) StepToVisibleColumn(tdbM, false);
    else if (KeyCode == 39) StepToVisibleColumn(tdbM, true);
}

// Finds the nearest visible column by display order, not by index. Moving right from order 1 among
// five columns with order 2 hidden, best starts at 5 and drops to 3, so that column becomes
// current. With no visible column on that side, target stays the current one.
void frmtabGrid::StepToVisibleColumn(grid::DataGrid& tdb, bool toRight) {
    grid::Split& s = tdb.Splits(tdb.SplitIndex());
    const int o = s.Columns()(tdb.Col()).Order();
    int target = tdb.Col();
    int best = toRight ? tdb.Columns().Count() : 0;
    for (const grid::ColumnPtr& k : s.Columns().Items()) {
        const int order = k->Order();
        if (!k->Visible()) continue;
        // The comparison with best includes equality because best starts at 0 when moving left: a
        // strict one would never reach the column of order 0.
        if (toRight ? (order > o && order <= best) : (order < o && order >= best)) {
            best = order;
            target = k->ColIndex();
        }
    }
    tdb.SetCol(target);
}

void frmtabGrid::SortByCurrentColumn() {
    data::Recordset& rs = Designer().rstabAlaMsg();
    // A free-parameter column has no field to sort by.
    if (tdbM.Col() < 0 || tdbM.Col() >= rs.FieldCount()) return;
    // The grid's column index serves as the field index, so the leading grid columns must stay in
    // the order of the recordset's fields.
    rs.SetSort(rs.Fields(static_cast<long>(tdbM.Col())).Name());
}

void frmtabGrid::tdbM_MouseDown(int Button) {
    tdbM.SetMultiSelect(grid::multiSelectSimple);
    if (Button == 1) {
        // The focus is set only when another control holds it.
        if (!ActiveControl() || ActiveControl()->Name() != "tdbM") tdbM.SetFocus();
    } else if (Button == 2) {
        if (mnuMeldungen.Enabled()) PopupMenu(mnuMeldungen);
    }
}

void frmtabGrid::tdbM_MouseMove(float X, float Y) {
    m_LastX = X;
    m_LastY = Y;
}

void frmtabGrid::tdbM_DblClick() {
    // The double click brings no coordinates, so the position stored by the last mouse move
    // decides whether the record selector was hit.
    if (tdbM.PointAt(m_LastX, m_LastY) == grid::pointAtRecordSelector) RunMessageCommand(1);
}

void frmtabGrid::tdbM_DragCell() {
    if (tdbM.SelBookmarks().Count() >= 1) tdbM.Drag(grid::dragBegin);
}

// Moves the selected messages in three stages: check the target group, collect the names in use
// there, then rename and move the rows in one transaction. Failures on the way are shown in a
// message box, and the grid is reloaded whether the move succeeded or not.
void frmtabGrid::FuncMove(std::int32_t NewParentID) {
    // A pending edit is written first: the view is read again below.
    VerifyAdds();
    // The bookmarks are copied, since both passes below go through the same list.
    const std::vector<core::Variant> B = tdbM.SelBookmarks().Items();
    if (B.empty()) {
        tdbM.ReBind();
        return;
    }
    ADOAlarmDesigner& env = Designer();
    data::Connection& cnn = env.Alarme();
    // Messages live in a message group: never on the root, never in a group that is not there.
    if (NewParentID == 0) {
        EditorMsgBox(ResourceTextsInGerman() ? "Die Meldungen können nicht auf die Wurzel der Meldegruppen verschoben "
                                               "werden; Meldungen gehören in eine Meldegruppe."
                                             : "The messages cannot be moved onto the group root; messages belong to a "
                                               "message group.",
                     0, "FuncMove");
        return;
    }
    {
        bool exists = false;
        try {
            auto target =
                cnn.Execute("SELECT ID FROM TalaGroups WHERE ID = ?", {core::Variant(static_cast<long>(NewParentID))});
            exists = !target->EOF();
            target->Close();
        } catch (const core::Error& e) {
            EditorMsgBox(WriteFailureText(SubjectOf(Thing::SelectedMessages), e, FailedTo::Move), 0, "FuncMove");
            return;
        }
        if (!exists) {
            EditorMsgBox((ResourceTextsInGerman() ? "Die Meldungen können nicht verschoben werden: es gibt keine "
                                                    "Meldegruppe mit der ID "
                                                  : "The messages cannot be moved: there is no message group with the ID ") +
                             std::to_string(NewParentID) + ".",
                         0, "FuncMove");
            return;
        }
    }
    // The returns above come before the pointer changes, so they have nothing to restore.
    SetHourglass();
    bool failed = false;
    std::string failure;
    // The clone has its own position, so walking the selected rows does not move the grid's
    // current row.
    std::shared_ptr<data::Recordset> c = env.rstabAlaMsg().Clone();
    try {
        // The names the target group holds, besides the moved messages themselves.
        std::set<std::int32_t> moved;
        std::set<std::string> taken;
        for (const core::Variant& b : B) {
            c->SetBookmark(b);
            moved.insert(core::CLng(c->Fields("ID").Value()));
            // A selected message that is already in the target stays there under its name, so that
            // name counts as taken; the query below skips it by its ID.
            if (core::CLng(c->Fields("ParentID").Value()) == NewParentID) taken.insert(core::FoldCase(AsText(c->Fields("Name").Value())));
        }
        auto rs = cnn.Execute("SELECT ID, Name FROM TalaMessages WHERE ParentID = ?",
                              {core::Variant(static_cast<long>(NewParentID))});
        for (; !rs->EOF(); rs->MoveNext())
            if (!moved.count(core::CLng(rs->Fields("ID").Value())))
                taken.insert(core::FoldCase(AsText(rs->Fields("Name").Value())));
        rs->Close();

        // One transaction covers all rows: if one update fails, none of the messages has moved.
        cnn.BeginTrans();
        try {
            for (const core::Variant& b : B) {
                c->SetBookmark(b);
                if (core::CLng(c->Fields("ParentID").Value()) != NewParentID) {
                    const std::string name = AsText(c->Fields("Name").Value());
                    std::string unique = name;
                    // Tries numbered names until one is free, ignoring case: with "Pump" and
                    // "pump(1)" taken, a moved "Pump" becomes "Pump(2)".
                    for (long k = 1; taken.count(core::FoldCase(unique)); ++k) unique = name + "(" + std::to_string(k) + ")";
                    if (unique != name) {
                        c->Fields("Name").SetValue(core::Variant(unique));
                        // The joined text row carries the same name and has to change together
                        // with the message.
                        c->Fields("TIdxTexts.Name").SetValue(core::Variant(unique));
                    }
                    // Recorded at once, so that two moved messages with the same name do not
                    // collide: the second one gets "(1)".
                    taken.insert(core::FoldCase(unique));
                    c->Fields("ParentID").SetValue(core::Variant(static_cast<long>(NewParentID)));
                    c->Update();
                }
            }
            cnn.CommitTrans();
        } catch (const core::Error&) {
            // The row's pending edit is dropped before the rollback. Both steps run in core::Try
            // so that the first error, not one from the cleanup, is rethrown and reported.
            core::Try([&] { c->CancelUpdate(); });
            core::Try([&] { cnn.RollbackTrans(); });
            throw;
        }
    } catch (const core::Error& e) {
        failed = true;
        failure = WriteFailureText(SubjectOf(Thing::SelectedMessages), e, FailedTo::Move);
    }
    core::Try([&] { c->Close(); });
    // The grid lets go of its rows before the table is queried again, and binds afterwards. This
    // also runs after a failure, so the grid shows what is stored.
    tdbM.Close(false);
    RequeryMessageTable();
    tdbM.ReBind();
    ResetMousePointer();
    // Shown last, when the pointer is back to normal and the grid is loaded again.
    if (failed) EditorMsgBox(failure, 0, "FuncMove");
}

}  // namespace pnalarm
