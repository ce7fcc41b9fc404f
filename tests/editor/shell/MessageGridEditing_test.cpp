// Editing in the message grid: renames and their texts, filling a value into the selected rows,
// the choosers, the edited language, data errors and the free-parameter cells.
#include <fstream>

#include <gtest/gtest.h>

#include "MessageGridFixture.h"
#include "alarmdata/MDblName.h"
#include "forms/ComboBox.h"
#include "forms/Keys.h"
#include "foundation/CDBLanguages.h"
#include "foundation/MWindow.h"
#include "forms/Runtime.h"
#include "forms/UserInput.h"
#include "grid/GridInput.h"
#include "studio/services/FileOpenForm.h"
#include "studio/services/IndexTextForm.h"
#include "studio/services/VariableChooserForm.h"

using forms::UserInput;
using grid::GridInput;

namespace {

// The sample group with ID 2 holds Pump1Fault, Pump2Fault and PumpPressureLow, shown in that order
// as grid rows 0, 1 and 2. A typed value stays pending until its row is left, so many tests select
// a cell in another row before they read the database. Where a value is filled into selected rows,
// the tests read the result straight after the edit.
class MessageGridEditing : public MessageGridFixture {
protected:
    // Joins the boxes in the order they were shown, each as "prompt[title]|", so one comparison
    // checks their number, order and wording. With no box shown the result is empty.
    std::string Prompts() {
        std::string out;
        for (const auto& b : modal.Boxes()) out += b.prompt + "[" + b.title + "]|";
        return out;
    }
    // The next modal form is the variable chooser; it takes entry, or cancels for "".
    void ExpectChooser(const std::string& entry) {
        // The handler runs later, when the form opens, so it holds its own copy of entry; the
        // caller's temporary string is gone by then.
        modal.ExpectForm("FStudioVariableChooser", [entry](forms::Form& f) {
            auto& c = dynamic_cast<studio::VariableChooserForm&>(f);
            if (entry.empty()) {
                UserInput::Click(c.cmdCancel);
            } else {
                UserInput::Choose(c.lstVariables, entry);
                UserInput::Click(c.cmdOk);
            }
        });
    }
};

}  // namespace

TEST_F(MessageGridEditing, ARenameIsWrittenWithItsTextRowsName) {
    Start();
    UserInput::EditCell(M(), 0, Col("Name"), "Pumpe");
    UserInput::SelectCell(M(), 1, Col("Name"));
    // The text row was IdxPump1Fault before the edit. Leaving grid row 0 writes the message and
    // its text row together, so both now read Pumpe, while the untouched messages keep their Idx
    // names.
    EXPECT_EQ(PumpNames(), "Pumpe/Pumpe,Pump2Fault/IdxPump2Fault,PumpPressureLow/IdxPumpPressureLow");
    // The name check ignores letter case, so PUMPE counts as taken by Pumpe. The old name is free
    // again once the rename is written.
    EXPECT_FALSE(pnalarm::IsNameFree("PUMPE", "Msg"));
    EXPECT_TRUE(pnalarm::IsNameFree("Pump1Fault", "Msg"));
    EXPECT_EQ(modal.Boxes().size(), 0u);
}

TEST_F(MessageGridEditing, ASecondRenameOfTheRowBeforeItIsWrittenFreesTheFirstName) {
    Start();
    UserInput::EditCell(M(), 0, Col("Name"), "Pumpe");
    // The row has not been left between the two edits, so Pumpe is given up before it ever reaches
    // the database. The two checks that follow run before the write on purpose: the pending name
    // already counts as taken and the dropped one as free.
    UserInput::EditCell(M(), 0, Col("Name"), "Motor");
    EXPECT_TRUE(pnalarm::IsNameFree("Pumpe", "Msg"));
    EXPECT_FALSE(pnalarm::IsNameFree("Motor", "Msg"));
    UserInput::SelectCell(M(), 1, Col("Name"));
    EXPECT_EQ(PumpNames(), "Motor/Motor,Pump2Fault/IdxPump2Fault,PumpPressureLow/IdxPumpPressureLow");
    // The name left behind can be taken by another row.
    UserInput::EditCell(M(), 1, Col("Name"), "Pumpe");
    UserInput::SelectCell(M(), 2, Col("Name"));
    EXPECT_EQ(PumpNames(), "Motor/Motor,Pumpe/Pumpe,PumpPressureLow/IdxPumpPressureLow");
    EXPECT_EQ(modal.Boxes().size(), 0u);
}

