// The class grid as the person works in it: names, sign texts, colours and icons, keys and mouse.
#include <gtest/gtest.h>

#include "ClassFixture.h"
#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDBPictures.h"
#include "alarmdata/MDblName.h"
#include "core/Convert.h"
#include "data/Field.h"
#include "data/Recordset.h"
#include "dialogs/FClass.h"
#include "dialogs/FIcon.h"
#include "forms/ComboBox.h"
#include "forms/Keys.h"
#include "forms/Menu.h"
#include "forms/UserInput.h"
#include "foundation/CInit.h"
#include "foundation/EditorImages.h"
#include "foundation/MWindow.h"
#include "grid/GridInput.h"

using forms::UserInput;
using grid::GridInput;
using pnalarm::frmtabGrid;

namespace {

// Rows count from 0 and stand in ID order, so Info with ID 3 is row 2. Stored() asks for ID 3 and
// therefore reads the same class.
constexpr long kInfo = 2;  // the row of the class Info

class ClassGridEvents : public ClassFixture {
protected:
    // The editor's own recordset, reached through the data environment, so call it after Start()
    // has connected.
    data::Recordset& Cls() { return pnalarm::AlarmDataEnv()->rsALAMsgCls(); }
    // The argument is pasted into the SELECT as an expression, not just a column name: "Icon1 IS
    // NULL" gives "1" or "0", which tells a NULL from an empty text.
    std::string Stored(const std::string& field) const {
        return QuerySql(db, "SELECT " + field + " FROM TalaMessageClasses WHERE ID = 3");
    }
    // Reads what the grid displays, which can differ from Stored(): an icon field that is NULL in
    // the table shows as "(kein)".
    std::string Cell(long row, const std::string& field) {
        return w->tdbK.CellText(w->tdbK.RowBookmark(row), Col(field));
    }
    // Puts text into the class name cell of row, leaves the cell and writes the row.
    void Rename(long row, const std::string& text) {
        GridInput::ClickCell(w->tdbK, row, Col("Name"));
        w->tdbK.SetText(text);
        UserInput::PressKey(w->tdbK, forms::vbKeyReturn);
        // Taken between Enter and VerifyAdds(), so a test can tell an update made on leaving the
        // cell from one that came with the row's write.
        listBeforeWrite = ClassList();
        w->VerifyAdds();
    }
    // The message grid's class list once the name cell was left, before the row was written.
    std::string listBeforeWrite;
    // The LCID sits in the item data, not in the list position. An LCID that is not in the list
    // leaves the selection as it was.
    void ChooseLanguage(long lcid) {
        for (int i = 0; i < w->cmbLanguage.ListCount(); ++i)
            if (w->cmbLanguage.ItemData(i) == lcid) w->cmbLanguage.SetListIndex(i);
    }
};

}  // namespace

