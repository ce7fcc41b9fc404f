/*
 * Drives the message dialog through EditMessage with scripted input and checks what it stores in
 * TalaMessages, TidxTexts and TalaMessageOutput. Edit places the view of group 2 on a message,
 * initializes the shared channels on first use and queues the script that operates and closes the
 * dialog. The third page holds a grid of free parameters whose values are stored per message,
 * channel and language. Most tests compare the stored rows before and after, so they show both
 * what OK writes and what must stay untouched after a cancel, a failed fill or write, or a change
 * made elsewhere.
 */
#include "dialogs/MMessage.h"

#include <fstream>

#include "DriverFixture.h"
#include "alarmdata/CMessageChannels.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDblName.h"
#include "core/Convert.h"
#include "data/Recordset.h"
#include "dialogs/FMessage.h"
#include "dialogs/SharedVariableBrowser.h"
#include "forms/Keys.h"
#include "forms/UserInput.h"
#include "foundation/MWindow.h"
#include "grid/GridInput.h"
#include "help/Help.h"
#include "studio/services/IndexTextForm.h"
#include "studio/services/StudioSession.h"
#include "studio/services/VariableChooserForm.h"

namespace pnalarm::testing {
namespace {

using forms::UserInput;
using grid::GridInput;

// Free-parameter rows of the sample in the grid: 0 Pressure (Long), 1 Factor (Double), 2 Note (Text),
// 3 Manual (File), 4 Symbol (Picture).
constexpr long kPressure = 0, kFactor = 1, kNote = 2, kManual = 3, kSymbol = 4;

// The sample's group Pumps (2) in the message view, with the main window's free parameters on the
// editor's connection and the group's names in the set "Msg".
class MMessageTest : public DriverFixture {
protected:
    MMessageTest() {
        studio::StudioSession::SetProjectDatabase(File("Plant.pns"));
    }
    // Has the same order as in the group tests: browser first, project path second.
    ~MMessageTest() override {
        ReleaseSharedVariableBrowser();
        studio::StudioSession::SetProjectDatabase("");
    }