// Each refused entry brings one box and puts the old name back into the cell at once, before the
// row is left. Even the message's own name in another letter case is refused, whereas the
// identical spelling is accepted, as the test after next shows.
TEST_F(MessageGridEditing, ATakenOrEmptyNameIsRefusedAndTheOldNameKept) {
    struct Case {
        const char* entry;
        const char* prompt;
    } cases[] = {
        {"PUMP2FAULT", "Doppelter Name"},  // another message's name in other letter case
        {"PUMP1FAULT", "Doppelter Name"},  // only the letter case changed
        {"@New@", "Doppelter Name"},
        {"", "Namensfeld muß einen eindeutigen Bezeichner angeben"},
    };
    Start();
    for (const Case& c : cases) {
        // The list of boxes grows over the whole loop, so each round compares with the count it
        // started from: the third case goes from 2 to 3. The check on the new count is an ASSERT
        // because back() needs at least one box.
        const std::size_t before = modal.Boxes().size();
        modal.ExpectBox(forms::vbOK);
        UserInput::EditCell(M(), 0, Col("Name"), c.entry);
        ASSERT_EQ(modal.Boxes().size(), before + 1) << c.entry;
        EXPECT_EQ(modal.Boxes().back().prompt, c.prompt) << c.entry;
        EXPECT_EQ(M().CellText(M().RowBookmark(0), Col("Name")), "Pump1Fault") << c.entry;
    }
    UserInput::SelectCell(M(), 1, Col("Name"));
    // The text row is still IdxPump1Fault. An accepted name would have renamed it, so this also
    // shows that the refused entries left nothing behind to write.
    EXPECT_EQ(PumpNames(), "Pump1Fault/IdxPump1Fault,Pump2Fault/IdxPump2Fault,PumpPressureLow/IdxPumpPressureLow");
    EXPECT_FALSE(pnalarm::IsNameFree("Pump1Fault", "Msg"));
}

// The typed name goes to the current row as it stands, and the selected rows get it with a number.
// Row 2 was selected first: Pumpe(1) is taken by the added message, so it becomes Pumpe(2), and
// row 1 then becomes Pumpe(3). Listed in ID order the numbers therefore run backwards.
TEST_F(MessageGridEditing, ANewNameIsFilledIntoTheSelectedRowsNumberedInSelectionOrder) {
    AddMessage(2, "Pumpe(1)");  // a generated name that is taken moves on to the next number
    Start();
    // The click order is the point here: row 2 before row 1 tells numbering by selection from
    // numbering by grid row.
    GridInput::ClickRecordSelector(M(), 2);
    GridInput::ClickRecordSelector(M(), 1);
    EXPECT_EQ(Selected(), "2,1");
    UserInput::EditCell(M(), 0, Col("Name"), "Pumpe");
    EXPECT_EQ(PumpNames(), "Pumpe/Pumpe,Pumpe(3)/Pumpe(3),Pumpe(2)/Pumpe(2),Pumpe(1)/Pumpe(1)");
    EXPECT_EQ(Column("Name"), "Pumpe,Pumpe(3),Pumpe(2),Pumpe(1)");
    // Filling the other rows must not disturb the person's place: the selection, its order and the
    // current cell are as before.
    EXPECT_EQ(Selected(), "2,1");
    EXPECT_EQ(Current(), "0:Name");
    for (const char* n : {"Pumpe", "pumpe(2)", "PUMPE(3)"}) EXPECT_FALSE(pnalarm::IsNameFree(n, "Msg")) << n;
    EXPECT_TRUE(pnalarm::IsNameFree("Pump2Fault", "Msg"));
    EXPECT_EQ(modal.Boxes().size(), 0u);
}

