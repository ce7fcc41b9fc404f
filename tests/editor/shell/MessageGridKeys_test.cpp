// The message grid's keys, mouse, selection, sorting and drag, and the move of messages into
// another group.
#include <gtest/gtest.h>

#include "MessageGridFixture.h"
#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "dialogs/FMessage.h"
#include "forms/Keys.h"
#include "forms/Menu.h"
#include "forms/Toolbar.h"
#include "forms/UserInput.h"
#include "grid/GridInput.h"

using forms::UserInput;
using grid::GridInput;

namespace {

// Works on two groups of the sample project: group 2 with the three pump messages, which Start
// opens, and group 4 with the valve messages, the target of the moves.
class MessageGridKeys : public MessageGridFixture {
protected:
    // Name and text-row name of each message of a group, in ID order.
    std::string Group(long id) {
        // GROUP_CONCAT gives NULL when the group has no messages; IFNULL turns that into an empty
        // string.
        return Sql("SELECT IFNULL(GROUP_CONCAT(m.Name || '/' || t.Name, ','), '') FROM TalaMessages m JOIN TidxTexts t "
                   "ON t.ID = m.TextID WHERE m.ParentID = " + std::to_string(id) + " ORDER BY m.ID");
    }
    // The message dialog that edit opens, closed again with Cancel; name gets the message it showed.
    void ExpectMessageDialog(std::string* name = nullptr) {
        // The handler keeps the pointer, not a copy of the text, so the caller's string must live
        // until the dialog has been shown.
        modal.ExpectForm("FMessage", [name](forms::Form& f) {
            auto& d = dynamic_cast<pnalarm::FMessage&>(f);
            if (name) *name = d.txtName.Text();
            UserInput::Click(d.cmdCancel);
        });
    }
    void Move(long target) {
        std::vector<core::Variant> args{core::Variant(target)};
        w->CallMember("FuncMove", args);
    }
    // Two rows moved into a group that is not there and onto the root: refused with these sentences.
    void RefusedMoves(const std::string& missing, const std::string& root);
};

}  // namespace

TEST_F(MessageGridKeys, KeysRunTheMessageMenusItems) {
    // The first row of cases pairs F8, F9, Ctrl+C, Ctrl+V and Ctrl+Delete with the item each runs.
    // The second row has the same keys with other modifiers, which must run nothing. In shift, 1
    // is Shift, 2 is Ctrl and 4 is Alt, so 6 is Ctrl+Alt.
    struct Case {
        int key, shift;
        const char* ran;
    } cases[] = {
        {119, 0, "0,"}, {120, 0, "1,"}, {67, 2, "2,"}, {86, 2, "3,"}, {46, 2, "4,"},
        {119, 1, ""},   {120, 2, ""},   {67, 3, ""},   {86, 6, ""},   {46, 0, ""},
    };
    Start();
    UserInput::SelectCell(M(), 0, Col("Comment"));
    ExpectMessageDialog();  // F9
    for (const Case& c : cases) {
        ran.clear();
        UserInput::PressKey(M(), c.key, c.shift);
        EXPECT_EQ(ran, c.ran) << c.key << " " << c.shift;
    }
    // The toolbar's buttons go through the key handler.
    ran.clear();
    for (const char* button : {"Copy", "Delete", "Paste"}) UserInput::Choose(w->tbrfunc, button);
    EXPECT_EQ(ran, "2,4,3,");
    EXPECT_EQ(modal.Boxes().size(), 0u);
}

TEST_F(MessageGridKeys, InsertEditsTheCellAndAltF6ReturnsToTheTree) {
    Start();
    UserInput::SelectCell(M(), 1, Col("Comment"));
    UserInput::PressKey(M(), forms::vbKeyInsert);
    EXPECT_TRUE(M().EditActive());
    // The edit is closed first, so that the next key reaches the grid and not an open entry.
    UserInput::PressKey(M(), forms::vbKeyEscape);
    host->FocusEditor(w->hWnd());
    // Without the focus in the editor beforehand, the check after Alt+F6 would prove nothing.
    ASSERT_EQ(host->FocusOwner(), studio::StudioHost::Focus::Editor);
    UserInput::PressKey(M(), 117, 4);
    EXPECT_EQ(host->FocusOwner(), studio::StudioHost::Focus::Tree);
}