// The cases share one window, so each must leave the class named Info again. A refused name has to
// leave the table, the grid, the message grid's list, the text groups and the sign text names at
// Info, while an accepted one has to change all five.
TEST_F(ClassGridEvents, ARenameIsCheckedAndTheClassTextsFollowIt) {
    struct Case {
        const char* typed;
        const char* prompt;  // "" when no box comes
        const char* classes;
        const char* groups;
        const char* sign1;
    } cases[] = {
        {"Notice", "", "Alarm,Warning,Notice", "Alarm,Warning,Notice", "Notice gekommen:I:I"},
        // A class name compares without regard to case.
        {"warning", "Doppelter Name", "Alarm,Warning,Info", "Alarm,Warning,Info", "Info gekommen:I:I"},
        {"", "Namensfeld muß einen eindeutigen Bezeichner angeben", "Alarm,Warning,Info", "Alarm,Warning,Info",
         "Info gekommen:I:I"},
    };
    frmtabGrid& g = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The box log grows over the cases, so the check compares with the count before this
        // rename instead of with 0 or 1.
        const std::size_t boxes = modal.Boxes().size();
        if (*c.prompt) modal.ExpectBox(forms::vbOK);
        Rename(kInfo, c.typed);
        ASSERT_EQ(modal.Boxes().size(), boxes + (*c.prompt ? 1 : 0));
        if (*c.prompt) {
            EXPECT_EQ(modal.Boxes().back().prompt, c.prompt);
        }
        EXPECT_EQ(Classes(), c.classes);
        EXPECT_EQ(GridNames(), c.classes);
        EXPECT_EQ(ClassList(), c.classes);
        // The list must already be right before the row is written: with "Notice" it shows the new
        // name, with "warning" it still shows Info.
        EXPECT_EQ(listBeforeWrite, c.classes);
        EXPECT_EQ(ClassTextGroups(), c.groups);
        // The third name is the one under test: "Alarm,Warning,Notice" gives "Notice", and a
        // refused case gives "Info". Its first sign text must begin with that same name.
        const std::string name = core::Split(c.classes, ",")[2];
        EXPECT_EQ(core::Split(Signs(name), ",")[0], c.sign1);
        EXPECT_FALSE(pnalarm::IsNameFree(name, "Cls"));
        // Back to the start for the next case.
        if (name != "Info") Rename(kInfo, "Info");
        // Holds in each round: after the first case because renaming back released "Notice", after
        // the refused ones because it was not taken.
        EXPECT_TRUE(pnalarm::IsNameFree("Notice", "Cls"));
    }
    EXPECT_EQ(&g.GridInFront(), &g.tdbK);
}

TEST_F(ClassGridEvents, ASignTextIsWrittenInTheEditedLanguageOnly) {
    frmtabGrid& g = Start();
    const int sign2 = ShowColumn("Sign2");
    EXPECT_EQ(Cell(kInfo, "Sign2"), "IQ");
    GridInput::TypeIntoCell(g.tdbK, kInfo, sign2, "Hinweis quittiert");
    UserInput::PressKey(g.tdbK, forms::vbKeyReturn);
    g.VerifyAdds();
    // From here on entries go to L1033. The German text typed before must survive, which the
    // combined Name:L1031:L1033 check below shows.
    ChooseLanguage(1033);
    GridInput::TypeIntoCell(g.tdbK, kInfo, sign2, "Hint acknowledged");
    UserInput::PressKey(g.tdbK, forms::vbKeyReturn);
    g.VerifyAdds();
    EXPECT_EQ(core::Split(Signs("Info"), ",")[1], "Info gekommen quittiert:Hinweis quittiert:Hint acknowledged");
    g.tdbK.RefetchCol(sign2);
    EXPECT_EQ(Cell(kInfo, "Sign2"), "Hint acknowledged");
    ChooseLanguage(1031);
    g.tdbK.RefetchCol(sign2);
    EXPECT_EQ(Cell(kInfo, "Sign2"), "Hinweis quittiert");
    // A class whose sign text is gone shows and writes nothing for it.
    ExecSql(db, "DELETE FROM TidxTexts WHERE ID = (SELECT Sign3 FROM TalaMessageClasses WHERE ID = 3)");
    const int sign3 = ShowColumn("Sign3");
    g.tdbK.RefetchCol(sign3);
    EXPECT_EQ(Cell(kInfo, "Sign3"), "");
    GridInput::TypeIntoCell(g.tdbK, kInfo, sign3, "lost");
    UserInput::PressKey(g.tdbK, forms::vbKeyReturn);
    g.VerifyAdds();
    // German was chosen again above, so a text row wrongly created for the entry would carry it in
    // L1031, the column searched here.
    EXPECT_EQ(QuerySql(db, "SELECT COUNT(*) FROM TidxTexts WHERE L1031 = 'lost'"), "0");
    EXPECT_EQ(modal.Boxes().size(), 0u);
    // Each sign text was read by its ID: the text table was never loaded.
    EXPECT_EQ(pnalarm::AlarmDataEnv()->rsALAMsgTxt().State(), data::adStateClosed);
}