TEST_F(MessageGridEditing, TheSameNameAgainOrARefusedNameFillsNothing) {
    Start();
    GridInput::ClickRecordSelector(M(), 1);
    // Entering the unchanged name is accepted without a box, and the selected row 1 keeps its own
    // name instead of becoming Pump1Fault(1).
    UserInput::EditCell(M(), 0, Col("Name"), "Pump1Fault");
    modal.ExpectBox(forms::vbOK);
    UserInput::EditCell(M(), 0, Col("Name"), "");
    UserInput::SelectCell(M(), 2, Col("Name"));
    // The accepted name (the same) still names the text row.
    EXPECT_EQ(PumpNames(), "Pump1Fault/Pump1Fault,Pump2Fault/IdxPump2Fault,PumpPressureLow/IdxPumpPressureLow");
}

// Unlike a name, a comment or switch need not be unique, so the selected rows get the very same
// value. The edited row 0 is not part of the selection and takes the value from the edit itself.
TEST_F(MessageGridEditing, AnEditedCommentOrSwitchIsCopiedIntoTheSelectedRows) {
    Start();
    GridInput::ClickRecordSelector(M(), 1);
    GridInput::ClickRecordSelector(M(), 2);
    UserInput::EditCell(M(), 0, Col("Comment"), "checked");
    EXPECT_EQ(Sql("SELECT GROUP_CONCAT(IFNULL(Comment, '-'), ',') FROM TalaMessages WHERE ParentID = 2 ORDER BY ID"),
              "checked,checked,checked");
    EXPECT_EQ(Selected(), "1,2");
    EXPECT_EQ(Current(), "0:Comment");

    const std::string before = Sql("SELECT Enabled FROM TalaMessages WHERE Name = 'Pump1Fault'");
    // The Enabled column starts hidden, and the click needs a visible cell. The click alone
    // changes the switch, with no typing involved.
    M().Splits(1).Columns()("Enabled").SetVisible(true);
    GridInput::ClickCell(M(), 0, Col("Enabled"));
    // The new value is read back and reused for the expected list, so the test does not depend on
    // how the database writes on and off.
    const std::string after = Sql("SELECT Enabled FROM TalaMessages WHERE Name = 'Pump1Fault'");
    EXPECT_NE(after, before);
    EXPECT_EQ(Sql("SELECT GROUP_CONCAT(Enabled, ',') FROM TalaMessages WHERE ParentID = 2 ORDER BY ID"),
              after + "," + after + "," + after);
    EXPECT_EQ(Selected(), "1,2");
    EXPECT_EQ(modal.Boxes().size(), 0u);
}

TEST_F(MessageGridEditing, AFreeParameterValueIsStoredOnlyForTheCurrentMessage) {
    Start();
    GridInput::ClickRecordSelector(M(), 1);
    GridInput::ClickRecordSelector(M(), 2);
    // Rows 1 and 2 are both selected, yet row 1 stays empty afterwards: free parameters are left
    // out of the filling that comments and switches get.
    UserInput::EditCell(M(), 2, Col("Note"), "Dichtung");
    UserInput::SelectCell(M(), 0, Col("Note"));
    EXPECT_EQ(Column("Note"), "Lager prüfen,,Dichtung");
    EXPECT_EQ(Column("Pressure"), "12,-1,");
    // A number too large for a Long is refused with a message and the cell shows the stored value.
    modal.ExpectBox(forms::vbOK);
    // A Long ends at 2147483647, so 99999999999 cannot be converted. The column must read the same
    // before and after, with 12 still in row 0.
    UserInput::EditCell(M(), 0, Col("Pressure"), "99999999999");
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].title, "tdbM_AfterColUpdate");
    EXPECT_EQ(Column("Pressure"), "12,-1,");
}