TEST_F(MessageGridKeys, AltArrowsStepAlongTheVisibleColumnsOnKeyUp) {
    Start();
    const std::string shown = Shown(1);  // hidden columns lie between some of them
    UserInput::SelectCell(M(), 0, Col("VarEvent"));
    std::string visited = "VarEvent";
    // Eleven columns are shown, so ten steps lead from the first to the last; the two further
    // presses test that the cell stays there.
    for (int i = 0; i < 12; ++i) {
        UserInput::PressKey(M(), forms::vbKeyRight, 4);
        const std::string at = Current().substr(2);
        // A column is added only when it differs from the last one noted. With no comma yet, rfind
        // gives npos, and npos + 1 wraps to 0, so the whole string is compared.
        if (visited.substr(visited.rfind(',') + 1) != at) visited += "," + at;
    }
    EXPECT_EQ(visited, shown);  // and it stays on the last one
    UserInput::PressKey(M(), forms::vbKeyLeft, 4);
    EXPECT_EQ(Current(), "0:Manual");
    UserInput::SelectCell(M(), 0, Col("VarEvent"));
    UserInput::PressKey(M(), forms::vbKeyLeft, 4);
    EXPECT_EQ(Current(), "0:VarEvent");  // the first column of the split keeps the cell
    // On key down alone the cell does not move.
    int code = forms::vbKeyRight, shift = 4;
    // Calls the handler directly, so no key up follows. It sets code to 0, which keeps the grid
    // from acting on the key itself, and leaves the step to the key-up handler.
    w->tdbM_KeyDown(code, shift);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Current(), "0:VarEvent");
}

TEST_F(MessageGridKeys, CtrlPageKeysJumpToTheFirstAndLastMessage) {
    // With the three sample messages this makes 43, so the last one, Extra39, is in row 42.
    for (int i = 0; i < 40; ++i) AddMessage(2, "Extra" + std::to_string(i));
    Start();
    UserInput::SelectCell(M(), 1, Col("Comment"));
    UserInput::PressKey(M(), forms::vbKeyPageDown, 2);
    EXPECT_EQ(M().Row(), 42);
    EXPECT_EQ(M().Columns()("Name").Text(), "Extra39");
    UserInput::PressKey(M(), forms::vbKeyPageUp, 2);
    EXPECT_EQ(M().Row(), 0);
    EXPECT_EQ(M().Columns()("Name").Text(), "Pump1Fault");
}

TEST_F(MessageGridKeys, ShiftArrowsSwitchToExtendedSelection) {
    Start();
    UserInput::SelectCell(M(), 0, Col("Comment"));
    UserInput::PressKey(M(), forms::vbKeyDown);
    EXPECT_EQ(M().MultiSelect(), grid::multiSelectSimple);
    // The first Shift+Down only selects the current row.
    UserInput::PressKey(M(), forms::vbKeyDown, 1);
    EXPECT_EQ(M().Row(), 1);
    EXPECT_EQ(M().MultiSelect(), grid::multiSelectExtended);
    EXPECT_EQ(Selected(), "1");
    UserInput::PressKey(M(), forms::vbKeyDown, 1);
    EXPECT_EQ(M().Row(), 2);
    EXPECT_EQ(Selected(), "1,2");
    // A plain arrow goes back to the simple mode; so does a mouse press.
    UserInput::PressKey(M(), forms::vbKeyUp);
    EXPECT_EQ(M().MultiSelect(), grid::multiSelectSimple);
    // The arrow key has already restored the simple mode, so the extended mode is set by hand to
    // give the mouse press something to undo.
    M().SetMultiSelect(grid::multiSelectExtended);
    GridInput::ClickCell(M(), 0, Col("Comment"));
    EXPECT_EQ(M().MultiSelect(), grid::multiSelectSimple);
}

