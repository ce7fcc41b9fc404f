/*
 * Checks editing of a message class end to end: a script changes the dialog, then the class row,
 * its four sign texts, the text group and the list of taken names are compared. Edit positions the
 * shared class recordset, queues the script and calls EditMessageClass, which returns after the
 * dialog has closed. Helpers flatten rows into one line, and a Snapshot before and after shows
 * whether something was written. The failing writes also check that no transaction, pending edit
 * or changed name list is left behind.
 */
#include "dialogs/MClass.h"

#include "DriverFixture.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDBPictures.h"
#include "alarmdata/MDblName.h"
#include "core/Convert.h"
#include "data/Recordset.h"
#include "dialogs/FClass.h"
#include "forms/UserInput.h"
#include "foundation/MWindow.h"

namespace pnalarm::testing {
namespace {

using forms::UserInput;

class MClassTest : public DriverFixture {
protected:
    // The taken names must match the class rows of the test database, because OK checks the typed
    // name against this list.
    MClassTest() { InitNameList({core::Variant("Alarm"), core::Variant("Warning"), core::Variant("Info")}, "Cls"); }

    data::Recordset& Classes(long id) {
        data::Recordset& rs = Env().rsALAMsgCls();
        // Find searches forward from the current row, so the shared recordset is put on its first
        // row beforehand. The returned reference is that same recordset: a later call with another
        // id moves it for earlier callers too.
        OpenAndMoveFirst(rs);
        rs.Find("ID=" + std::to_string(id));
        EXPECT_FALSE(rs.EOF());
        return rs;
    }
    // Edits class id in language lcid; script acts on the dialog and closes it.
    void Edit(long id, long lcid, std::function<void(FClass&)> script) {
        modal.ExpectForm("FClass", [script](forms::Form& f) { script(dynamic_cast<FClass&>(f)); });
        EditMessageClass(Classes(id), lcid, owner.get());
    }
    // The class row as "Name:Acknowledge:SingleQuit:Print:Save:Fore1..4:Back1..4:Comment".
    std::string ClassRow(long id) {
        return Query("SELECT Name, Acknowledge, SingleQuit, Print, Save, ForeColor1, ForeColor2, ForeColor3, ForeColor4, "
                     "BackColor1, BackColor2, BackColor3, BackColor4, Comment FROM TalaMessageClasses WHERE ID = " +
                     std::to_string(id));
    }
    // The sign texts of class id as "Name:L1031:L1033", states 1 to 4.
    std::string Signs(long id) {
        std::string out;
        for (int n = 1; n <= 4; ++n)
            out += (n > 1 ? "," : "") + Query("SELECT t.Name, t.L1031, t.L1033 FROM TidxTexts t, TalaMessageClasses c "
                                              "WHERE c.ID = " + std::to_string(id) + " AND t.ID = c.Sign" +
                                              std::to_string(n));
        return out;
    }
    std::string ClassTextGroups() {
        // Class text groups are the children of the group with type -10. Ordering by ID keeps a
        // renamed group in its place, so 'Info' renamed to 'Notice' still comes third.
        return Query("SELECT Name FROM TidxGroups WHERE ParentID = (SELECT ID FROM TidxGroups WHERE Type = -10) ORDER BY ID");
    }
    // What the dialog shows, as one line.
    static std::string Shown(const FClass& d) {
        std::string out = d.txtName.Text() + "|" + d.oldClassName + "|" + d.cmbAcknowledge.Describe() + "|" +
                          std::to_string(d.cmbAcknowledge.ListIndex()) + "|" + std::to_string(d.chkSingleQuitt.Value()) +
                          std::to_string(d.chkPrint.Value()) + std::to_string(d.chkSave.Value()) + "|";
        for (int n = 1; n <= 4; ++n)
            out += std::to_string(d.ForeColorOf(n).Color()) + "/" + std::to_string(d.BackColorOf(n).Color()) + "/" +
                   d.SignOf(n).Text() + "/" + (d.IconOf(n).Picture()->IsEmpty() ? "-" : "icon") + " ";
        return out + "|" + d.txtComment.Text();
    }
};

TEST_F(MClassTest, FillShowsTheRowAndTheSignsOfTheEditedLanguage) {
    Exec("UPDATE TalaMessageClasses SET SingleQuit = -1, ForeColor3 = 4660, Comment = 'Hints' WHERE ID = 3");
    // L1031 keeps 'I', so seeing 'Hi' proves that the sign came from the column of the edited
    // language.
    Exec("UPDATE TidxTexts SET L1033 = 'Hi' WHERE ID = (SELECT Sign1 FROM TalaMessageClasses WHERE ID = 3)");
    // Taken after the preparing updates, so the comparison at the end sees just what the dialog
    // did.
    const std::string before = Snapshot();
    std::string shown;
    bool paused = false, owned = false;
    Edit(3, 1033, [&](FClass& d) {
        shown = Shown(d);
        paused = ActivationPaused();
        owned = d.Owner() == owner.get();
        UserInput::Click(d.cmdCancel);
    });
    // List index 0 is the entry in brackets, and SingleQuit -1 appears as a ticked box, the first
    // 1 of 101. The third state carries the 4660 set above, and no state has an icon.
    EXPECT_EQ(shown,
              "Info|Info|[SPS quittiert Alarm]|User quittiert Alarm|SPS und User quittieren Alarm|0|101|"
              "0/16776960/Hi/- 0/16776960/IQ/- 4660/16777215/IG/- 0/16777215/IGQ/- |Hints");
    EXPECT_TRUE(paused);
    EXPECT_TRUE(owned);
    EXPECT_FALSE(ActivationPaused());
    EXPECT_EQ(Snapshot(), before);  // Cancel writes nothing
    EXPECT_EQ(modal.Pending(), 0u);
}

TEST_F(MClassTest, AClassWithoutAColourShowsItBlack) {
    // Another program may leave a colour empty; the dialog opens and shows black.
    Exec("UPDATE TalaMessageClasses SET ForeColor2 = NULL, BackColor4 = NULL WHERE ID = 3");
    std::string shown;
    Edit(3, 1031, [&](FClass& d) {
        shown = std::to_string(d.ForeColorOf(2).Color()) + "/" + std::to_string(d.BackColorOf(4).Color());
        UserInput::Click(d.cmdCancel);
    });
    EXPECT_EQ(shown, "0/0");
}

TEST_F(MClassTest, OkWritesTheRowTheSignsAndRenamesTheTexts) {
    Edit(3, 1033, [&](FClass& d) {
        d.txtName.SetText("");
        UserInput::Type(d.txtName, "Notice");
        UserInput::Choose(d.cmbAcknowledge, 2);
        UserInput::Click(d.chkSingleQuitt);
        UserInput::Click(d.chkSave);
        UserInput::Type(d.txtComment, "Only hints");
        UserInput::Choose(d.tabClass, 1);
        modal.ExpectCommonDialog(forms::CommonDialog::Kind::Color, [](forms::CommonDialogChoice& c) {
            // 0x123456 is 1193046 in decimal, which is how ForeColor2 appears in the row check.
            // Returning true stands for OK in the colour dialog.
            c.Color = 0x123456;
            return true;
        });
        UserInput::Click(d.clrForeColor2);
        d.txtSign1.SetText("");
        UserInput::Type(d.txtSign1, "N");
        // A sign left empty is a case of its own: it ends up as the text \0 and not as NULL.
        d.txtSign4.SetText("");
        ExpectFileDialog(File("Cls.bmp"));
        // The index counts from 0, so button 2 belongs to the third state and fills Icon3.
        UserInput::Click(d.cmdBrowseIcon(2));
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(ClassRow(3), "Notice:2:True:False:False:0:1193046:0:0:16776960:16776960:16777215:16777215:Only hints");
    // The text names get the new class name with the German state endings, as the user interface
    // is German, while the signs go to L1033 because the dialog edits 1033. For state 1 that
    // leaves L1031 at 'I' and turns L1033 into 'N'.
    EXPECT_EQ(Signs(3),
              "Notice gekommen:I:N,Notice gekommen quittiert:IQ:IQ,Notice gegangen:IG:IG,"
              "Notice quittiert gegangen:IGQ:\\0");
    EXPECT_EQ(ClassTextGroups(), "Alarm,Warning,Notice");
    EXPECT_EQ(Query("SELECT Icon1 IS NULL, Icon2 IS NULL, Icon3 IS NULL, Icon4 IS NULL FROM TalaMessageClasses WHERE ID = 3"),
              "1:1:0:1");
    data::Recordset& rs = Classes(3);
    EXPECT_TRUE(LoadPictureFromField(rs.Fields("Icon3"))->SameImage(*Cls()));
    EXPECT_EQ(core::CStr(rs.Fields("Name").Value()), "Notice");  // the recordset shows the stored row
    EXPECT_TRUE(IsNameFree("Info", "Cls"));
    EXPECT_FALSE(IsNameFree("notice", "Cls"));
    EXPECT_EQ(Env().Alarme().TransactionLevel(), 0);
}

TEST_F(MClassTest, OkWithoutChangesGivesTheTextsTheirRegularNames) {
    // The dialog edits 1031 throughout; what varies is the language of the user interface, which
    // decides the wording of the text names. The apostrophe in Bob's also reaches the lookup by
    // name, where an undoubled quote would end a literal too early.
    const struct {
        const char* className;
        long uiLanguage;
        const char* names;
    } cases[] = {
        {"Info", 1031, "Info gekommen,Info gekommen quittiert,Info gegangen,Info quittiert gegangen"},
        {"Info", 1033, "Info 'appeared',Info 'appeared, ackn.',Info 'unackn. disappeared',Info 'ackn. disappeared'"},
        {"Bob's", 1031, "Bob's gekommen,Bob's gekommen quittiert,Bob's gegangen,Bob's quittiert gegangen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + std::to_string(c.uiLanguage));
        SetLanguage(c.uiLanguage);
        data::Recordset& rs = Classes(3);
        rs.Fields("Name").SetValue(core::Variant(c.className));
        rs.Update();
        // Doubles the apostrophe for the SQL literal, so Bob's becomes 'Bob''s'. The condition
        // finds the group under the name an earlier round may have left.
        Exec("UPDATE TidxGroups SET Name = '" + core::Replace(c.className, "'", "''") + "' WHERE Name IN ('Info', 'Bob''s')");
        // Gives the sign texts of all classes a placeholder name with their own ID, so that a
        // regular name found afterwards must have been written by OK.
        Exec("UPDATE TidxTexts SET Name = 'Neue Meldeklasse ' || ID WHERE ID IN (SELECT Sign1 FROM TalaMessageClasses "
             "UNION SELECT Sign2 FROM TalaMessageClasses UNION SELECT Sign3 FROM TalaMessageClasses UNION SELECT Sign4 "
             "FROM TalaMessageClasses)");
        InitNameList({core::Variant("Alarm"), core::Variant("Warning"), core::Variant(c.className)}, "Cls");
        Edit(3, 1031, [](FClass& d) { UserInput::Click(d.cmdOk); });
        std::string names;
        for (int n = 1; n <= 4; ++n)
            names += (n > 1 ? "," : "") + Query("SELECT t.Name FROM TidxTexts t, TalaMessageClasses c WHERE c.ID = 3 AND "
                                                "t.ID = c.Sign" + std::to_string(n));
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(ClassTextGroups(), std::string("Alarm,Warning,") + c.className);
        // The other classes' texts are left alone.
        EXPECT_EQ(Query("SELECT Name FROM TidxTexts WHERE ID = (SELECT Sign1 FROM TalaMessageClasses WHERE ID = 1)"),
                  std::string("Neue Meldeklasse ") + Query("SELECT Sign1 FROM TalaMessageClasses WHERE ID = 1"));
    }
}

TEST_F(MClassTest, EmptySignsShowEmptyAndAreStoredAsTheEmptyText) {
    Exec("UPDATE TidxTexts SET L1033 = NULL WHERE ID = (SELECT Sign2 FROM TalaMessageClasses WHERE ID = 1)");
    Exec("UPDATE TidxTexts SET L1033 = char(0) WHERE ID = (SELECT Sign3 FROM TalaMessageClasses WHERE ID = 1)");
    std::string signs;
    Edit(1, 1033, [&](FClass& d) {
        for (int n = 1; n <= 4; ++n) signs += "[" + d.SignOf(n).Text() + "]";
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(signs, "[K][][][GQ]");
    // State 2 held NULL and state 3 a zero character; both showed an empty box, and after OK both
    // are the zero character, printed as \0. The 1031 signs KQ and G stay.
    EXPECT_EQ(Query("SELECT t.L1031, t.L1033 FROM TidxTexts t, TalaMessageClasses c WHERE c.ID = 1 AND t.ID IN "
                    "(c.Sign2, c.Sign3) ORDER BY t.ID"),
              "KQ:\\0,G:\\0");
}

TEST_F(MClassTest, SignThatPointsToNoTextStaysEmptyAndIsNotWritten) {
    Exec("UPDATE TalaMessageClasses SET Sign4 = 9999 WHERE ID = 1");
    // The texts named after class 1 are left out because OK may rewrite the three it can still
    // reach; the count of 'X' at the end covers them instead.
    const std::string texts = Query("SELECT * FROM TidxTexts WHERE Name NOT LIKE 'Alarm%' ORDER BY ID");
    std::string sign;
    Edit(1, 1031, [&](FClass& d) {
        sign = d.txtSign4.Text();
        UserInput::Choose(d.tabClass, 1);
        UserInput::Type(d.txtSign4, "X");
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(sign, "");
    EXPECT_EQ(Query("SELECT Sign4 FROM TalaMessageClasses WHERE ID = 1"), "9999");
    EXPECT_EQ(Query("SELECT * FROM TidxTexts WHERE Name NOT LIKE 'Alarm%' ORDER BY ID"), texts);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM TidxTexts WHERE L1031 = 'X'"), "0");
}

TEST_F(MClassTest, ClassWithoutItsTextGroupIsRenamedButItsTextsKeepTheirNames) {
    // The texts are renamed through the group bearing the old class name. With that group renamed
    // away the class still gets its new name, and the text names stay at Info.
    Exec("UPDATE TidxGroups SET Name = 'Elsewhere' WHERE Name = 'Info'");
    Edit(3, 1031, [&](FClass& d) {
        d.txtName.SetText("");
        UserInput::Type(d.txtName, "Notice");
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(Query("SELECT Name FROM TalaMessageClasses WHERE ID = 3"), "Notice");
    EXPECT_EQ(ClassTextGroups(), "Alarm,Warning,Elsewhere");
    EXPECT_EQ(Signs(3), "Info gekommen:I:I,Info gekommen quittiert:IQ:IQ,Info gegangen:IG:IG,Info quittiert gegangen:IGQ:IGQ");
}

TEST_F(MClassTest, TakenNameIsRefusedAndCancelThenWritesNothing) {
    const std::string before = Snapshot();
    Edit(3, 1031, [&](FClass& d) {
        d.txtName.SetText("");
        UserInput::Type(d.txtName, "alarm");
        ExpectOkBox();
        UserInput::Click(d.cmdOk);
        EXPECT_TRUE(d.Visible());
        UserInput::Click(d.cmdCancel);
    });
    EXPECT_EQ(Boxes(), "Doppelter Name|PNAlarmEditor|0\n");
    EXPECT_EQ(Snapshot(), before);
    // The class's own name has to count as taken after the cancel, or another class could be given
    // it.
    EXPECT_FALSE(IsNameFree("Info", "Cls"));
}

TEST_F(MClassTest, FillThatFailsShowsTheMessageAndNoDialog) {
    // The dialog offers three choices, 0 to 2. NULL is no number and 3 lies past the end, so both
    // make the filling fail.
    const char* acknowledges[] = {"NULL", "3"};
    for (const char* ack : acknowledges) {
        SCOPED_TRACE(ack);
        Exec(std::string("UPDATE TalaMessageClasses SET Acknowledge = ") + ack + " WHERE ID = 2");
        const std::string before = Snapshot();
        const std::size_t boxes = modal.Boxes().size();
        bool paused = false;
        modal.ExpectBox([&](const forms::MessageBoxRequest&) {
            paused = ActivationPaused();
            return forms::vbOK;
        });
        EditMessageClass(Classes(2), 1031, owner.get());  // no form is expected: none may be shown
        ASSERT_EQ(modal.Boxes().size(), boxes + 1);
        EXPECT_EQ(modal.Boxes().back().prompt, "Initialisierung Meldeklassen-Dialog fehlgegangen");
        EXPECT_EQ(modal.Boxes().back().title, kTitle);
        EXPECT_TRUE(paused);
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(MClassTest, FailedWriteBackOrCommitChangesNothingAndShowsTheMessage) {
    const struct {
        const char* what;
        std::function<void(FClass&)> script;
        const char* rowAfter;  // the class row the recordset shows afterwards
    } cases[] = {
        {"a sign text name that does not fit",
         [](FClass& d) {
             d.txtName.SetText("");
             // The class name alone has 250 characters; with ' gekommen' the first text name comes
             // to 259 and with ' gekommen quittiert' the second to 269, which is too long for a
             // text name.
             UserInput::Type(d.txtName, std::string(250, 'N'));
             UserInput::Choose(d.tabClass, 1);
             UserInput::Type(d.txtSign1, "X");
             UserInput::Click(d.cmdOk);
         },
         "Info"},
        {"the class row changed by another program",
         [this](FClass& d) {
             d.txtName.SetText("");
             UserInput::Type(d.txtName, "Notice");
             UserInput::Choose(d.tabClass, 1);
             UserInput::Type(d.txtSign2, "X");
             // Changes the row after the dialog was filled from it, so the write-back finds other
             // values than the ones that were read.
             Exec("UPDATE TalaMessageClasses SET Name = 'Other' WHERE ID = 3");
             UserInput::Click(d.cmdOk);
         },
         "Other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("UPDATE TalaMessageClasses SET Name = 'Info' WHERE ID = 3");
        CloseRecordset(Env().rsALAMsgCls(), false);
        InitNameList({core::Variant("Alarm"), core::Variant("Warning"), core::Variant("Info")}, "Cls");
        const std::string before = Snapshot();
        const std::size_t boxes = modal.Boxes().size();
        std::shared_ptr<FClass> dialog;
        modal.ExpectForm("FClass", [&](forms::Form& f) {
            dialog = std::dynamic_pointer_cast<FClass>(f.shared_from_this());
            c.script(*dialog);
        });
        ExpectOkBox();
        data::Recordset& rs = Classes(3);
        EditMessageClass(rs, 1031, owner.get());
        ASSERT_EQ(modal.Boxes().size(), boxes + 1);
        EXPECT_EQ(modal.Boxes().back().prompt, "Zurückschreiben von Meldeklassen-Dialog fehlgegangen");
        std::string after = Snapshot();
        // The other program's 'Other' is a change the failed write must not undo, so it is put
        // back by hand before the snapshots are compared. In the first round nothing may differ at
        // all.
        if (std::string(c.rowAfter) == "Other") {
            Exec("UPDATE TalaMessageClasses SET Name = 'Info' WHERE ID = 3");
            after = Snapshot();
        }
        EXPECT_EQ(after, before);
        // The failed edit must be dropped; left pending, its values could be written the next time
        // the shared recordset moves or updates.
        EXPECT_EQ(rs.EditMode(), data::adEditNone);
        EXPECT_EQ(core::CStr(rs.Fields("Name").Value()), c.rowAfter);
        EXPECT_EQ(Env().Alarme().TransactionLevel(), 0);
        EXPECT_FALSE(IsNameFree("Info", "Cls"));
        EXPECT_TRUE(IsNameFree("Notice", "Cls"));
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(dialog->Loaded());
    }
}

TEST_F(MClassTest, RenameClassTextsFollowsTheCurrentClassRow) {
    // RenameClassTexts is given names and no class id: it takes the sign texts from the row the
    // shared recordset stands on, so class 2 must be made current first.
    Classes(2);
    RenameClassTexts("Warning", "Caution");
    EXPECT_EQ(ClassTextGroups(), "Alarm,Caution,Info");
    EXPECT_EQ(Signs(2), "Caution gekommen:K:K,Caution gekommen quittiert:KQ:KQ,Caution gegangen:G:G,"
                        "Caution quittiert gegangen:GQ:GQ");
    EXPECT_EQ(Env().rsALAMsgTxtGrp().State(), data::adStateClosed);
    // A name that no text group has renames nothing.
    RenameClassTexts("Nobody", "Caution2");
    EXPECT_EQ(ClassTextGroups(), "Alarm,Caution,Info");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM TidxTexts WHERE Name LIKE 'Caution2%'"), "0");
}

}  // namespace
}  // namespace pnalarm::testing