TEST_F(MessageGridEditing, TheSpaceKeyOrTheCellButtonOpensTheVariableChooser) {
    Start();
    // These two columns start hidden and have to be shown before their cell buttons can be
    // clicked.
    for (const char* f : {"VarState", "VarAck"}) M().Splits(1).Columns()(f).SetVisible(true);
    UserInput::SelectCell(M(), 0, Col("VarEvent"));
    ExpectChooser("Pump1.Fault");
    UserInput::PressKey(M(), forms::vbKeySpace);
    // The chosen variable lands in the cell as an edit that is still open. It reaches the database
    // when the row is left further down, together with the VarAck choice.
    EXPECT_TRUE(M().EditActive());
    EXPECT_EQ(M().Text(), "Pump1.Fault");
    ExpectChooser("");  // cancelled: nothing changes
    UserInput::ClickCellButton(M(), 0, Col("VarState"));
    EXPECT_EQ(M().Text(), "");
    ExpectChooser("Pump1.Running");
    UserInput::ClickCellButton(M(), 0, Col("VarAck"));
    UserInput::SelectCell(M(), 1, Col("Name"));
    // IFNULL turns a missing value into "-", so the middle part shows that the cancelled chooser
    // left VarState NULL and did not store an empty text.
    EXPECT_EQ(Sql("SELECT IFNULL(VarEvent, '-') || '|' || IFNULL(VarState, '-') || '|' || IFNULL(VarAck, '-') "
                  "FROM TalaMessages WHERE Name = 'Pump1Fault'"),
              "Pump1.Fault|-|Pump1.Running");
    // Activation must be running again after the choosers have closed, the cancelled one included.
    EXPECT_FALSE(pnalarm::ActivationPaused());
    // Another key starts the ordinary edit.
    UserInput::SelectCell(M(), 1, Col("VarEvent"));
    UserInput::Type(M(), "x");
    EXPECT_EQ(M().Text(), "x");
}

TEST_F(MessageGridEditing, TheTextOfTheEditedLanguageIsEditedWithItsParameterNames) {
    Start();
    std::string seen;
    // The lambda may refer to seen directly because the form opens and closes inside the
    // ClickCellButton call below, while seen is still alive.
    modal.ExpectForm("FStudioIndexText", [&](forms::Form& f) {
        auto& t = dynamic_cast<studio::IndexTextForm&>(f);
        seen = t.txtText.Text() + "|" + t.txtParamNames.Text();
        // The box opens with the stored text, so it is emptied first to make the result exactly
        // what is typed.
        t.txtText.SetText("");
        UserInput::Type(t.txtText, "Pumpe %1 gestört");
        UserInput::Type(t.txtParamNames, "Nr");
        UserInput::Click(t.cmdOk);
    });
    UserInput::ClickCellButton(M(), 1, Col("L1031"));
    EXPECT_EQ(seen, "Pumpe 2 Störung|");
    UserInput::SelectCell(M(), 0, Col("Name"));
    // The text and its parameter names change for language 1031 alone; the 1033 text of the same
    // row must still be the old one.
    EXPECT_EQ(Sql("SELECT t.L1031 || '|' || t.ParamNames || '|' || t.L1033 FROM TalaMessages m JOIN TidxTexts t ON "
                  "t.ID = m.TextID WHERE m.Name = 'Pump2Fault'"),
              "Pumpe %1 gestört|Nr|Pump 2 fault");
    // Cancelled: nothing changes.
    modal.ExpectForm("FStudioIndexText", [&](forms::Form& f) {
        UserInput::Click(dynamic_cast<studio::IndexTextForm&>(f).cmdCancel);
    });
    UserInput::SelectCell(M(), 0, Col("L1031"));
    UserInput::PressKey(M(), forms::vbKeySpace);
    EXPECT_EQ(Column("L1031"), "Pumpe 1 Störung,Pumpe %1 gestört,Druck zu niedrig");
    EXPECT_FALSE(pnalarm::ActivationPaused());
}

// The column keeps the cell button it got when the grid was built, but the parameter's type has
// since changed in the database. The button and the space key must go by the present type, so no
// form is queued and the modal log has to stay empty.
TEST_F(MessageGridEditing, AFreeParameterWhoseTypeChangedToANumberOpensNoChooser) {
    Start();
    ASSERT_TRUE(M().Columns()("Manual").HasCellButton());
    // Another editor made the file parameter a number after the grid was built.
    Exec("UPDATE TalaMessageChannels SET DataType = 0 WHERE Description = 'Manual'");
    UserInput::ClickCellButton(M(), 0, Col("Manual"));
    UserInput::SelectCell(M(), 0, Col("Manual"));
    UserInput::PressKey(M(), forms::vbKeySpace);
    EXPECT_EQ(modal.Log().size(), 0u);
    // Neither the click nor the key may add a value row; the sample project has five.
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM TalaMessageOutput"), "5");
}