TEST_F(MessageGridKeys, CtrlOSortsByTheCurrentColumn) {
    AddMessage(2, "APump");
    Exec("UPDATE TalaMessages SET Comment = 'b' WHERE Name = 'Pump1Fault'");
    Exec("UPDATE TalaMessages SET Comment = 'a' WHERE Name = 'PumpPressureLow'");
    Start();
    EXPECT_EQ(Column("Name"), "Pump1Fault,Pump2Fault,PumpPressureLow,APump");
    UserInput::SelectCell(M(), 0, Col("Name"));
    UserInput::PressKey(M(), 79, 2);
    EXPECT_EQ(Column("Name"), "APump,Pump1Fault,Pump2Fault,PumpPressureLow");
    UserInput::SelectCell(M(), 0, Col("Comment"));
    UserInput::PressKey(M(), 79, 2);
    // The two messages without a comment come first, then a and b.
    EXPECT_EQ(Column("Comment"), ",,a,b");
    // A free-parameter column has nothing to sort by: the order stays.
    const std::string before = Column("Name");
    UserInput::SelectCell(M(), 0, Col("Note"));
    UserInput::PressKey(M(), 79, 2);
    EXPECT_EQ(Column("Name"), before);
    EXPECT_EQ(modal.Boxes().size(), 0u);
}

TEST_F(MessageGridKeys, RightClickShowsTheMessageMenuOnlyWhileItIsEnabled) {
    Start();
    w->mnuMeldungen.SetEnabled(true);
    modal.ExpectPopup("mnuMeldungen", "");
    GridInput::RightClickCell(M(), 1, Col("Comment"));
    EXPECT_EQ(modal.Pending(), 0u);
    // No popup is queued for the second click, and the log must stay at the one entry from the
    // first.
    w->mnuMeldungen.SetEnabled(false);
    GridInput::RightClickCell(M(), 1, Col("Comment"));
    EXPECT_EQ(modal.Log().size(), 1u);
}

TEST_F(MessageGridKeys, ADoubleClickOnTheRecordSelectorEditsTheMessage) {
    Start();
    // A double click inside a cell must run no menu item. The dialog is queued only afterwards,
    // for the record selector.
    GridInput::DoubleClickCell(M(), 1, Col("Comment"));
    EXPECT_EQ(ran, "");
    std::string shown;
    ExpectMessageDialog(&shown);
    GridInput::DoubleClickRecordSelector(M(), 1);
    EXPECT_EQ(ran, "1,");
    EXPECT_EQ(M().Row(), 1);
    EXPECT_EQ(shown, "Pump2Fault");
}

TEST_F(MessageGridKeys, DraggingBeginsOnlyWithSelectedRows) {
    Start();
    float x = 0, y = 0;
    ASSERT_TRUE(M().CellPoint(1, 0, Col("Comment"), x, y));
    GridInput::MouseDown(M(), 1, 0, x, y);
    GridInput::MouseMove(M(), 1, 0, x, y + 600);
    EXPECT_FALSE(M().Dragging());
    GridInput::MouseUp(M(), 1, 0, x, y + 600);
    GridInput::ClickRecordSelector(M(), 1);
    ASSERT_EQ(Selected(), "1");
    // The same press and movement as before, with a selected row as the one difference. The point
    // lies in row 0 while row 1 is selected, so what counts is that a selection exists, not which
    // row is under the mouse.
    GridInput::MouseDown(M(), 1, 0, x, y);
    GridInput::MouseMove(M(), 1, 0, x, y + 600);
    EXPECT_TRUE(M().Dragging());
    GridInput::MouseUp(M(), 1, 0, x, y + 600);
}

TEST_F(MessageGridKeys, MovingMessagesWritesEachRowAndKeepsNamesUniqueInTheTarget) {
    // The new name equals Valve1Open in group 4 except for letter case, so the move has to number
    // it. It arrives as VALVE1OPEN(1) and its text row takes the same name, while Pump1Fault keeps
    // both of its names.
    Exec("UPDATE TalaMessages SET Name = 'VALVE1OPEN' WHERE Name = 'Pump2Fault'");
    Start();
    GridInput::ClickRecordSelector(M(), 0);
    GridInput::ClickRecordSelector(M(), 1);
    Move(4);
    EXPECT_EQ(Group(4), "Pump1Fault/IdxPump1Fault,VALVE1OPEN(1)/VALVE1OPEN(1),Valve1Open/IdxValve1Open,"
                        "Valve1Closed/IdxValve1Closed");
    EXPECT_EQ(Group(2), "PumpPressureLow/IdxPumpPressureLow");
    EXPECT_EQ(Column("Name"), "PumpPressureLow");
    EXPECT_EQ(modal.Boxes().size(), 0u);
    // Nothing selected: nothing moves.
    Move(4);
    EXPECT_EQ(Group(2), "PumpPressureLow/IdxPumpPressureLow");
    host->Click("ALAM4");
    EXPECT_EQ(Column("Name"), "Pump1Fault,VALVE1OPEN(1),Valve1Open,Valve1Closed");
}