// The last three numbers are the colour the chooser opens with, the colour stored afterwards and
// the text colour of the painted cell. The text has to stay readable: 255 is a bright red and gets
// black (0), 8388608 is a dark blue and gets white (0xFFFFFF). In the cancelled case the chosen
// 255 is dropped and 0 stays.
TEST_F(ClassGridEvents, TheColourChooserStartsAtTheCellsColourAndPaintsTheChoice) {
    struct Case {
        const char* field;
        const char* before;  // stored before ("NULL" for none)
        bool ok;
        std::int32_t chosen;
        std::int32_t preset, stored, text;
    } cases[] = {
        {"BackColor1", "16776960", true, 255, 16776960, 255, 0},
        {"BackColor1", "16776960", true, 8388608, 16776960, 8388608, 0xFFFFFF},
        {"ForeColor1", "0", false, 255, 0, 0, 0xFFFFFF},
        // A class without a colour starts the chooser at black.
        {"BackColor2", "NULL", true, 255, 0, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.chosen));
        // Written before Start(), so the editor loads the prepared value. It also undoes what the
        // case before stored in the same field.
        ExecSql(db, std::string("UPDATE TalaMessageClasses SET ") + c.field + " = " + c.before + " WHERE ID = 3");
        frmtabGrid& g = Start();
        const int col = ShowColumn(c.field);
        // No case expects -1, so a chooser that did not open cannot pass for one that opened at
        // black.
        std::int32_t preset = -1;
        bool paused = false;
        modal.ExpectCommonDialog(forms::CommonDialog::Kind::Color, [&](forms::CommonDialogChoice& choice) {
            preset = choice.Color;
            paused = pnalarm::ActivationPaused();
            choice.Color = c.chosen;
            return c.ok;
        });
        GridInput::ClickCellButton(g.tdbK, kInfo, col);
        EXPECT_EQ(preset, c.preset);
        EXPECT_TRUE(paused);
        EXPECT_EQ(Stored(c.field), std::to_string(c.stored));
        const grid::Style style = g.tdbK.CellStyle(1, g.tdbK.RowBookmark(kInfo), col);
        EXPECT_EQ(style.BackColor(), c.stored);
        EXPECT_EQ(style.ForeColor(), c.text);
        EXPECT_EQ(modal.Boxes().size(), 0u);
        // Start() runs in every round and needs a host without a connected editor. The database
        // file stays the same, so values carry over from case to case.
        Disconnect();
        host = studio::StudioHost::Create();
    }
}

// The chooser has to open at some colour and uses 0 for a NULL field. That 0 is only a starting
// point: after Cancel neither it nor the 255 set in the dialog may reach the row.
TEST_F(ClassGridEvents, TheColourChooserCancelledOnAClassWithoutAColourLeavesItWithout) {
    ExecSql(db, "UPDATE TalaMessageClasses SET BackColor2 = NULL WHERE ID = 3");
    frmtabGrid& g = Start();
    const int col = ShowColumn("BackColor2");
    std::int32_t preset = -1;
    modal.ExpectCommonDialog(forms::CommonDialog::Kind::Color, [&](forms::CommonDialogChoice& choice) {
        preset = choice.Color;
        choice.Color = 255;
        return false;
    });
    GridInput::ClickCellButton(g.tdbK, kInfo, col);
    EXPECT_EQ(preset, 0);
    // Writes whatever is pending in the row, so a colour wrongly left there would show up in the
    // table check that follows.
    g.VerifyAdds();
    EXPECT_EQ(Stored("BackColor2 IS NULL"), "1");
    EXPECT_EQ(Cell(kInfo, "BackColor2"), "");
    EXPECT_FALSE(pnalarm::ActivationPaused());
    EXPECT_EQ(modal.Boxes().size(), 0u);
}