TEST_F(MessageGridEditing, SwitchingTheLanguageSwapsTheTextColumnsAndRereadsTheFreeParameters) {
    Start();
    UserInput::SelectCell(M(), 0, Col("L1031"));
    // The two languages trade places: the new text column takes over this position and the old one
    // moves to the end. Order counts from 0, so the last place is Count() - 1.
    const int order = M().Splits(1).Columns()("L1031").Order();
    UserInput::Choose(w->cmbLanguage, 1);
    EXPECT_EQ(w->dblangs->actualLCID(), 1033);
    EXPECT_EQ(M().Splits(1).Columns()("L1033").Order(), order);
    EXPECT_EQ(M().Splits(1).Columns()("L1031").Order(), M().Columns().Count() - 1);
    EXPECT_FALSE(M().Splits(1).Columns()("L1031").Visible());
    EXPECT_FALSE(M().Splits(1).Columns()("L1031").AllowSizing());
    EXPECT_TRUE(M().Splits(1).Columns()("L1033").AllowSizing());
    EXPECT_EQ(Shown(1), "VarEvent,VarEventBitNo,L1033,ClassID,Priority,Comment,Pressure,Factor,Note,Manual,Symbol");
    // The current cell was in the old text column and follows to the column that replaced it.
    EXPECT_EQ(Current(), "0:L1033");
    EXPECT_EQ(Column("L1033"), "Pump 1 fault,Pump 2 fault,Pressure low");
    EXPECT_EQ(Column("Note"), "Check bearing,,");
    // Free-parameter values are kept per language. Row 1 has a pressure of -1 under 1031 but none
    // under 1033, so its cell is now empty, while row 0 has 12 under both.
    EXPECT_EQ(Column("Pressure"), "12,,");
    UserInput::Choose(w->cmbLanguage, 0);
    EXPECT_EQ(Shown(1), "VarEvent,VarEventBitNo,L1031,ClassID,Priority,Comment,Pressure,Factor,Note,Manual,Symbol");
    EXPECT_EQ(Column("Note"), "Lager prüfen,,");
}

TEST_F(MessageGridEditing, AWriteConflictIsReportedAndTheViewReread) {
    Start();
    UserInput::EditCell(M(), 1, Col("Comment"), "mine");
    // Another editor changed the same row meanwhile.
    Exec("UPDATE TalaMessages SET Comment = 'theirs' WHERE Name = 'Pump2Fault'");
    // Two boxes follow in a fixed order: first the error from the failed write, then the notice
    // that the data must be synchronised again.
    modal.ExpectBox(forms::vbOK);
    modal.ExpectBox(forms::vbOK);
    UserInput::SelectCell(M(), 2, Col("Comment"));
    EXPECT_EQ(Prompts(), "TDB-Fehler: 32[PNAlarmEditor]|Fehler: die Datenbank muß neu synchronisiert werden[No way out]|");
    EXPECT_EQ(Sql("SELECT Comment FROM TalaMessages WHERE Name = 'Pump2Fault'"), "theirs");
    EXPECT_EQ(Column("Comment"), ",theirs,");
    // The reread puts the grid on its first row, not on row 2 where the person was heading, and
    // the pending "mine" is given up in favour of the stored value.
    EXPECT_EQ(M().Row(), 0);
    EXPECT_FALSE(M().DataChanged());
}