    // Runs the view of group 2 and fills the set "Msg" from it, so the names of the whole group
    // count as taken. MoveFirst comes after InitNameList so that Find starts at the top, wherever
    // building the set left the recordset. An unknown name is reported but does not stop the test.
    data::Recordset& View(const std::string& name) {
        data::Recordset& rs = Env().Run("tabAlaMsg", "2");
        InitNameList(rs, "Msg");
        rs.MoveFirst();
        rs.Find("Name = '" + name + "'");
        EXPECT_FALSE(rs.EOF()) << name;
        return rs;
    }
    // As the main window has them once its message grid is built.
    void StartChannels() {
        // ASSERT_TRUE leaves just this helper when Init fails; the calling test goes on and will
        // fail further down.
        ASSERT_TRUE(channels.Init(Env().Alarme()));
        channels.AddToGrid([](const std::string&, long) {});
    }
    // Edits the message name of Pumps in language lcid; script acts on the dialog and closes it.
    void Edit(const std::string& name, long lcid, std::function<void(FMessage&)> script) {
        // Each call runs the view and rebuilds the name set, whereas the channels are initialized
        // once per test. A test that needs other channels must therefore change their table before
        // its first Edit.
        data::Recordset& rs = View(name);
        if (!channels.Initialized()) StartChannels();
        modal.ExpectForm("FMessage", [script](forms::Form& f) { script(dynamic_cast<FMessage&>(f)); });
        EditMessage(rs, lcid, owner.get(), &channels);
    }
    // The message row, its text row and the values of all messages.
    std::string Message(const std::string& name) {
        // Parameter2 stands before Parameter1 in this list, which matters when reading the
        // expected lines.
        return Query("SELECT Name, ClassID, VarEvent, VarEventBitNo, Priority, LowActive, VarState, VarStateBitNo, "
                     "VarAck, VarAckBitNo, Parameter2, Parameter1, Enabled, Comment FROM TalaMessages WHERE Name = '" +
                     name + "'");
    }
    // Finds the text through the message's TextID, so the name given must be the one the message
    // has at that moment, for example "PumpOne" after a rename.
    std::string Text(const std::string& message) {
        return Query("SELECT t.Name, t.ParamNames, t.L1031, t.L1033 FROM TidxTexts t, TalaMessages m WHERE t.ID = "
                     "m.TextID AND m.Name = '" + message + "'");
    }
    // The values are binary, so they are compared as hex. hex() of NULL is an empty string: a row
    // ending in a colon has no English value, while a channel without a row has no value in either
    // language.
    static constexpr const char* kValuesSql =
        "SELECT m.Name, c.Description, hex(o.L1031), hex(o.L1033) FROM TalaMessageOutput o, TalaMessages m, "
        "TalaMessageChannels c WHERE m.ID = o.ParentID AND c.ID = o.ChannelID ORDER BY o.ParentID, o.ChannelID";
    // The same as the editor's own connection sees it (its open transaction included).
    std::string ValuesSeenByTheEditor() {
        // Runs on the editor's connection, where uncommitted changes are visible. If this differs
        // from Values(), a write was neither committed nor rolled back.
        auto rs = Env().Alarme().Execute(kValuesSql);
        std::string out;
        for (; !rs->EOF(); rs->MoveNext()) {
            if (!out.empty()) out += ",";
            for (long c = 0; c < rs->FieldCount(); ++c) out += (c ? ":" : "") + core::CStr(rs->Fields(c).Value());
        }
        rs->Close();
        return out;
    }
    std::string Values() {
        return Query("SELECT m.Name, c.Description, hex(o.L1031), hex(o.L1033) FROM TalaMessageOutput o, TalaMessages m, "
                     "TalaMessageChannels c WHERE m.ID = o.ParentID AND c.ID = o.ChannelID ORDER BY o.ParentID, o.ChannelID");
    }
    // Leaves out the class and channel tables, so a test can rename or prepare those without
    // disturbing the comparison.
    std::string Everything() {
        return Query("SELECT * FROM TalaMessages ORDER BY ID") + "\n" + Query("SELECT * FROM TidxTexts ORDER BY ID") +
               "\n" + Values();
    }
    // The controls of both pages as one line.
    static std::string Shown(const FMessage& d) {
        // Describe lists the classes with the selected one in brackets, and Null parameter names
        // are written as "(null)" to keep them apart from an empty text. Both pages are read,
        // whichever is in front.
        return d.txtName.Text() + "|" + d.cmbClassID.Describe() + "|" + d.txtTextID.Text() + "|" +
               core::CStr(d.TextParamNames.IsNull() ? core::Variant("(null)") : d.TextParamNames) + "|" +
               d.txtPriority.Text() + "|" + d.txtVarEvent.Text() + "/" + d.txtVarEventBitNo.Text() + "|" +
               std::to_string(d.chkLowActive.Value()) + "|" + d.txtComment.Text() + "|" + d.txtVarState.Text() + "/" +
               d.txtVarStateBitNo.Text() + "|" + d.txtVarAck.Text() + "/" + d.txtVarAckBitNo.Text() + "|" +
               d.txtParameter1.Text() + "|" + d.txtParameter2.Text() + "|" + std::to_string(d.chkEnabled.Value());
    }
    // The free-parameter grid as "name=value" rows.
    static std::string Grid(FMessage& d) {
        // Reads through row bookmarks what the cells display, so file and picture rows give their
        // placeholder, such as "(Leer)", and not their content.
        std::string out;
        for (long r = 0; r < d.tdb.RowCount(); ++r)
            out += (r ? "|" : "") + d.tdb.CellText(d.tdb.RowBookmark(r), 0) + "=" + d.tdb.CellText(d.tdb.RowBookmark(r), 1);
        return out;
    }
    // Clears the box first because typing inserts at the caret: a 5 typed into a box showing 0
    // would give two digits.
    static void Retype(forms::TextBox& box, const std::string& text) {
        box.SetText("");
        UserInput::Type(box, text);
    }
    static void ToValues(FMessage& d) { UserInput::Choose(d.tabMessage, 2); }
    static void EnterValue(FMessage& d, long row, const std::string& text) {
        // Typing replaces the whole cell; an empty entry is typed and rubbed out again.
        GridInput::TypeIntoCell(d.tdb, row, 1, text.empty() ? "x" : text);
        // Backspace removes the x again, which leaves an edited but empty cell. That is how a
        // value is deleted; without the x no edit would have begun.
        if (text.empty()) UserInput::PressKey(d.tdb, forms::vbKeyBack);
        // Return ends the cell edit, and this is the point where the value is converted and can be
        // refused.
        UserInput::PressKey(d.tdb, forms::vbKeyReturn);
    }