TEST_F(ClassGridEvents, ASignTextTheDatabaseRefusesIsToldAndTheStoredOneShown) {
    // The trigger aborts just the update that sets L1031 to 'refused'. Other texts pass, which
    // lets the same test go on to an entry that succeeds.
    ExecSql(db, "CREATE TRIGGER refuse BEFORE UPDATE OF L1031 ON TidxTexts WHEN NEW.L1031 = 'refused' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    frmtabGrid& g = Start();
    const int sign2 = ShowColumn("Sign2");
    modal.ExpectBox(forms::vbOK);
    GridInput::TypeIntoCell(g.tdbK, kInfo, sign2, "refused");
    UserInput::PressKey(g.tdbK, forms::vbKeyReturn);
    // The box must have come on leaving the cell, before VerifyAdds() runs. The later count of 1
    // shows that writing the row does not report the failure a second time.
    ASSERT_EQ(modal.Boxes().size(), 1u);
    const std::string prompt = modal.Boxes()[0].prompt;
    // The message has to name the class concerned but show neither the SQL statement nor the path
    // of the database.
    EXPECT_NE(prompt.find("Info"), std::string::npos) << prompt;
    EXPECT_EQ(prompt.find("UPDATE"), std::string::npos) << prompt;
    EXPECT_EQ(prompt.find(db), std::string::npos) << prompt;
    g.VerifyAdds();
    EXPECT_EQ(core::Split(Signs("Info"), ",")[1], "Info gekommen quittiert:IQ:IQ");
    EXPECT_EQ(Cell(kInfo, "Sign2"), "IQ");
    // The next entry that the database takes is written.
    GridInput::TypeIntoCell(g.tdbK, kInfo, sign2, "Hinweis quittiert");
    UserInput::PressKey(g.tdbK, forms::vbKeyReturn);
    g.VerifyAdds();
    EXPECT_EQ(core::Split(Signs("Info"), ",")[1], "Info gekommen quittiert:Hinweis quittiert:IQ");
    EXPECT_EQ(modal.Boxes().size(), 1u);
}

// These cells open a chooser in place of an editor. Digits and letters must not start an edit,
// because a typed text would otherwise stand in for a colour number or a picture.
TEST_F(ClassGridEvents, ColourAndIconCellsTakeNoTypingAndSpaceOpensTheirChooser) {
    frmtabGrid& g = Start();
    const int back = ShowColumn("BackColor3");
    GridInput::ClickCell(g.tdbK, kInfo, back);
    UserInput::Type(g.tdbK, "12");
    EXPECT_FALSE(g.tdbK.EditActive());
    modal.ExpectCommonDialog(forms::CommonDialog::Kind::Color, [](forms::CommonDialogChoice& choice) {
        choice.Color = 4660;
        return true;
    });
    UserInput::Type(g.tdbK, " ");
    // There is no VerifyAdds() before this check: the chosen colour is expected in the table as
    // soon as the chooser closes.
    EXPECT_EQ(Stored("BackColor3"), "4660");
    const int icon = ShowColumn("Icon2");
    GridInput::ClickCell(g.tdbK, kInfo, icon);
    UserInput::Type(g.tdbK, "a");
    EXPECT_FALSE(g.tdbK.EditActive());
    modal.ExpectForm("FIcon", [](forms::Form& f) { UserInput::Click(dynamic_cast<pnalarm::FIcon&>(f).cmdCancel); });
    UserInput::Type(g.tdbK, " ");
    EXPECT_EQ(modal.Log().back(), "form:FIcon");
    EXPECT_EQ(Stored("Icon2 IS NULL"), "1");
    EXPECT_EQ(modal.Pending(), 0u);
}

TEST_F(ClassGridEvents, AnIconChosenInTheGridIsStoredInTheClassRow) {
    frmtabGrid& g = Start();
    const int icon = ShowColumn("Icon1");
    EXPECT_EQ(Cell(kInfo, "Icon1"), "(kein)");
    const forms::PicturePtr picture = pnalarm::EditorPicture("icoCls");
    bool paused = false;
    modal.ExpectForm("FIcon", [&](forms::Form& f) {
        auto& d = dynamic_cast<pnalarm::FIcon&>(f);
        paused = pnalarm::ActivationPaused();
        EXPECT_EQ(d.imgIcon.Picture()->Handle(), 0);  // no icon yet
        d.imgIcon.SetPicture(picture);
        UserInput::Click(d.cmdOk);
    });
    GridInput::ClickCellButton(g.tdbK, kInfo, icon);
    EXPECT_TRUE(paused);
    EXPECT_EQ(Stored("Icon1 IS NULL"), "0");
    // Compares the images themselves, read back through the recordset field, so a stored value
    // that is not NULL but holds another picture fails here.
    EXPECT_TRUE(pnalarm::LoadPictureFromField(Cls().Fields("Icon1"))->SameImage(*picture));
    EXPECT_EQ(Cell(kInfo, "Icon1"), "(Symbol)");
    // The chooser opens on the stored icon; Cancel keeps it.
    modal.ExpectForm("FIcon", [&](forms::Form& f) {
        auto& d = dynamic_cast<pnalarm::FIcon&>(f);
        EXPECT_TRUE(d.imgIcon.Picture()->SameImage(*picture));
        // The picture is emptied before Cancel, so a chooser that stored its content regardless
        // would lose the icon and fail the check below.
        d.imgIcon.SetPicture(forms::LoadPicture());
        UserInput::Click(d.cmdCancel);
    });
    GridInput::ClickCellButton(g.tdbK, kInfo, icon);
    EXPECT_EQ(Stored("Icon1 IS NULL"), "0");
    // The same texts in every language.
    ChooseLanguage(1033);
    g.tdbK.RefetchCol(icon);
    EXPECT_EQ(Cell(kInfo, "Icon1"), "(Symbol)");
    EXPECT_EQ(Cell(0, "Icon1"), "(kein)");
}

TEST_F(ClassGridEvents, SpaceStepsThroughTheAcknowledgementList) {
    struct Case {
        // Space goes to the next entry and wraps round, so 2 is followed by 0. The value 7 lies
        // outside that cycle and ends at 1, the same as a start from 0.
        int before, after;
    } cases[] = {{0, 1}, {2, 0}, {7, 1}};
    frmtabGrid& g = Start();
    const int col = Col("Acknowledge");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        ExecSql(db, "UPDATE TalaMessageClasses SET Acknowledge = " + std::to_string(c.before) + " WHERE ID = 3");
        // The UPDATE went past the editor's recordset. It is queried again first and the grid
        // bound after that, so Space starts from the new value and not from the one loaded
        // earlier.
        Cls().Requery();
        g.tdbK.ReBind();
        GridInput::ClickCell(g.tdbK, kInfo, col);
        UserInput::Type(g.tdbK, " ");
        g.VerifyAdds();
        EXPECT_EQ(Stored("Acknowledge"), std::to_string(c.after));
    }
}