TEST_F(MessageGridEditing, TheFileParametersButtonOrSpaceKeyLetsThePersonChooseAFile) {
    Start();
    const std::string file = env.File("manual.pdf");
    // The stream is a temporary that closes at the end of this statement, so the three bytes are
    // on disk before the form is used.
    std::ofstream(file) << "PDF";
    auto expectFile = [&](const std::string& path) {
        modal.ExpectForm("FStudioFileOpen", [path](forms::Form& f) {
            auto& dlg = dynamic_cast<studio::FileOpenForm&>(f);
            if (path.empty()) {
                UserInput::Click(dlg.cmdCancel);
            } else {
                UserInput::Type(dlg.txtFileName, path);
                UserInput::Click(dlg.cmdOpen);
            }
        });
    };
    expectFile(file);
    UserInput::ClickCellButton(M(), 0, Col("Manual"));
    // The cell shows a fixed word in place of the file's content.
    EXPECT_EQ(Column("Manual"), "(Datei),,");
    expectFile("");  // cancelled: the value stays
    UserInput::SelectCell(M(), 0, Col("Manual"));
    UserInput::PressKey(M(), forms::vbKeySpace);
    EXPECT_EQ(Column("Manual"), "(Datei),,");
    // The file's bytes are stored, not its path: 50 44 46 are the codes of P, D and F.
    EXPECT_EQ(Sql("SELECT hex(o.L1031) FROM TalaMessageOutput o JOIN TalaMessages m ON m.ID = o.ParentID JOIN "
                  "TalaMessageChannels c ON c.ID = o.ChannelID WHERE m.Name = 'Pump1Fault' AND c.Description = 'Manual'"),
              "504446");
    // On a text parameter the space key starts the ordinary edit.
    UserInput::SelectCell(M(), 1, Col("Note"));
    UserInput::PressKey(M(), forms::vbKeySpace);
    EXPECT_TRUE(M().EditActive());
    EXPECT_EQ(M().Text(), " ");
    // Both queued file forms were used, and the text parameter asked for none.
    EXPECT_EQ(modal.Pending(), 0u);
}

TEST_F(MessageGridEditing, TheClassNameCellKeepsOnlyLettersDigitsAndBrackets) {
    Start("ALAK");
    w->Activate.Raise();
    grid::DataGrid& k = w->tdbK;
    // The class grid has its own columns, so the index is looked up there; Col searches the
    // message grid.
    UserInput::SelectCell(k, 0, k.Columns().IndexOf("Name"));
    // The blank and the hyphen are dropped while typing, which leaves Ab1(x) of "A b-1(x)".
    UserInput::Type(k, "A b-1(x)");
    EXPECT_EQ(k.Text(), "Ab1(x)");
}

TEST_F(MessageGridEditing, AFreeParameterCaptionedLikeABoundColumnLeavesThatColumnBound) {
    // The parameter is added before Start so that the grid builds a column for it, whose caption
    // equals that of the bound Comment column.
    Exec("INSERT INTO TalaMessageChannels (Description, DataType) VALUES ('Kommentar', 2)");
    Start();
    ASSERT_EQ(M().Columns()(Col("Comment")).Caption(), "Kommentar");
    GridInput::ClickRecordSelector(M(), 2);
    UserInput::EditCell(M(), 0, Col("Comment"), "same");
    // The edit in row 0 and the fill into row 2 go to the messages' Comment field. Row 1 was not
    // selected and stays NULL. Had the columns been mixed up, a parameter value would have been
    // added to the five.
    EXPECT_EQ(Sql("SELECT GROUP_CONCAT(IFNULL(Comment, '-'), ',') FROM TalaMessages WHERE ParentID = 2 ORDER BY ID"),
              "same,-,same");
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM TalaMessageOutput"), "5");
    EXPECT_EQ(modal.Boxes().size(), 0u);
}