    CMessageChannels channels;
};

// Fills each field with a recognizable value, then changes a cell and cancels, so reading and
// discarding are checked in one go.
TEST_F(MMessageTest, FillShowsTheMessageAndCancelWritesNothing) {
    Exec("UPDATE TalaMessages SET VarEvent = 'Pump1.Fault', VarEventBitNo = 3, Priority = 7, LowActive = -1, "
         "VarState = 'S', VarStateBitNo = 1, VarAck = 'A', VarAckBitNo = 12, Parameter1 = 'free', Parameter2 = -4, "
         "Enabled = 0, Comment = 'note' WHERE Name = 'Pump1Fault'");
    Exec("UPDATE TidxTexts SET ParamNames = 'Pump' WHERE Name = 'IdxPump1Fault'");
    const std::string before = Everything();
    std::string shown, grid, captions;
    bool paused = false, owned = false, okEnabled = false;
    Edit("Pump1Fault", 1033, [&](FMessage& d) {
        shown = Shown(d);
        paused = ActivationPaused();
        owned = d.Owner() == owner.get();
        okEnabled = d.cmdOk.Enabled();
        captions = d.Caption() + "|" + d.tabMessage.TabCaption(0) + "|" + d.tabMessage.TabCaption(1) + "|" +
                   d.tabMessage.TabCaption(2) + "|" + d.lblVarEventBitNo.Caption() + "|" + d.chkEnabled.Caption();
        grid = Grid(d);
        ToValues(d);
        // Typed after the grid was read, so the 99 is not in the expected rows. It must not reach
        // the table either.
        EnterValue(d, kPressure, "99");
        UserInput::Click(d.cmdCancel);
    });
    // LowActive is stored as -1 and shown as a checked 1; Enabled = 0 gives the unchecked 0 at the
    // end.
    EXPECT_EQ(shown, "Pump1Fault|[Alarm]|Warning|Info|Pump 1 fault|Pump|7|Pump1.Fault/3|1|note|S/1|A/12|free|-4|0");
    // The captions are German although the message is edited in 1033: they follow the studio's
    // language, not the one being edited.
    EXPECT_EQ(captions, "Meldung|Standard |Erweitert |Freie Parameter|&Bitnummer|Definition &aktiv");
    EXPECT_EQ(grid, "Pressure=12|Factor=1.5|Note=Check bearing|Manual=(Leer)|Symbol=(Leer)");
    EXPECT_TRUE(paused);
    EXPECT_TRUE(owned);
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(Everything(), before);
    // The dialog's own name has to be taken again after Cancel, or a sibling could be given the
    // same one.
    EXPECT_FALSE(IsNameFree("Pump1Fault", "Msg"));
}

// NULL and empty are treated alike on screen but not in the table: after OK the texts are empty
// strings, the numbers 0 and the two switches False.
TEST_F(MMessageTest, NullFieldsShowEmptyAndOkStoresEmptyTextsAndZeros) {
    Exec("UPDATE TalaMessages SET Comment = NULL, VarEvent = NULL, VarEventBitNo = NULL, Priority = NULL, "
         "Parameter2 = NULL, LowActive = NULL, Enabled = NULL WHERE Name = 'Pump2Fault'");
    std::string shown;
    Edit("Pump2Fault", 1031, [&](FMessage& d) {
        shown = Shown(d);
        ToValues(d);
        // Pressure has a value for Pump2Fault in German alone. Once it is cleared, neither
        // language holds anything and the whole output row has to go.
        EnterValue(d, kPressure, "");  // its only value
        UserInput::Click(d.cmdOk);
    });
    // Cut off before the next class in the list, so this part checks the name and the selected
    // class.
    EXPECT_EQ(shown.substr(0, shown.find("|W")), "Pump2Fault|[Alarm]");
    // Reads as text, null parameter names, empty priority, empty variable and bit number on both
    // sides of the slash, unchecked LowActive and empty comment.
    EXPECT_NE(shown.find("|Pumpe 2 Störung|(null)||/|0||"), std::string::npos) << shown;
    EXPECT_EQ(Message("Pump2Fault"), "Pump2Fault:1::0:0:False::0::0:0::False:");
    EXPECT_EQ(Values().find("Pump2Fault"), std::string::npos) << Values();
    EXPECT_TRUE(Boxes().empty());
}

// Edits all three pages in English and checks that the German texts and values, and the other
// message, are left as they were.
TEST_F(MMessageTest, OkWritesTheFieldsTheTextInTheEditedLanguageAndTheValues) {
    // Remembered in order to show that the write hits the text row of this message and not the
    // neighbouring one.
    const std::string otherText = Text("Pump2Fault");
    Edit("Pump1Fault", 1033, [&](FMessage& d) {
        d.txtName.SetText("");
        UserInput::Type(d.txtName, "PumpOne");
        UserInput::Choose(d.cmbClassID, "Info");
        d.txtTextID.SetText("");
        UserInput::Type(d.txtTextID, "Pump one failed");
        Retype(d.txtPriority, "5");
        UserInput::Type(d.txtVarEvent, "Pump1.Fault");
        Retype(d.txtVarEventBitNo, "4");
        UserInput::Click(d.chkLowActive);
        UserInput::Type(d.txtComment, "checked");
        UserInput::Choose(d.tabMessage, 1);
        UserInput::Type(d.txtVarAck, "Ack");
        Retype(d.txtVarAckBitNo, "15");
        Retype(d.txtParameter2, "-3");
        UserInput::Click(d.chkEnabled);
        ToValues(d);
        // The cell of a Long parameter lets the letters fall away, so 12 remains.
        EnterValue(d, kPressure, "12abc");
        // A comma is accepted as decimal separator; the cell shows 2.5 afterwards.
        EnterValue(d, kFactor, "2,5");
        EnterValue(d, kNote, "");
        EXPECT_EQ(Grid(d), "Pressure=12|Factor=2.5|Note=|Manual=(Leer)|Symbol=(Leer)");
        UserInput::Click(d.cmdOk);
    });
    // "Info" is stored as ClassID 3, and the two clicks turned LowActive on and Enabled off.
    EXPECT_EQ(Message("PumpOne"), "PumpOne:3:Pump1.Fault:4:5:True::0:Ack:15:-3::False:checked");
    // Renaming the message does not rename its text: the row is still called "IdxPump1Fault", and
    // just column 1033 has new content.
    EXPECT_EQ(Text("PumpOne"), "IdxPump1Fault:NULL:Pumpe 1 Störung:Pump one failed");
    EXPECT_EQ(Text("Pump2Fault"), otherText);
    // Pressure was 12 in both languages; the Note row keeps its German text only.
    EXPECT_EQ(Values(),
              "PlantStart:Manual:50444631:,PumpOne:Pressure:0C00000000:0C00000000,"
              "PumpOne:Factor:000000000000F83F00:000000000000044000,"
              "PumpOne:Note:4C006100670065007200200070007200FC00660065006E00:,"
              "Pump2Fault:Pressure:FFFFFFFF00:");
    EXPECT_EQ(Env().Alarme().TransactionLevel(), 0);
    // Another spelling of the new name is taken as well, and the old name can be used again.
    EXPECT_FALSE(IsNameFree("pumpone", "Msg"));
    EXPECT_TRUE(IsNameFree("Pump1Fault", "Msg"));
    EXPECT_TRUE(Boxes().empty());
}

// The second name is the message's own in capitals. It is refused like that of a sibling, although
// the unchanged name is accepted in other tests.
TEST_F(MMessageTest, ATakenNameIsRefusedAndTheDialogStaysOpen) {
    const std::string before = Everything();
    std::vector<std::string> focus;
    Edit("Pump1Fault", 1031, [&](FMessage& d) {
        for (const char* taken : {"pump2fault", "PUMP1FAULT"}) {
            d.txtName.SetText(taken);
            // One box per attempt is queued, since a box without a matching expectation would not
            // be answered.
            ExpectOkBox();
            UserInput::Click(d.cmdOk);
            EXPECT_TRUE(d.Visible()) << taken;
            // The focus may be on no control at all, so the pointer is tested before the name is
            // read.
            focus.push_back(d.ActiveControl() ? d.ActiveControl()->Name() : "");
        }
        UserInput::Click(d.cmdCancel);
    });
    EXPECT_EQ(Boxes(), "Doppelter Name|PNAlarmEditor|0\nDoppelter Name|PNAlarmEditor|0\n");
    EXPECT_EQ(focus, (std::vector<std::string>{"txtName", "txtName"}));
    EXPECT_EQ(Everything(), before);
    EXPECT_FALSE(IsNameFree("Pump1Fault", "Msg"));
}

// Shows two separate mechanisms: the OK button reacts to any change of the name, while the key
// filters act on typed characters alone. That is why SetText can put blanks into the name box
// although typing drops them.
TEST_F(MMessageTest, OkFollowsTheNameAndTheKeyFiltersKeepTheirCharacters) {
    std::vector<bool> enabled;
    std::string typed;
    Edit("Pump1Fault", 1031, [&](FMessage& d) {
        d.txtName.SetText("");
        enabled.push_back(d.cmdOk.Enabled());
        d.txtName.SetText("   ");
        enabled.push_back(d.cmdOk.Enabled());
        d.txtName.SetText("");
        UserInput::Type(d.txtName, "Pump 3-a_b");
        enabled.push_back(d.cmdOk.Enabled());
        d.txtPriority.SetText("");
        // The minus is dropped here, so 12 remains, but Parameter2 keeps a leading one and gives
        // -5.
        UserInput::Type(d.txtPriority, "1a-2");
        d.txtVarEventBitNo.SetText("");
        UserInput::Type(d.txtVarEventBitNo, "x9");
        UserInput::Choose(d.tabMessage, 1);
        d.txtParameter2.SetText("");
        UserInput::Type(d.txtParameter2, "-5x");
        d.txtVarStateBitNo.SetText("");
        // Two digits at most: the 3 is not taken.
        UserInput::Type(d.txtVarStateBitNo, "123");
        typed = d.txtName.Text() + "|" + d.txtPriority.Text() + "|" + d.txtVarEventBitNo.Text() + "|" +
                d.txtParameter2.Text() + "|" + d.txtVarStateBitNo.Text();
        UserInput::Click(d.cmdCancel);
    });
    // Empty and blank names disable OK; the third entry is read after real characters were typed.
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(typed, "Pump3a_b|12|9|-5|12");
}

// The Long parameter ends at 2147483647, so 3000000000 cannot be converted. The refusal comes from
// the grid when Return is pressed, the cell goes back to 12, and the dialog can still be closed
// with OK.
TEST_F(MMessageTest, AValueTheParameterCannotHoldIsShownAndTheOldValueStays) {
    std::string grid;
    Edit("Pump1Fault", 1031, [&](FMessage& d) {
        ToValues(d);
        ExpectOkBox();
        EnterValue(d, kPressure, "3000000000");
        grid = Grid(d);
        UserInput::Click(d.cmdOk);
    });
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].title, "FMessage: tdb");
    // The prompt is merely required not to be empty, so its wording is left open; the title names
    // the control whose event failed.
    EXPECT_FALSE(modal.Boxes()[0].prompt.empty());
    EXPECT_EQ(grid.substr(0, grid.find('|')), "Pressure=12");
    EXPECT_NE(Values().find("Pump1Fault:Pressure:0C00000000:0C00000000"), std::string::npos) << Values();
}

