/*
 * Drives the group dialog through EditMessageGroup with scripted input, then compares the
 * database, the name set "Grp", the message boxes and the recordsets with what is expected. Edit
 * queues a script for the next modal form; the script runs while the dialog is open, and what it
 * stores in captured variables is checked after Edit returns. Choosers, file dialogs and boxes are
 * queued before the click that raises them. A group's runtime name is kept in TidxTexts, one
 * column per language, so the write tests look at that table as well as at TalaGroups.
 */
#include "dialogs/MGroup.h"

#include "DriverFixture.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDBPictures.h"
#include "alarmdata/MDblName.h"
#include "core/Convert.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "dialogs/FGroup.h"
#include "dialogs/SharedVariableBrowser.h"
#include "forms/Keys.h"
#include "forms/UserInput.h"
#include "foundation/MWindow.h"
#include "studio/services/IndexTextForm.h"
#include "studio/services/StudioSession.h"
#include "studio/services/VariableChooserForm.h"

namespace pnalarm::testing {
namespace {

using forms::UserInput;

// Pumps (2) has the runtime names "Pumpen" (1031) and "Pumps" (1033) in text 14; its only sibling
// set is itself. Plant (1) and Valves (4) are siblings.
class MGroupTest : public DriverFixture {
protected:
    // The project has to be set before a browse button is clicked, because the variable chooser
    // lists that project's variables. The set "Grp" starts with the group's own name alone, so
    // "Pumps" is taken while "Drives" is free.
    MGroupTest() {
        studio::StudioSession::SetProjectDatabase(File("Plant.pns"));
        InitNameList({core::Variant("Pumps")}, "Grp");
    }
    // The shared browser is released first and the project path cleared after it, so the browser
    // does not outlast the project it was opened on.
    ~MGroupTest() override {
        ReleaseSharedVariableBrowser();
        studio::StudioSession::SetProjectDatabase("");
    }