TEST_F(ClassGridEvents, KeysRunTheClassCommandsAndMoveTheFocus) {
    frmtabGrid& g = Start();
    int opened = 0;
    g.mnuMeldeklassen.Click.Subscribe([&] { ++opened; });
    // With this setting off the deletion below must run without a question. No box is expected in
    // this test, and the count at the end checks it.
    g.inits().WriteAValueToCInits("RequestOnDelete", false);

    GridInput::ClickCell(g.tdbK, 0, 3);
    UserInput::PressKey(g.tdbK, forms::vbKeyF1);
    EXPECT_EQ(g.tdbK.HelpContextID(), 8);
    UserInput::PressKey(g.tdbK, forms::vbKeyInsert);
    EXPECT_TRUE(g.tdbK.EditActive());
    // Ends the edit that Insert began, so the keys that follow go to the grid and not into the
    // cell's text.
    UserInput::PressKey(g.tdbK, forms::vbKeyEscape);

    // The last argument is the shift mask: 1 is Shift, 2 is Ctrl and 4 is Alt. Ctrl+PageDown goes
    // to the last class, Ctrl+PageUp to the first.
    UserInput::PressKey(g.tdbK, forms::vbKeyPageDown, 2);
    EXPECT_EQ(core::CStr(Cls().Fields("Name").Value()), "Info");
    UserInput::PressKey(g.tdbK, forms::vbKeyPageUp, 2);
    EXPECT_EQ(core::CStr(Cls().Fields("Name").Value()), "Alarm");

    // Shift+Down selects the rows it passes.
    UserInput::PressKey(g.tdbK, forms::vbKeyDown);
    EXPECT_EQ(g.tdbK.MultiSelect(), 1);
    UserInput::PressKey(g.tdbK, forms::vbKeyDown, 1);
    EXPECT_EQ(g.tdbK.MultiSelect(), 2);
    EXPECT_EQ(g.tdbK.SelBookmarks().Count(), 1);

    // Ctrl+Del opens the menu's rules first, then deletes the one selected class.
    UserInput::PressKey(g.tdbK, forms::vbKeyF8);
    // The deletion below picks row 3, so the test stops here if F8 did not add the fourth class.
    ASSERT_EQ(Classes(), "Alarm,Warning,Info,NeueMeldeklasse");
    g.tdbK.SelBookmarks().Clear();
    GridInput::ClickRecordSelector(g.tdbK, 3);
    // Moves the current row away from the selected one. If the command deleted the current class
    // instead of the selected one, Alarm would go and the new class would stay.
    g.tdbK.SetRow(0);
    UserInput::PressKey(g.tdbK, forms::vbKeyDelete, 2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Classes(), "Alarm,Warning,Info");

    // Puts the focus in the editor first, so finding it on the tree afterwards is the work of
    // Alt+F6.
    host->FocusEditor(g.hWnd());
    UserInput::PressKey(g.tdbK, 117, 4);  // Alt+F6
    EXPECT_EQ(host->FocusOwner(), studio::StudioHost::Focus::Tree);
    EXPECT_EQ(modal.Boxes().size(), 0u);
}