TEST_F(MessageGridKeys, AMoveIntoAGroupThatDoesNotExistOrOntoTheRootIsRefused) {
    RefusedMoves("Die Meldungen können nicht verschoben werden: es gibt keine Meldegruppe mit der ID 99.",
                 "Die Meldungen können nicht auf die Wurzel der Meldegruppen verschoben werden; Meldungen gehören in "
                 "eine Meldegruppe.");
}

TEST_F(MessageGridKeys, AMoveRefusedInAnEnglishStudioIsToldInEnglish) {
    // The language is set before Start, so that the editor opens in an English studio.
    env.SetStudioLanguage(1033);
    RefusedMoves("The messages cannot be moved: there is no message group with the ID 99.",
                 "The messages cannot be moved onto the group root; messages belong to a message group.");
}

// Tries both targets in turn: 99, which no group has, and 0, the root. After each refusal the
// messages, their text rows and the grid must be as they were, and no message may point to a
// missing group.
void MessageGridKeys::RefusedMoves(const std::string& missing, const std::string& root) {
    Start();
    for (long target : {99L, 0L}) {
        SCOPED_TRACE(target);
        GridInput::ClickRecordSelector(M(), 0);
        GridInput::ClickRecordSelector(M(), 1);
        const std::size_t boxes = modal.Boxes().size();
        modal.ExpectBox(forms::vbOK);
        Move(target);
        ASSERT_EQ(modal.Boxes().size(), boxes + 1);
        EXPECT_EQ(modal.Boxes().back().title, "FuncMove");
        EXPECT_EQ(modal.Boxes().back().prompt, target ? missing : root);
        EXPECT_EQ(Group(2), "Pump1Fault/IdxPump1Fault,Pump2Fault/IdxPump2Fault,PumpPressureLow/IdxPumpPressureLow");
        EXPECT_EQ(Sql("SELECT COUNT(*) FROM TalaMessages WHERE ParentID NOT IN (SELECT ID FROM TalaGroups)"), "0");
        EXPECT_EQ(Column("Name"), "Pump1Fault,Pump2Fault,PumpPressureLow");
        // The next round then selects the same two rows from an empty selection.
        M().SelBookmarks().Clear();
    }
}

TEST_F(MessageGridKeys, AMoveThatFailsMovesNothing) {
    // Only Pump2Fault is refused, so Pump1Fault could be moved by itself. Finding it still in
    // group 2 shows that the move takes effect for both messages or for neither.
    Exec("CREATE TRIGGER refuse BEFORE UPDATE ON TalaMessages WHEN NEW.Name = 'Pump2Fault' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Start();
    GridInput::ClickRecordSelector(M(), 0);
    GridInput::ClickRecordSelector(M(), 1);
    modal.ExpectBox(forms::vbOK);
    Move(4);
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].title, "FuncMove");
    // A sentence, not the statement and the file.
    EXPECT_EQ(modal.Boxes()[0].prompt.find("UPDATE"), std::string::npos) << modal.Boxes()[0].prompt;
    EXPECT_EQ(modal.Boxes()[0].prompt.find(db), std::string::npos) << modal.Boxes()[0].prompt;
    EXPECT_EQ(Group(2), "Pump1Fault/IdxPump1Fault,Pump2Fault/IdxPump2Fault,PumpPressureLow/IdxPumpPressureLow");
    EXPECT_EQ(Group(4), "Valve1Open/IdxValve1Open,Valve1Closed/IdxValve1Closed");
    EXPECT_EQ(Column("Name"), "Pump1Fault,Pump2Fault,PumpPressureLow");
    // Zero means that no edit is pending in the message recordset, so the failed move leaves
    // nothing that a later write could carry along.
    EXPECT_EQ(pnalarm::AlarmDataEnv()->rstabAlaMsg().EditMode(), 0);
}