// A trigger makes each UPDATE of a message row fail, which stands for a write that breaks off
// while texts and free parameters are also due to change. All of it has to be undone together.
TEST_F(MMessageTest, AFailedCommitShows1018AndChangesNothing) {
    Exec("CREATE TRIGGER refuse BEFORE UPDATE ON TalaMessages BEGIN SELECT RAISE(ABORT, 'locked by another program'); END");
    // Read after the trigger is in place; the trigger itself is not part of the compared tables.
    const std::string before = Everything();
    Edit("Pump1Fault", 1033, [&](FMessage& d) {
        d.txtName.SetText("PumpOne");
        d.txtComment.SetText("lost");
        ToValues(d);
        EnterValue(d, kPressure, "77");
        EnterValue(d, kNote, "");
        ExpectOkBox();
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(Boxes(), "Zurückschreiben von Message-Dialog fehlgegangen|PNAlarmEditor|0\n");
    EXPECT_EQ(Everything(), before);
    EXPECT_EQ(Env().Alarme().TransactionLevel(), 0);
    // Compares the editor's connection with the stored state: equal results mean that no
    // half-finished value is still waiting there.
    EXPECT_EQ(ValuesSeenByTheEditor(), Values());
    // The name set is taken back along with the data: the new name was never stored and must not
    // be blocked.
    EXPECT_TRUE(IsNameFree("PumpOne", "Msg"));
    EXPECT_FALSE(IsNameFree("Pump1Fault", "Msg"));
    data::Recordset& rs = Env().rstabAlaMsg();
    // The view shows the old name again and has no edit pending, so the main window can go on
    // using it.
    EXPECT_EQ(core::CStr(rs.Fields("Name").Value()), "Pump1Fault");
    EXPECT_EQ(rs.EditMode(), data::adEditNone);
}

// Class 99 is in no list entry, so the combo box has no selection, which is index -1. OK then
// fails instead of storing some other class, and the typed comment is not saved either.
TEST_F(MMessageTest, AMessageWhoseClassIsGoneOpensWithoutAClassAndCannotBeWritten) {
    Exec("UPDATE TalaMessages SET ClassID = 99 WHERE Name = 'Pump1Fault'");
    const std::string before = Everything();
    int selected = 0;
    Edit("Pump1Fault", 1031, [&](FMessage& d) {
        selected = d.cmbClassID.ListIndex();
        d.txtComment.SetText("lost");
        ExpectOkBox();
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(Boxes(), "Zurückschreiben von Message-Dialog fehlgegangen|PNAlarmEditor|0\n");
    EXPECT_EQ(Everything(), before);
}

// The view is shared with the main window and can move while the dialog is open. OK has to return
// to the message it was opened for; otherwise "mine" would land on the last message of the group.
TEST_F(MMessageTest, TheWriteBackGoesToTheMessageTheDialogWasOpenedFor) {
    Edit("Pump1Fault", 1031, [&](FMessage& d) {
        Env().rstabAlaMsg().MoveLast();  // something moves the view while the dialog is open
        d.txtComment.SetText("mine");
        ToValues(d);
        GridInput::TypeIntoCell(d.tdb, kPressure, 1, "8");  // still being entered: OK takes it
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(Query("SELECT Name FROM TalaMessages WHERE Comment = 'mine'"), "Pump1Fault");
    // The view is left standing on the edited message, not where it had been moved to.
    EXPECT_EQ(core::CStr(Env().rstabAlaMsg().Fields("Name").Value()), "Pump1Fault");
    // The entry 8 appears as 08 in the first byte of the German value, while English still holds
    // 0C, which is 12. No Return was pressed, so OK itself ended the cell edit.
    EXPECT_NE(Values().find("Pump1Fault:Pressure:0800000000:0C00000000"), std::string::npos) << Values();
}

// The button is a property of the column, not of a row, so the dialog has to switch it whenever
// another row becomes current.
TEST_F(MMessageTest, TheCellButtonBelongsToFileAndPictureRowsAndSpaceOpensTheFileDialog) {
    {
        // The stream is a temporary and is closed at the end of the statement, so the content is
        // on disk before the dialog reads the file.
        std::ofstream(File("manual.pdf")) << "PDF2";
    }
    std::vector<bool> buttons;
    std::string grid;
    Edit("Pump1Fault", 1031, [&](FMessage& d) {
        ToValues(d);
        for (long row = 0; row < d.tdb.RowCount(); ++row) {
            GridInput::ClickCell(d.tdb, row, 1);
            // Read directly after the click, because it describes the current row alone.
            buttons.push_back(d.tdb.Columns(1).HasCellButton());
        }
        GridInput::ClickCell(d.tdb, kNote, 1);
        UserInput::Type(d.tdb, " ");  // an ordinary edit in a Text row
        EXPECT_TRUE(d.tdb.EditActive());
        // Escape discards the blank, so the Note value is not changed by this check.
        UserInput::PressKey(d.tdb, forms::vbKeyEscape);
        GridInput::ClickCell(d.tdb, kManual, 1);
        ExpectFileDialog(File("manual.pdf"));
        UserInput::Type(d.tdb, " ");
        // In a File row the blank is used up as the command to open the dialog and must not start
        // a text edit as well.
        EXPECT_FALSE(d.tdb.EditActive());
        grid = Grid(d);
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(buttons, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_NE(grid.find("Manual=(Datei)"), std::string::npos) << grid;
    // The file's content is stored, not its path: the letters PDF2 are 50 44 46 32 in hex.
    EXPECT_NE(Values().find("Pump1Fault:Manual:50444632:"), std::string::npos) << Values();
}

// Covers a chooser that is confirmed, one that is cancelled and the text editor, and finally
// checks that OK stores the edited text.
TEST_F(MMessageTest, TheBrowseButtonsUseTheStudiosVariableChooserAndTextEditor) {
    std::string shown;
    Edit("Pump1Fault", 1031, [&](FMessage& d) {
        modal.ExpectForm("FStudioVariableChooser", [](forms::Form& f) {
            auto& chooser = dynamic_cast<studio::VariableChooserForm&>(f);
            EXPECT_EQ(chooser.ListText(), "Pump1.Fault|Pump1.Running|Valve1.Open");  // bit variables only
            UserInput::Choose(chooser.lstVariables, "Pump1.Running");
            UserInput::Click(chooser.cmdOk);
        });
        UserInput::Click(d.cmdBrowse(0));
        modal.ExpectForm("FStudioVariableChooser", [](forms::Form& f) {
            UserInput::Click(dynamic_cast<studio::VariableChooserForm&>(f).cmdCancel);
        });
        d.txtVarEvent.SetFocus();
        UserInput::Choose(d.tabMessage, 1);
        // Gives the box a text of its own, so it can be seen that cancelling the chooser does not
        // empty it.
        d.txtVarAck.SetText("Keep");
        UserInput::Click(d.cmdBrowse(2));
        UserInput::Choose(d.tabMessage, 0);
        modal.ExpectForm("FStudioIndexText", [](forms::Form& f) {
            auto& editor = dynamic_cast<studio::IndexTextForm&>(f);
            EXPECT_EQ(editor.txtText.Text(), "Pumpe 1 Störung");
            editor.txtText.SetText("Pumpe @1 Störung");
            editor.txtParamNames.SetText("Nr");
            UserInput::Click(editor.cmdOk);
        });
        UserInput::Click(d.cmdBrowseText);
        // Taken before OK. It shows that the editor's text and its parameter names both came back
        // and that the focus is in the text box again.
        shown = d.txtVarEvent.Text() + "|" + d.txtVarAck.Text() + "|" + d.txtTextID.Text() + "|" +
                core::CStr(d.TextParamNames) + "|" + (d.ActiveControl() ? d.ActiveControl()->Name() : "");
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(shown, "Pump1.Running|Keep|Pumpe @1 Störung|Nr|txtTextID");
    // The parameter name is stored once for the row, the new text in German only.
    EXPECT_EQ(Text("Pump1Fault"), "IdxPump1Fault:Nr:Pumpe @1 Störung:Pump 1 fault");
}

// An error in a browse button is caught in its own event handler: it leads to a box and does not
// close the dialog.
TEST_F(MMessageTest, AChooserThatCannotOpenIsShownAndTheDialogKeepsItsEntries) {
    std::string kept;
    Edit("Pump1Fault", 1031, [&](FMessage& d) {
        // Cleared after the dialog has opened, so the opening works and the chooser is the first
        // to need the project.
        studio::StudioSession::SetProjectDatabase("");  // the studio has no project open
        d.txtVarEvent.SetText("typed");
        d.txtComment.SetText("kept");
        ExpectOkBox();
        UserInput::Click(d.cmdBrowse(0));
        kept = d.txtVarEvent.Text() + "|" + d.txtComment.Text() + "|" + (d.Visible() ? "open" : "closed");
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(kept, "typed|kept|open");
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].title, "FMessage: cmdBrowse_Click");
    // The entries survive the error on screen, and OK can still write them.
    EXPECT_EQ(Query("SELECT VarEvent, Comment FROM TalaMessages WHERE Name = 'Pump1Fault'"), "typed:kept");
}

// Ctrl+Tab has to work from inside a text box, where the key first reaches the box and not the tab
// control. page starts at -1, which no page has, so a script that never ran would be noticed.
TEST_F(MMessageTest, CtrlTabMovesFromTheNameToTheNextPage) {
    int page = -1;
    Edit("Pump1Fault", 1031, [&](FMessage& d) {
        UserInput::PressKey(d.txtName, forms::vbKeyTab, forms::vbCtrlMask);
        page = d.tabMessage.Tab();
        UserInput::Click(d.cmdCancel);
    });
    EXPECT_EQ(page, 1);
}

// Removes the values before the channels they refer to, and does both before Edit, which reads the
// channels on first use.
TEST_F(MMessageTest, WithoutFreeParametersThePageIsEmptyAndOkWritesNoValue) {
    Exec("DELETE FROM TalaMessageOutput");
    Exec("DELETE FROM TalaMessageChannels");
    long rows = -1;
    Edit("Pump1Fault", 1031, [&](FMessage& d) {
        rows = d.tdb.RowCount();
        // With no channels there is no array to walk through, so OK must cope with an empty
        // ChannelValues.
        EXPECT_TRUE(d.ChannelValues.IsEmpty());
        d.txtComment.SetText("no values");
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(Values(), "");
    EXPECT_EQ(Query("SELECT Comment FROM TalaMessages WHERE Name = 'Pump1Fault'"), "no values");
}

// Cancel, Escape and closing the window are three separate paths out, and each has to discard the
// fields, the changed value and the deleted one.
TEST_F(MMessageTest, LeavingWithoutOkWritesNothingOfWhatWasChanged) {
    const std::string before = Everything();
    // All three run in one test on the same channels object, so an edit remembered from one pass
    // would also be noticed in the next.
    const std::function<void(FMessage&)> leave[] = {
        [](FMessage& d) { UserInput::Click(d.cmdCancel); },
        [](FMessage& d) { UserInput::PressKey(d, forms::vbKeyEscape); },
        [](FMessage& d) { UserInput::CloseWindow(d); },
    };
    for (const auto& how : leave) {
        Edit("Pump1Fault", 1031, [&](FMessage& d) {
            d.txtName.SetText("Changed");
            d.txtComment.SetText("changed");
            ToValues(d);
            EnterValue(d, kPressure, "5");
            EnterValue(d, kNote, "");
            how(d);
        });
    }
    EXPECT_EQ(Everything(), before);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(IsNameFree("Changed", "Msg"));
}

// The renamed table makes loading the classes fail. The name is filled before that, the grid after
// it, so the name is shown while the grid has no rows. Other than the group dialog, this one still
// opens.
TEST_F(MMessageTest, AFailedFillShows1017AndStillOpensTheDialogWithoutValues) {
    Exec("ALTER TABLE TalaMessageClasses RENAME TO TalaMessageClassesGone");
    const std::string before = Everything();
    std::string shown;
    long rows = -1;
    bool classEnabled = true;
    // Queued before Edit because the box comes up during the fill, before the script gets to run.
    ExpectOkBox();
    Edit("Pump1Fault", 1031, [&](FMessage& d) {
        shown = d.txtName.Text() + "|" + d.cmbClassID.Describe();
        rows = d.tdb.RowCount();
        classEnabled = d.cmbClassID.Enabled();
        UserInput::Click(d.cmdOk);  // its own name is taken by nobody else; the class is not written
    });
    EXPECT_EQ(shown, "Pump1Fault|");
    EXPECT_EQ(rows, 0);
    // A combo box that could not be filled is disabled, which also marks it as not to be written.
    EXPECT_FALSE(classEnabled);
    EXPECT_EQ(Boxes(), "Initialisierung Message-Dialog fehlgegangen|PNAlarmEditor|0\n");
    EXPECT_EQ(Everything(), before);
}

// The fill goes through the fields in order and breaks off at the priority, which is no number.
// What comes later is disabled and left out on OK, since writing the empty controls would erase
// good data.
TEST_F(MMessageTest, AFillStoppedByAForeignValueWritesBackOnlyWhatItFilled) {
    // Another program stored the priority as a word: the fill stops there.
    Exec("UPDATE TalaMessages SET Priority = 'high', VarState = 'S', VarStateBitNo = 2, Parameter1 = 'free', "
         "Enabled = -1, Comment = 'note' WHERE Name = 'Pump1Fault'");
    // Read after the preparing UPDATE, so it holds the word in the priority column.
    const std::string before = Message("Pump1Fault");
    std::string enabled;
    ExpectOkBox();
    Edit("Pump1Fault", 1031, [&](FMessage& d) {
        // What the fill reached can be edited; what it did not reach cannot be typed into in vain.
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 &d.txtName, &d.txtVarEvent, &d.txtPriority, &d.txtComment, &d.txtVarState, &d.chkEnabled})
            enabled += std::string(c->Enabled() ? "1" : "0");
        Retype(d.txtName, "PumpOne");
        UserInput::Type(d.txtVarEvent, "Pump1.Fault");
        UserInput::Click(d.cmdOk);
    });
    // Name and event variable were filled before the stop; priority, comment, state variable and
    // the Enabled switch were not.
    EXPECT_EQ(enabled, "110000");
    EXPECT_EQ(Boxes(), "Initialisierung Message-Dialog fehlgegangen|PNAlarmEditor|0\n");
    // The message stays switched on and keeps every field the fill never reached.
    EXPECT_EQ(Message("PumpOne"), "PumpOne:1:Pump1.Fault:0:high:False:S:2:NULL:0:0:free:True:note");
    // Set beside the line above, it differs in the name and the event variable alone. "high", the
    // comment and Enabled are as the other program left them.
    EXPECT_EQ(before, "Pump1Fault:1:NULL:0:high:False:S:2:NULL:0:0:free:True:note");
}

// The stored empty text is a single zero character, printed here as \0. It is shown as an empty
// box, and OK turns it back into the same character and not into NULL.
TEST_F(MMessageTest, AStoredEmptyTextShowsEmptyAndStaysAsItWas) {
    Exec("UPDATE TidxTexts SET L1031 = char(0) WHERE Name = 'IdxPump1Fault'");
    const std::string before = Text("Pump1Fault");
    std::string shown;
    Edit("Pump1Fault", 1031, [&](FMessage& d) {
        shown = d.txtTextID.Text();
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(shown, "");
    EXPECT_EQ(Text("Pump1Fault"), before);
    EXPECT_EQ(before, std::string("IdxPump1Fault:NULL:\\0:Pump 1 fault"));
    EXPECT_TRUE(Boxes().empty());
}

// The dialog holds values read when it opened, and some of them are out of date by the time OK is
// clicked. Writing all of them would undo the other editor's work, so just the changed ones may go
// out.
TEST_F(MMessageTest, OkWritesOnlyTheFreeParametersThePersonChanged) {
    std::string seen;
    Edit("Pump1Fault", 1031, [&](FMessage& d) {
        // Meanwhile the other editor changes the factor and the note of this message.
        Exec("UPDATE TalaMessageOutput SET L1031 = X'000000000000104000' WHERE ChannelID = 2 AND ParentID = "
             "(SELECT ID FROM TalaMessages WHERE Name = 'Pump1Fault')");
        Exec("DELETE FROM TalaMessageOutput WHERE ChannelID = 3 AND ParentID = "
             "(SELECT ID FROM TalaMessages WHERE Name = 'Pump1Fault')");
        ToValues(d);
        EnterValue(d, kPressure, "13");
        UserInput::Click(d.cmdOk);
    });
    EXPECT_TRUE(Boxes().empty());
    // Pressure has the new 13, hex 0D. Factor keeps the other editor's bytes, and Note is missing
    // because its deletion was not reversed.
    EXPECT_EQ(Query("SELECT c.Description, hex(o.L1031) FROM TalaMessageOutput o, TalaMessages m, TalaMessageChannels c "
                    "WHERE m.ID = o.ParentID AND c.ID = o.ChannelID AND m.Name = 'Pump1Fault' ORDER BY c.ID"),
              "Pressure:0D00000000,Factor:000000000000104000");
}

// This time the same parameter was changed on both sides. The dialog still expects 12, finds 7 and
// has to refuse, for otherwise the 7 would be lost without notice.
TEST_F(MMessageTest, AFreeParameterTheOtherEditorChangedMeanwhileIsAConflictAndNothingIsWritten) {
    const std::string before = Message("Pump1Fault");
    Edit("Pump1Fault", 1031, [&](FMessage& d) {
        ExpectOkBox();
        Exec("UPDATE TalaMessageOutput SET L1031 = X'0700000000' WHERE ChannelID = 1 AND ParentID = "
             "(SELECT ID FROM TalaMessages WHERE Name = 'Pump1Fault')");
        UserInput::Type(d.txtComment, "checked");
        ToValues(d);
        EnterValue(d, kPressure, "13");
        UserInput::Click(d.cmdOk);
    });
    const std::string boxes = Boxes();
    // rfind with position 0 tests whether the text starts with the message; more may follow. The
    // literal is split after \xBC because the c that comes next is itself a hex digit and would be
    // read as part of the escape.
    EXPECT_EQ(boxes.rfind("Zur\xC3\xBC""ckschreiben von Message-Dialog fehlgegangen", 0), 0u) << boxes;
    // The box names the parameter in conflict, so the user knows which value to look at again.
    EXPECT_NE(boxes.find("Pressure"), std::string::npos) << boxes;
    EXPECT_EQ(Query("SELECT hex(o.L1031) FROM TalaMessageOutput o, TalaMessages m WHERE m.ID = o.ParentID AND "
                    "m.Name = 'Pump1Fault' AND o.ChannelID = 1"),
              "0700000000");
    // The comment would have been accepted by itself, but it belongs to the same write and is
    // rolled back with the rest.
    EXPECT_EQ(Message("Pump1Fault"), before);
    EXPECT_EQ(Env().Alarme().TransactionLevel(), 0);
}

// Escape in the chooser must not count as choosing an empty picture. The cell stays at "(Leer)",
// and the OK that follows creates no output row for Symbol.
TEST_F(MMessageTest, ThePictureChooserCancelledKeepsTheValue) {
    std::string grid;
    Edit("Pump1Fault", 1031, [&](FMessage& d) {
        ToValues(d);
        modal.ExpectForm("FChannelPicture", [](forms::Form& f) { UserInput::PressKey(f, forms::vbKeyEscape); });
        GridInput::ClickCell(d.tdb, kSymbol, 1);  // the button shows on the rows that have one
        GridInput::ClickCellButton(d.tdb, kSymbol, 1);
        grid = Grid(d);
        UserInput::Click(d.cmdOk);
    });
    EXPECT_NE(grid.find("Symbol=(Leer)"), std::string::npos) << grid;
    EXPECT_EQ(Values().find("Symbol"), std::string::npos) << Values();
}

// The studio language is set before the dialog opens, since the captions are read inside the open
// dialog. Reset empties the list of opened topics, so the later count holds those of this test
// alone.
TEST_F(MMessageTest, HelpOpensTheTopicOfTheFocusedControlAndCaptionsFollowTheStudioLanguage) {
    help::Help::Reset();
    SetLanguage(1033);
    std::string captions;
    Edit("Pump1Fault", 1033, [&](FMessage& d) {
        captions = d.Caption() + "|" + d.tabMessage.TabCaption(0) + "|" + d.tabMessage.TabCaption(1) + "|" +
                   d.tabMessage.TabCaption(2) + "|" + d.lblVarAck.Caption() + "|" + d.cmdCancel.Caption();
        UserInput::PressKey(d.txtPriority, forms::vbKeyF1);
        // The Help button opens a topic of its own, not that of the priority box used just before.
        UserInput::Click(d.cmdHelp);
        UserInput::Choose(d.tabMessage, 1);
        UserInput::PressKey(d.txtVarAck, forms::vbKeyF1);
        UserInput::Click(d.cmdCancel);
    });
    EXPECT_EQ(captions, "Message|Standard |Extended |Free Parameters|&Acknowledge variable|Cancel");
    std::vector<long> contexts;
    for (const auto& t : help::Help::Open()) contexts.push_back(t.context);
    // One topic per request, in the order of the script: F1 in the priority box, the Help button,
    // F1 in the acknowledge variable.
    EXPECT_EQ(contexts, (std::vector<long>{20049, 20028, 20052}));
}

}  // namespace
}  // namespace pnalarm::testing