TEST_F(MessageGridEditing, ARowTheDatabaseRefusesIsReportedOnceAndDropped) {
    // The trigger fires for the comment 'bad' alone. Other updates pass, which lets the later edit
    // to "good" prove that the grid recovered.
    Exec("CREATE TRIGGER refuse BEFORE UPDATE ON TalaMessages WHEN NEW.Comment = 'bad' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Start();
    UserInput::EditCell(M(), 1, Col("Comment"), "bad");
    // Here one box is enough, unlike a write conflict, which is followed by a second box about
    // synchronising.
    modal.ExpectBox(forms::vbOK);
    UserInput::SelectCell(M(), 2, Col("Comment"));
    EXPECT_EQ(Prompts(), "TDB-Fehler: 16[PNAlarmEditor]|");
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM TalaMessages WHERE Comment IS NOT NULL"), "0");
    EXPECT_EQ(Column("Comment"), ",,");
    EXPECT_FALSE(M().DataChanged());
    // The grid goes on working.
    UserInput::EditCell(M(), 1, Col("Comment"), "good");
    UserInput::SelectCell(M(), 2, Col("Comment"));
    EXPECT_EQ(Sql("SELECT Comment FROM TalaMessages WHERE Name = 'Pump2Fault'"), "good");
}

TEST_F(MessageGridEditing, TheSpaceKeyInsideAnEntryTypesABlank) {
    Exec("UPDATE TalaMessages SET VarEvent = 'Pump1' WHERE Name = 'Pump1Fault'");
    Start();
    UserInput::SelectCell(M(), 0, Col("VarEvent"));
    // F2 opens the edit and Home puts the caret in front of the text. With an edit open the space
    // key belongs to the entry, so the blank lands before Pump1 and no chooser appears.
    UserInput::PressKey(M(), forms::vbKeyF2);
    UserInput::PressKey(M(), forms::vbKeyHome);
    UserInput::PressKey(M(), forms::vbKeySpace);
    EXPECT_EQ(M().Text(), " Pump1");
    EXPECT_EQ(modal.Log().size(), 0u);
}

TEST_F(MessageGridEditing, AStoredEmptyTextShowsEmptyInTheCellAndInTheTextEditor) {
    // Other programs store an empty text as a single NUL.
    Exec("UPDATE TidxTexts SET L1031 = char(0) WHERE Name = 'IdxPump2Fault'");
    Start();
    EXPECT_EQ(Column("L1031"), "Pumpe 1 Störung,,Druck zu niedrig");
    // Starts with a value the editor cannot show here, so an empty result proves that the form
    // really opened and was empty.
    std::string seen = "unset";
    modal.ExpectForm("FStudioIndexText", [&](forms::Form& f) {
        auto& t = dynamic_cast<studio::IndexTextForm&>(f);
        seen = t.txtText.Text();
        UserInput::Click(t.cmdOk);
    });
    UserInput::ClickCellButton(M(), 1, Col("L1031"));
    EXPECT_EQ(seen, "");
    UserInput::SelectCell(M(), 0, Col("Name"));
    // Confirmed empty, it stays the stored empty text.
    EXPECT_EQ(Sql("SELECT hex(L1031) FROM TidxTexts WHERE Name = 'IdxPump2Fault'"), "00");
    // Typed into, the entry starts empty: the NUL does not stay in front of the new text.
    UserInput::EditCell(M(), 1, Col("L1031"), "Neu");
    UserInput::SelectCell(M(), 0, Col("Name"));
    // 4E 65 75 are the codes of N, e and u; a NUL left in front would show as a leading 00.
    EXPECT_EQ(Sql("SELECT hex(L1031) FROM TidxTexts WHERE Name = 'IdxPump2Fault'"), "4E6575");
}

// The index-text editor opened from a text cell shows the text in the font the cell shows: the
// grid's while the column has no font of its own, else the column's.
TEST_F(MessageGridEditing, TheTextEditorShowsTheTextInTheFontOfItsCell) {
    Start();
    M().Font()->SetName("DejaVu Sans");
    M().Font()->SetSize(12);
    // Opens the editor on the same cell, notes the font of its text box and cancels, so the two
    // calls leave the text unchanged. "not opened" comes back if the form does not appear.
    auto editorFont = [&] {
        std::string seen = "not opened";
        modal.ExpectForm("FStudioIndexText", [&](forms::Form& f) {
            auto& t = dynamic_cast<studio::IndexTextForm&>(f);
            seen = t.txtText.Font()->Describe();
            UserInput::Click(t.cmdCancel);
        });
        UserInput::ClickCellButton(M(), 0, Col("L1031"));
        return seen;
    };
    EXPECT_EQ(editorFont(), "DejaVu Sans 12");
    auto own = std::make_shared<forms::Font>();
    own->SetName("Liberation Serif");
    own->SetSize(14);
    // From here the column has a font of its own, which must win over the grid's.
    M().Columns()(Col("L1031")).ColumnStyle().SetFont(own);
    EXPECT_EQ(editorFont(), "Liberation Serif 14");
    EXPECT_EQ(modal.Pending(), 0u);
}