    // Returns the editor's own group recordset, standing on the row with this ID. Find searches
    // from the current row, so the move to the first row is needed when an earlier call left the
    // recordset further down. A missing ID is recorded as a failure but does not end the test.
    data::Recordset& Groups(long id) {
        data::Recordset& rs = Env().rsALAGrp();
        OpenAndMoveFirst(rs);
        rs.Find("ID=" + std::to_string(id));
        EXPECT_FALSE(rs.EOF());
        return rs;
    }
    // The form is queued before the call because EditMessageGroup does not return until the dialog
    // is closed. The script must therefore close it with OK, Cancel or the like. The cast is to a
    // reference, so a form of another type throws instead of handing the script a null pointer.
    void Edit(long id, long lcid, std::function<void(FGroup&)> script) {
        modal.ExpectForm("FGroup", [script](forms::Form& f) { script(dynamic_cast<FGroup&>(f)); });
        EditMessageGroup(Groups(id), lcid, owner.get());
    }
    // Columns come back joined by colons, and NULL is printed as the word NULL. Two colons with
    // nothing between them therefore mean an empty string, which the tests tell apart from NULL.
    std::string GroupRow(long id) {
        return Query("SELECT Name, TextID, Comment, Enabled, HelpID, VarDisabled, VarDisabledBitNo, VarState, "
                     "VarStateBitNo, VarAck, VarAckBitNo, VarPriority FROM TalaGroups WHERE ID = " + std::to_string(id));
    }
    // Shows both language columns, so a test can see that the edited language changed and the
    // other one did not.
    std::string Text(long id) {
        return Query("SELECT Name, ParamNames, L1031, L1033 FROM TidxTexts WHERE ID = " + std::to_string(id));
    }
    // The next modal form is the variable chooser: it notes what it offers and takes entry (or cancels for "").
    void ExpectChooser(const std::string& entry, std::string* offered = nullptr) {
        // The entry is captured by value because the lambda runs later, when the browse button is
        // clicked. offered is a plain pointer, so the string it points to must live until then.
        // The list is read before anything is chosen or cancelled.
        modal.ExpectForm("FStudioVariableChooser", [entry, offered](forms::Form& f) {
            auto& c = dynamic_cast<studio::VariableChooserForm&>(f);
            if (offered) *offered = c.ListText();
            if (entry.empty()) {
                UserInput::Click(c.cmdCancel);
            } else {
                UserInput::Choose(c.lstVariables, entry);
                UserInput::Click(c.cmdOk);
            }
        });
    }
    // Flattens the dialog into one line for a single comparison. A Null in RuntimeNameParamNames
    // is written as "Null", so it cannot be mistaken for an empty parameter list.
    static std::string Shown(const FGroup& d) {
        return d.txtName.Text() + "|" + d.txtRuntimeName.Text() + "|" +
               (d.RuntimeNameParamNames.IsNull() ? "Null" : core::CStr(d.RuntimeNameParamNames)) + "|" +
               d.txtComment.Text() + "|" + (d.imgIcon.Picture()->IsEmpty() ? "-" : "icon") + "|" +
               d.txtVarEnabled.Text() + ":" + d.txtVarEnabledBitNo.Text() + "|" + d.txtVarStatus.Text() + ":" +
               d.txtVarStatusBitNo.Text() + "|" + d.txtVarAck.Text() + ":" + d.txtVarAckBitNo.Text() + "|" +
               d.txtVarPriority.Text() + "|" + d.txtHelpID.Text() + "|" + std::to_string(d.chkEnabled.Value()) + "|" +
               std::to_string(d.LCID);
    }
};

// Each control gets a value of its own here, so a field filled from the wrong column would show up
// in the expected line.
TEST_F(MGroupTest, FillShowsTheRowAndItsRuntimeName) {
    Exec("UPDATE TalaGroups SET Comment = 'Feed', Enabled = 0, HelpID = 20, VarDisabled = 'Pump1.Running', "
         "VarDisabledBitNo = 3, VarState = 'Pump1.Fault', VarAck = 'Valve1.Open', VarAckBitNo = 15, "
         "VarPriority = 'Plant.Priority' WHERE ID = 2");
    Exec("UPDATE TidxTexts SET ParamNames = 'P1;P2' WHERE ID = 14");
    // The picture goes in through the recordset, not through SQL, and Update stores it before the
    // snapshot is taken. The snapshot therefore already holds the icon, and a difference later on
    // can come only from the dialog.
    data::Recordset& rs = Groups(2);
    data::Field icon = rs.Fields("Icon");
    SavePictureToField(icon, Grp());
    rs.Update();
    const std::string before = Snapshot();
    std::string shown;
    bool paused = false, owned = false, okEnabled = false;
    Edit(2, 1033, [&](FGroup& d) {
        shown = Shown(d);
        paused = ActivationPaused();
        owned = d.Owner() == owner.get();
        okEnabled = d.cmdOk.Enabled();
        EXPECT_TRUE(d.imgIcon.Picture()->SameImage(*Grp()));
        EXPECT_EQ(d.txtName.SelLength(), 5);  // the whole name is selected
        UserInput::Click(d.cmdCancel);
    });
    // VarStateBitNo is not part of the UPDATE above and shows as 0 behind "Pump1.Fault". Enabled =
    // 0 gives the unchecked 0 next to last, and 1033 is the language passed to Edit.
    EXPECT_EQ(shown, "Pumps|Pumps|P1;P2|Feed|icon|Pump1.Running:3|Pump1.Fault:0|Valve1.Open:15|Plant.Priority|20|0|1033");
    EXPECT_TRUE(paused);
    EXPECT_TRUE(owned);
    EXPECT_TRUE(okEnabled);
    // Activation is held back just while the dialog is open; a cancelled dialog has to release it
    // too.
    EXPECT_FALSE(ActivationPaused());
    EXPECT_EQ(Snapshot(), before);  // Cancel writes nothing
    EXPECT_EQ(modal.Boxes().size(), 0u);
}

// Takes one pass over both pages and finishes with OK, covering the link between the two names,
// the key filters, the choosers and the write to both tables.
TEST_F(MGroupTest, OkWritesTheGroupRowAndItsRuntimeNameInTheEditedLanguage) {
    std::string bits, prio;
    Edit(2, 1033, [&](FGroup& d) {
        UserInput::Type(d.txtName, "Drives");  // replaces the selected name; the runtime name follows
        EXPECT_EQ(d.txtRuntimeName.Text(), "Drives");
        UserInput::Type(d.txtComment, "Feed pumps");
        // The letters are dropped as they are typed, so 12 ends up in HelpID.
        UserInput::Type(d.txtHelpID, "12abc");
        UserInput::Click(d.chkEnabled);
        ExpectFileDialog(File("Grp.bmp"));
        UserInput::Click(d.cmdBrowseIcon);
        UserInput::Choose(d.tabGroup, 1);
        // The chooser's list depends on the button: the bit boxes are offered three variables and
        // the priority box just "Plant.Priority".
        ExpectChooser("Pump1.Fault", &bits);
        UserInput::Click(d.cmdBrowseVar(1));
        // After a choice the focus goes to the box that was filled, not back to the button.
        EXPECT_EQ(d.ActiveControl(), &d.txtVarStatus);
        ExpectChooser("Plant.Priority", &prio);
        UserInput::Click(d.cmdBrowsePrio);
        ExpectChooser("");  // cancelled: the box keeps its text
        UserInput::Click(d.cmdBrowseVar(2));
        // Emptied first, because Type inserts at the caret and would otherwise mix with the number
        // already shown.
        d.txtVarStatusBitNo.SetText("");
        UserInput::Type(d.txtVarStatusBitNo, "1x2");  // digits only
        d.txtVarAckBitNo.SetText("");
        UserInput::Type(d.txtVarAckBitNo, "345");  // two at most
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(bits, "Pump1.Fault|Pump1.Running|Valve1.Open");
    EXPECT_EQ(prio, "Plant.Priority");
    // Read against GroupRow: VarDisabled was never touched and is stored as an empty string with
    // bit 0, "1x2" became 12, the cancelled chooser left VarAck empty, and "345" was cut to 34.
    // TextID stays 14, so the runtime name was changed in its existing row.
    EXPECT_EQ(GroupRow(2), "Drives:14:Feed pumps:False:12::0:Pump1.Fault:12::34:Plant.Priority");
    EXPECT_EQ(Text(14), "grpPumps:NULL:Pumpen:Drives");  // the text's own name is the group command's
    data::Recordset& rs = Groups(2);
    EXPECT_TRUE(LoadPictureFromField(rs.Fields("Icon"))->SameImage(*Grp()));
    // OK also swaps the names in the set: the old one is free again and the new one is taken.
    // "drives" counts as taken as well, since the set ignores case.
    EXPECT_TRUE(IsNameFree("Pumps", "Grp"));
    EXPECT_FALSE(IsNameFree("drives", "Grp"));
    // A level of 0 shows that the transaction around the two writes was ended.
    EXPECT_EQ(Env().Alarme().TransactionLevel(), 0);
}

// The link depends on the texts being equal at the time of a keystroke, not on which language is
// edited. In the 1033 case both boxes read "Pumps", so X gives "PumpsX" in both; in 1031 the box
// reads "Pumpen" and is left alone.
TEST_F(MGroupTest, RuntimeNameFollowsTheNameOnlyWhileBothAreEqual) {
    const struct {
        long lcid;
        const char* handEdit;  // typed into the runtime name first, or nullptr
        const char* runtimeAfter;
    } cases[] = {
        {1033, nullptr, "PumpsX"},  // "Pumps" = name: follows keystroke by keystroke
        {1031, nullptr, "Pumpen"},  // differs from the name: stays
        {1033, "Y", "YPumps"},      // edited by hand: no longer follows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lcid);
        InitNameList({core::Variant("Pumps")}, "Grp");
        std::vector<std::string> steps;
        Edit(2, c.lcid, [&](FGroup& d) {
            // The caret stands at the start of this box with nothing selected, so Y yields
            // "YPumps". The two names now differ, which ends the link before the name is typed
            // into.
            if (c.handEdit) UserInput::Type(d.txtRuntimeName, c.handEdit);
            // Puts the caret behind "Pumps" and drops the initial selection. Without this, X would
            // replace the whole name instead of being added to it.
            d.txtName.SetSelStart(5);
            for (const char* key : {"X"}) {
                UserInput::Type(d.txtName, key);
                steps.push_back(d.txtRuntimeName.Text());
            }
            UserInput::Click(d.cmdCancel);
        });
        EXPECT_EQ(steps.back(), c.runtimeAfter);
    }
}

// The name is selected when the dialog opens, so one Delete empties the box. Three blanks are
// refused like an empty name, which means the check looks at the trimmed text.
TEST_F(MGroupTest, EmptyOrBlankNameDisablesOk) {
    Edit(2, 1031, [&](FGroup& d) {
        UserInput::PressKey(d.txtName, forms::vbKeyDelete);
        EXPECT_FALSE(d.cmdOk.Enabled());
        UserInput::Type(d.txtName, "A");
        EXPECT_TRUE(d.cmdOk.Enabled());
        d.txtName.SetText("   ");
        EXPECT_FALSE(d.cmdOk.Enabled());
        UserInput::Click(d.cmdCancel);
    });
}

// A missing text and an empty one are different in the table. NULL is shown as an empty box, and
// OK stores the empty text, printed here as \0, in the edited language; the German column keeps
// "Pumpen".
TEST_F(MGroupTest, EmptyRuntimeNameIsStoredAsTheEmptyText) {
    Exec("UPDATE TidxTexts SET L1033 = NULL WHERE ID = 14");
    std::string shown;
    Edit(2, 1033, [&](FGroup& d) {
        shown = d.txtRuntimeName.Text();
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(shown, "");
    EXPECT_EQ(Text(14), "grpPumps:NULL:Pumpen:\\0");
}

// A group may have no text row to write to. With TextID NULL that passes silently, while an ID
// that leads nowhere is reported in a box; in both cases the dialog still opens and OK saves the
// other fields.
TEST_F(MGroupTest, GroupWithoutRuntimeNameTextStoresNoRuntimeName) {
    const struct {
        const char* textId;
        const char* box;  // expected box, nullptr for none
    } cases[] = {{"NULL", nullptr}, {"9999", "Das Feld 'TextID' der Gruppe zeigt auf einen nicht existenten Indextext"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.textId);
        Exec(std::string("UPDATE TalaGroups SET TextID = ") + c.textId + " WHERE ID = 2");
        // The row was changed behind the open recordset. Closing it makes the next Groups call
        // read the new TextID.
        CloseRecordset(Env().rsALAGrp(), false);
        const std::string texts = Query("SELECT * FROM TidxTexts ORDER BY ID");
        // Boxes add up over the passes, so each pass compares with the count from before it.
        const std::size_t boxes = modal.Boxes().size();
        if (c.box) ExpectOkBox();
        std::string runtime = "?";
        Edit(2, 1033, [&](FGroup& d) {
            runtime = d.txtRuntimeName.Text();
            UserInput::Type(d.txtComment, "C");
            UserInput::Click(d.cmdOk);
        });
        EXPECT_EQ(runtime, "");
        ASSERT_EQ(modal.Boxes().size(), boxes + (c.box ? 1 : 0));
        if (c.box) {
            EXPECT_EQ(modal.Boxes().back().prompt, c.box);
        }
        // No text row may be created or changed, and the group keeps its TextID, even the 9999
        // that leads nowhere.
        EXPECT_EQ(Query("SELECT * FROM TidxTexts ORDER BY ID"), texts);
        EXPECT_EQ(Query("SELECT Comment, TextID FROM TalaGroups WHERE ID = 2"), std::string("C") + ":" + c.textId);
        // Empties the comment again, so the next pass also types its C into an empty box.
        Exec("UPDATE TalaGroups SET Comment = NULL WHERE ID = 2");
    }
}

// Opens the text editor twice. Cancel must leave the box at "Pumpen", while OK hands back both the
// text and the parameter names, and the dialog's own OK then stores them.
TEST_F(MGroupTest, IndexTextEditorEditsTheRuntimeNameAndItsParameters) {
    Exec("UPDATE TidxTexts SET ParamNames = 'P1' WHERE ID = 14");
    std::string seen;
    Edit(2, 1031, [&](FGroup& d) {
        modal.ExpectForm("FStudioIndexText", [&](forms::Form& f) {
            auto& t = dynamic_cast<studio::IndexTextForm&>(f);
            seen = t.txtText.Text() + "|" + t.txtParamNames.Text();
            UserInput::Click(t.cmdCancel);
        });
        UserInput::Click(d.cmdEditText);
        EXPECT_EQ(d.txtRuntimeName.Text(), "Pumpen");
        modal.ExpectForm("FStudioIndexText", [&](forms::Form& f) {
            auto& t = dynamic_cast<studio::IndexTextForm&>(f);
            t.txtText.SetText("");
            UserInput::Type(t.txtText, "Pumpe %1");
            t.txtParamNames.SetText("");
            UserInput::Type(t.txtParamNames, "Nr");
            UserInput::Click(t.cmdOk);
        });
        UserInput::Click(d.cmdEditText);
        EXPECT_EQ(d.txtRuntimeName.Text(), "Pumpe %1");
        EXPECT_EQ(d.ActiveControl(), &d.txtRuntimeName);
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(seen, "Pumpen|P1");
    // Parameter names belong to the whole text row, but the text itself changes in column 1031
    // alone.
    EXPECT_EQ(Text(14), "grpPumps:Nr:Pumpe %1:Pumps");
}

// "VALVES" collides with "Valves" because names are compared without regard to case. The refusal
// keeps the dialog open with the focus in the name box, so another name can be typed.
TEST_F(MGroupTest, SiblingNameIsRefusedAlsoOnTheSecondTry) {
    InitNameList({core::Variant("Plant"), core::Variant("Valves")}, "Grp");
    const std::string before = Snapshot();
    Edit(1, 1031, [&](FGroup& d) {
        UserInput::Type(d.txtName, "VALVES");
        ExpectOkBox();
        UserInput::Click(d.cmdOk);
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(d.ActiveControl(), &d.txtName);
        // A chooser over the dialog activates it again: the refused name is still no name of its own.
        ExpectFileDialog("");
        UserInput::Click(d.cmdBrowseIcon);
        ExpectOkBox();
        UserInput::Click(d.cmdOk);
        EXPECT_TRUE(d.Visible());
        UserInput::Click(d.cmdCancel);
    });
    EXPECT_EQ(Boxes(), "Doppelter Name|PNAlarmEditor|0\nDoppelter Name|PNAlarmEditor|0\n");
    EXPECT_EQ(Snapshot(), before);
    // Cancel puts the group's own name back: "Plant" is taken again, and the refused attempts have
    // not left the set in a state where unrelated names are blocked.
    EXPECT_TRUE(IsNameFree("Other", "Grp"));
    EXPECT_FALSE(IsNameFree("Plant", "Grp"));
    // Its own name, unchanged, is accepted.
    Edit(1, 1031, [&](FGroup& d) { UserInput::Click(d.cmdOk); });
    EXPECT_EQ(GroupRow(1).substr(0, 6), "Plant:");
}

// Calls EditMessageGroup directly because Edit would queue a form that never appears. What is
// queued is the one box that reports the failed fill.
TEST_F(MGroupTest, FillThatFailsShowsTheMessageAndNoDialog) {
    Exec("UPDATE TalaGroups SET Icon = 5 WHERE ID = 2");  // a number where a picture belongs
    const std::string before = Snapshot();
    ExpectOkBox();
    EditMessageGroup(Groups(2), 1031, owner.get());
    EXPECT_EQ(Boxes(), "Initialisierung Gruppen-Dialog fehlgegangen|PNAlarmEditor|0\n");
    EXPECT_EQ(Snapshot(), before);
}

// Both cases change the data after the dialog has been filled, so OK meets rows that are no longer
// as it read them. The write must then fail as a whole: group row, text row, recordsets and name
// set stay at the old state.
TEST_F(MGroupTest, FailedWriteBackChangesNothingAndShowsTheMessage) {
    const struct {
        const char* what;
        const char* otherProgram;
    } cases[] = {
        {"the runtime-name text deleted", "DELETE FROM TidxTexts WHERE ID = 14"},
        {"the group row changed", "UPDATE TalaGroups SET Comment = 'theirs' WHERE ID = 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InitNameList({core::Variant("Pumps")}, "Grp");
        CloseRecordset(Env().rsALAGrp(), false);
        const std::size_t boxes = modal.Boxes().size();
        std::shared_ptr<FGroup> dialog;
        std::string before;
        Edit(2, 1033, [&](FGroup& d) {
            // Keeps the form object alive beyond the call, so the test can still ask afterwards
            // whether it was unloaded.
            dialog = std::dynamic_pointer_cast<FGroup>(d.shared_from_this());
            UserInput::Type(d.txtName, "Drives");
            UserInput::Type(d.txtComment, "mine");
            Exec(c.otherProgram);
            // Taken after the foreign change, so the comparison measures what the dialog itself
            // wrote.
            before = Snapshot();
            ExpectOkBox();
            UserInput::Click(d.cmdOk);
        });
        ASSERT_EQ(modal.Boxes().size(), boxes + 1);
        EXPECT_EQ(modal.Boxes().back().prompt, "Zurückschreiben von Gruppen-Dialog fehlgegangen");
        EXPECT_EQ(Snapshot(), before);
        data::Recordset& rs = Env().rsALAGrp();
        // A failed Update must not leave its edit pending, or the shared recordsets would carry
        // "Drives" into their next use.
        EXPECT_EQ(rs.EditMode(), data::adEditNone);
        EXPECT_EQ(core::CStr(rs.Fields("Name").Value()), "Pumps");
        EXPECT_EQ(Env().rsALAMsgTxt().EditMode(), data::adEditNone);
        EXPECT_EQ(Env().Alarme().TransactionLevel(), 0);
        EXPECT_FALSE(IsNameFree("Pumps", "Grp"));
        EXPECT_TRUE(IsNameFree("Drives", "Grp"));
        ASSERT_TRUE(dialog);
        // Unlike a duplicate name, a failed write closes the dialog.
        EXPECT_FALSE(dialog->Loaded());
        // Restores the data for the next pass. OR IGNORE makes this do nothing in the case where
        // row 14 was not deleted.
        Exec("INSERT OR IGNORE INTO TidxTexts (ID, ParentID, Name, L1031, L1033) VALUES (14, 7, 'grpPumps', 'Pumpen', 'Pumps')");
        Exec("UPDATE TalaGroups SET Comment = NULL WHERE ID = 2");
        CloseRecordset(Env().rsALAMsgTxt(), false);
    }
}

// Here the write fails because of a lock and not because of changed data; the outcome for user and
// recordsets has to be the same.
TEST_F(MGroupTest, DatabaseLockedByAnotherProgramShowsTheMessage) {
    // The connection is reopened with a short wait, so OK gives up soon instead of holding up the
    // test.
    Env().Alarme().Close();
    Env().Alarme().SetBusyTimeout(50);
    Env().Alarme().OpenFile(File("Plant.pns"));
    const std::string before = Snapshot();
    data::Connection other;
    other.OpenFile(File("Plant.pns"));
    Edit(2, 1033, [&](FGroup& d) {
        UserInput::Type(d.txtName, "Drives");
        // Starts after the fill, so the dialog could still read its row and fails first on
        // writing.
        other.BeginTrans();  // holds the write lock until the dialog has given up
        ExpectOkBox();
        UserInput::Click(d.cmdOk);
    });
    other.RollbackTrans();
    other.Close();
    EXPECT_EQ(Boxes(), "Zurückschreiben von Gruppen-Dialog fehlgegangen|PNAlarmEditor|0\n");
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Env().rsALAGrp().EditMode(), data::adEditNone);
    EXPECT_EQ(core::CStr(Env().rsALAGrp().Fields("Name").Value()), "Pumps");
    EXPECT_FALSE(IsNameFree("Pumps", "Grp"));
}

// The text recordset is shared, so its position at OK proves nothing about the group being edited.
// The dialog has to find row 14 again before it writes "Drives"; otherwise row 1 would receive the
// name.
TEST_F(MGroupTest, WriteBackGoesToTheTextRowItWasFilledFrom) {
    Edit(2, 1033, [&](FGroup& d) {
        // Something else stands the text row on another text while the dialog is open.
        ASSERT_TRUE(Env().OpenTextRow(core::Variant(1L)));
        UserInput::Type(d.txtName, "Drives");
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(Text(14), "grpPumps:NULL:Pumpen:Drives");
    EXPECT_EQ(Text(1), "Alarm gekommen:NULL:K:K");
}

}  // namespace
}  // namespace pnalarm::testing