TEST_F(ClassGridEvents, TheMouseOpensThePopupAndTheDialog) {
    frmtabGrid& g = Start();
    // The popup comes also when the class menu is disabled.
    g.mnuMeldeklassen.SetEnabled(false);
    // The empty item name closes the popup without a choice. The second popup below picks item 0
    // of mnuMeldeklasse, which adds a class.
    modal.ExpectPopup("mnuMeldeklassen", "");
    GridInput::RightClickCell(g.tdbK, 1, 1);
    EXPECT_EQ(modal.Log().back(), "popup:mnuMeldeklassen");
    EXPECT_EQ(g.tdbK.MultiSelect(), 1);
    g.mnuMeldeklassen.SetEnabled(true);
    modal.ExpectPopup("mnuMeldeklassen", "mnuMeldeklasse", 0);
    GridInput::RightClickCell(g.tdbK, 1, 1);
    EXPECT_EQ(Classes(), "Alarm,Warning,Info,NeueMeldeklasse");

    // A double click on a record selector opens the class's dialog; one on a cell does not.
    GridInput::DoubleClickCell(g.tdbK, kInfo, Col("Comment"));
    std::string shown;
    modal.ExpectForm("FClass", [&](forms::Form& f) {
        auto& d = dynamic_cast<pnalarm::FClass&>(f);
        shown = d.txtName.Text();
        UserInput::Click(d.cmdCancel);
    });
    GridInput::DoubleClickRecordSelector(g.tdbK, kInfo);
    EXPECT_EQ(shown, "Info");
    EXPECT_EQ(modal.Pending(), 0u);
}
