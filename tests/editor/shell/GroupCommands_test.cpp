// The group commands run from the studio tree's keys on the sample project: new, edit, copy,
// paste and delete of message groups, with the group dialog and the confirmation scripted.
#include <functional>
#include <string_view>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "EntryFixture.h"
#include "TextTableReads.h"
#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "data/Types.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "core/Convert.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "dialogs/FGroup.h"
#include "forms/CommandButton.h"
#include "forms/Menu.h"
#include "forms/ModalDriver.h"
#include "forms/Screen.h"
#include "forms/TextBox.h"
#include "forms/UserInput.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"
#include "grid/DataGrid.h"
#include "shell/frmtabGrid.h"

namespace {

// Key codes for PressKey; kCtrl is not a key but the shift mask passed as its second argument.
constexpr std::int16_t kF8 = 119, kF9 = 120, kC = 67, kV = 86, kDel = 46, kCtrl = 2;

// Each test drives the studio through host and scripts the expected dialogs in modal, then checks
// the project file over a separate connection. That connection sees committed rows only, so a
// match shows that the studio really stored the change and did not merely hold it in memory.
class GroupCommands : public EntryFixture {
protected:
    // The inherited SetUp has to run first, because Open works on the inherited db and host.
    void SetUp() override {
        EntryFixture::SetUp();
        Open();
    }
    // ALAM1 is expanded as well so that the group two levels down, Motors, is in the tree when
    // Tree() renders it.
    void Open() {
        Connect(db);
        host->Click("ALA0");
        host->Expand("ALAM0");
        host->Expand("ALAM1");
    }
    // The studio closed and started again in language lcid.
    void RestartIn(long lcid) {
        Disconnect();
        connect.reset();
        // The language is set between the two sessions, so the new host and everything Open starts
        // come up in it. Texts read before a restart may therefore differ from those read after
        // it.
        env.SetStudioLanguage(lcid);
        host = studio::StudioHost::Create();
        Open();
    }
    pnalarm::frmtabGrid& Window() { return *connect->MainWindow(); }

    // Every row of a query on a second connection: rows joined by ",", columns by ":".
    std::string Query(const std::string& sql) {
        data::Connection cnn;
        cnn.OpenFile(db);
        auto rs = cnn.Execute(sql);
        std::string out;
        for (; !rs->EOF(); rs->MoveNext()) {
            std::string row;
            for (long i = 0; i < rs->FieldCount(); ++i) {
                // NULL is written out as a word so that it can be told from an empty text: a row
                // holding 1 and NULL becomes "1:NULL".
                const core::Variant v = rs->Fields(i).Value();
                row += (i ? ":" : "") + (v.IsNull() ? std::string("NULL") : core::CStr(v));
            }
            out += (out.empty() ? "" : ",") + row;
        }
        rs->Close();
        cnn.Close();
        return out;
    }
    // Changes the file behind the studio's back. A trigger created here is part of the database
    // schema, so it also fires for statements on the studio's own connection.
    void Exec(const std::string& sql) {
        data::Connection cnn;
        cnn.OpenFile(db);
        cnn.Execute(sql);
        cnn.Close();
    }
    // A fingerprint for "nothing changed" checks. The inner SELECT fixes the row order, so the
    // sample's groups give "1Plant,2Pumps,3Motors,4Valves". Only IDs and names are compared, and
    // for TalaMessageOutput only the number of rows; a change to another column does not show
    // here.
    std::string Snapshot() {
        std::string out;
        for (const char* table : {"TalaGroups", "TalaMessages", "TidxGroups", "TidxTexts"})
            out += std::string(table) + ":" +
                   Query(std::string("SELECT group_concat(ID || Name) FROM (SELECT * FROM ") + table + " ORDER BY ID)") +
                   "\n";
        return out + Query("SELECT count(*) FROM TalaMessageOutput");
    }
    // The groups below the root, by their texts.
    std::string Tree() { return host->Tree().Render(studio::StudioTree::Label::Text, "ALAM0"); }

    // The group dialog opens; script acts on it (and closes it).
    void ExpectDialog(std::function<void(pnalarm::FGroup&)> script) {
        // The script is captured by value because it runs later, when the dialog opens, and the
        // caller's argument is gone by then.
        modal.ExpectForm("FGroup", [this, script](forms::Form& f) {
            // Both values are taken before the script runs, since the script closes the dialog.
            shownName = dynamic_cast<pnalarm::FGroup&>(f).txtName.Text();
            pausedInDialog = pnalarm::ActivationPaused();
            script(dynamic_cast<pnalarm::FGroup&>(f));
        });
    }
    static void Cancel(pnalarm::FGroup& d) { forms::UserInput::Click(d.cmdCancel); }
    static std::function<void(pnalarm::FGroup&)> Rename(const std::string& name) {
        return [name](pnalarm::FGroup& d) {
            // The field is emptied first so that the typed name is all it holds.
            d.txtName.SetText("");
            forms::UserInput::Type(d.txtName, name);
            forms::UserInput::Click(d.cmdOk);
        };
    }
    // Holds the name from the latest opening only; the next dialog overwrites it.
    std::string shownName;
    // Starts as false, so a true value proves that a dialog opened and that activation was paused
    // at that moment.
    bool pausedInDialog = false;
};

TEST_F(GroupCommands, F8CreatesAGroupWithItsTextsAndOpensItsDialog) {
    const std::string base = pnalarm::GetResourceText(304);
    host->Click("ALAM1");
    // Cancel closes the dialog but does not take the new group back: the checks below still find
    // its row, texts and node.
    ExpectDialog(Cancel);
    host->PressKey(kF8);
    EXPECT_EQ(shownName, base);
    EXPECT_TRUE(pausedInDialog);
    EXPECT_EQ(modal.Pending(), 0u);
    // The sample ends at group 4, so the new one is 5. In SQL, joining NULL with || makes the
    // whole row NULL, hence the ifnull around the runtime text. The last part is 1 when the text
    // lies in the group's own text group.
    EXPECT_EQ(Query("SELECT g.Name || '<' || g.ParentID || ':' || t.Name || ':' || ifnull(t.L1031, '') || ':' || "
                    "tg.Name || '<' || p.Name || ':' || (t.ParentID = tg.ID) FROM TalaGroups g JOIN TidxTexts t ON "
                    "t.ID = g.TextID JOIN TidxGroups tg ON tg.Parameter = g.ID AND tg.Type = -1 JOIN TidxGroups p ON "
                    "p.ID = tg.ParentID WHERE g.ID = 5"),
              base + "<1:grp" + base + ":" + base + ":" + base + "<Plant:1");
    EXPECT_EQ(host->SelectedKey(), "ALAM5");
    EXPECT_EQ(pnalarm::CurrentNodeKey(), "ALAM5");
    EXPECT_EQ(Tree(), "Plant(Pumps(Motors)," + base + "),Valves");

    // The next free name; the set compares without regard to letter case.
    Exec("UPDATE TalaGroups SET Name = lower(Name) WHERE ID = 5");
    // F8 creates below the selected node and then selects the new group, so ALAM1 must be clicked
    // again or the next group would land inside group 5.
    host->Click("ALAM1");
    ExpectDialog(Cancel);
    host->PressKey(kF8);
    // The lower-case row still blocks the base name, so the number 1 is appended. On the next
    // round both are taken and 2 follows.
    EXPECT_EQ(shownName, base + "1");
    ExpectDialog(Cancel);
    host->Click("ALAM1");
    host->PressKey(kF8);
    EXPECT_EQ(shownName, base + "2");

    // Under the group root: ParentID 0, the text group below the alarm texts' root.
    host->Click("ALAM0");
    ExpectDialog(Rename("Tanks"));
    host->PressKey(kF8);
    EXPECT_EQ(Query("SELECT g.ParentID || ':' || p.Type FROM TalaGroups g JOIN TidxGroups tg ON tg.Parameter = g.ID "
                    "AND tg.Type = -1 JOIN TidxGroups p ON p.ID = tg.ParentID WHERE g.Name = 'Tanks'"),
              "0:-11");
    // Groups 5, 6 and 7 came from the three earlier F8 presses, which makes Tanks number 8.
    EXPECT_EQ(host->Tree().Node("ALAM8").Text, "Tanks");
    // The two counts are joined as text, so "00" means that neither table keeps a row under this
    // name.
    EXPECT_EQ(Query("SELECT count(*) FROM TalaGroups WHERE Name = '@New@'") +
                  Query("SELECT count(*) FROM TidxTexts WHERE Name = '@New@'"),
              "00");
}

TEST_F(GroupCommands, NewGroupItsDialogARenameAndANewMessageReadOnlyTheirTextRows) {
    int wholeReads = 0;
    // The trace is set on the studio's own connection. The reads made by Query go through another
    // one and are not counted.
    sqlite3_trace_v2(pnalarm::AlarmDataEnv()->Alarme().Handle(), SQLITE_TRACE_STMT, CountWholeTextReads, &wholeReads);
    host->Click("ALAM1");
    ExpectDialog([](pnalarm::FGroup& d) {
        d.txtRuntimeName.SetText("");
        forms::UserInput::Type(d.txtRuntimeName, "Kessel");
        forms::UserInput::Click(d.cmdOk);
    });
    host->PressKey(kF8);
    EXPECT_EQ(modal.Pending(), 0u);
    // The dialog showed and stored the new group's runtime name.
    EXPECT_EQ(Query("SELECT t.Name || ':' || t.L1031 FROM TalaGroups g JOIN TidxTexts t ON t.ID = g.TextID WHERE g.ID = 5"),
              "grp" + pnalarm::GetResourceText(304) + ":Kessel");
    // A rename in the dialog renames the runtime-name text as well.
    ExpectDialog(Rename("Boilers"));
    // Index 1 is the edit command, called here through its menu handler instead of F9.
    Window().mnuAlarmgruppe_Click(1);
    EXPECT_EQ(Query("SELECT t.Name || ':' || t.L1031 FROM TalaGroups g JOIN TidxTexts t ON t.ID = g.TextID WHERE g.ID = 5"),
              "grpBoilers:Kessel");
    // A new message in it comes with its own text row.
    host->Click("ALAM5");
    host->DoubleClick("ALAM5");
    forms::UserInput::ChooseMenu(Window().MenuItem("mnuMeldung", 0));
    // The new message has the highest ID, and both names are built from it: for ID 9 the row reads
    // "Msg9:IdxMsg9:1".
    EXPECT_EQ(Query("SELECT m.Name || ':' || t.Name || ':' || (t.ParentID = tg.ID) FROM TalaMessages m JOIN TidxTexts t "
                    "ON t.ID = m.TextID JOIN TidxGroups tg ON tg.Parameter = 5 AND tg.Type = -1 WHERE m.ParentID = 5"),
              "Msg" + Query("SELECT MAX(ID) FROM TalaMessages") + ":IdxMsg" + Query("SELECT MAX(ID) FROM TalaMessages") + ":1");
    // The trace holds a pointer to the local wholeReads, so it must be removed before the test
    // returns; a later statement would otherwise write to a dead variable.
    sqlite3_trace_v2(pnalarm::AlarmDataEnv()->Alarme().Handle(), 0, nullptr, nullptr);
    EXPECT_EQ(wholeReads, 0);
    EXPECT_EQ(pnalarm::AlarmDataEnv()->rsALAMsgTxt().State(), data::adStateClosed);
    EXPECT_EQ(modal.Boxes().size(), 0u);
}

TEST_F(GroupCommands, FailingNewGroupLeavesNoRowsAndTheNextOneWorks) {
    RestartIn(1033);
    // The trigger refuses the update of TextID, not the insert, so the failure comes when the
    // group's row already exists. ABORT undoes only the refused statement; the earlier writes must
    // be rolled back for the snapshot to match.
    Exec("CREATE TRIGGER NoTextID BEFORE UPDATE OF TextID ON TalaGroups BEGIN SELECT RAISE(ABORT, 'locked'); END");
    host->Click("ALAM4");
    const std::string before = Snapshot();
    const std::string tree = Tree();
    std::string shown;
    modal.ExpectBox([&](const forms::MessageBoxRequest& box) {
        shown = box.prompt;
        return forms::vbOK;
    });
    host->PressKey(kF8);
    EXPECT_EQ(shown, "The message group could not be created: the database refused the change.");
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Tree(), tree);
    EXPECT_EQ(pnalarm::CurrentNodeKey(), "ALAM4");
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);

    Exec("DROP TRIGGER NoTextID");
    ExpectDialog(Cancel);
    host->PressKey(kF8);
    // The plain default name is free again, which shows that the failed attempt did not use it up.
    EXPECT_EQ(shownName, pnalarm::GetResourceText(304));
    EXPECT_EQ(Query("SELECT count(*) FROM TalaGroups WHERE ParentID = 4"), "1");
}

TEST_F(GroupCommands, F9EditsTheGroupThroughItsDialogAndRenamesNodeAndTexts) {
    host->Click("ALAM4");
    ExpectDialog(Cancel);
    const std::string before = Snapshot();
    host->PressKey(kF9);
    EXPECT_EQ(shownName, "Valves");
    EXPECT_EQ(Snapshot(), before);

    // Collects the four places that must agree after a rename: the tree node, the group, its text
    // group and its runtime-name text.
    auto renamed = [&] {
        return host->Tree().Node("ALAM4").Text + "|" +
               Query("SELECT g.Name || ':' || tg.Name || ':' || t.Name FROM TalaGroups g JOIN TidxGroups tg ON "
                     "tg.Parameter = g.ID AND tg.Type = -1 JOIN TidxTexts t ON t.ID = g.TextID WHERE g.ID = 4");
    };
    ExpectDialog(Rename("Gates"));
    host->PressKey(kF9);
    EXPECT_EQ(renamed(), "Gates|Gates:Gates:grpGates");
    // A name that differs from the node's text only in letter case counts as a change.
    Exec("UPDATE TalaGroups SET Name = 'gates' WHERE ID = 4");
    // OK is pressed without typing. The dialog works with the stored "gates" while the node still
    // says "Gates", and that difference alone must bring node and texts into line.
    ExpectDialog([](pnalarm::FGroup& d) { forms::UserInput::Click(d.cmdOk); });
    host->PressKey(kF9);
    EXPECT_EQ(renamed(), "gates|gates:gates:grpgates");
    EXPECT_EQ(modal.Pending(), 0u);
}

TEST_F(GroupCommands, CopyAndPasteOfASubtreeTwice) {
    const std::string copyOf = pnalarm::GetResourceText(301);
    host->Click("ALAM1");
    host->PressKey(kC, kCtrl);
    host->Click("ALAM0");
    host->PressKey(kV, kCtrl);
    host->PressKey(kV, kCtrl);
    // Only the top group of each copy gets a new name; Pumps and Motors keep theirs. The second
    // paste needs no new copy and again lands below the group root.
    EXPECT_EQ(Query("SELECT group_concat(Name, ',') FROM (SELECT Name FROM TalaGroups WHERE ID > 4 ORDER BY ID)"),
              copyOf + "Plant,Pumps,Motors," + pnalarm::GetResourceText(302) + "2" + pnalarm::GetResourceText(303) +
                  "Plant,Pumps,Motors");
    EXPECT_EQ(Query("SELECT count(*) FROM TalaMessages WHERE ParentID > 4"), "12");
    // The free-parameter values come along, once per paste.
    EXPECT_EQ(Query("SELECT count(*) FROM TalaMessageOutput WHERE ParentID > 8"),
              std::to_string(2 * std::stoi(Query("SELECT count(*) FROM TalaMessageOutput WHERE ParentID <= 6"))));
    // Motors is missing below the copies because their nodes were not expanded; the query above
    // shows that it was stored.
    EXPECT_EQ(Tree(), "Plant(Pumps(Motors)),Valves," + copyOf + "Plant(Pumps)," + pnalarm::GetResourceText(302) +
                          "2" + pnalarm::GetResourceText(303) + "Plant(Pumps)");
    EXPECT_EQ(modal.Log().size(), 0u);
}

TEST_F(GroupCommands, CtrlDelAsksThenDeletesAndTheParentBecomesCurrent) {
    host->Click("ALAM1");
    host->PressKey(kC, kCtrl);
    host->Click("ALAM2");
    const std::string before = Snapshot();
    modal.ExpectBox(forms::vbCancel);
    host->PressKey(kDel, kCtrl);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(host->SelectedKey(), "ALAM2");
    // The delete took the buffer: paste is off until the next copy.
    host->PressKey(kV, kCtrl);
    EXPECT_EQ(Snapshot(), before);

    modal.ExpectBox(forms::vbOK);
    host->PressKey(kDel, kCtrl);
    // Motors goes with Pumps, since deleting a group takes its subgroups too.
    EXPECT_EQ(Query("SELECT group_concat(Name) FROM TalaGroups"), "Plant,Valves");
    EXPECT_EQ(Tree(), "Plant,Valves");
    EXPECT_EQ(host->SelectedKey(), "ALAM1");
    EXPECT_EQ(pnalarm::CurrentNodeKey(), "ALAM1");
    EXPECT_EQ(modal.Boxes().size(), 2u);
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);

    // The menus follow the parent: below the group root edit, copy and delete are off.
    host->Click("ALAM4");
    modal.ExpectBox(forms::vbOK);
    host->PressKey(kDel, kCtrl);
    EXPECT_EQ(pnalarm::CurrentNodeKey(), "ALAM0");
    EXPECT_EQ(host->SelectedKey(), "ALAM0");
    std::string enabled;
    for (int i = 0; i < 5; ++i) enabled += Window().MenuItem("mnuAlarmgruppe", i).Enabled() ? "1" : "0";
    EXPECT_EQ(enabled, "10000");
}

TEST_F(GroupCommands, GroupRootAndDisabledItemsAreRefused) {
    host->Click("ALAM0");
    const std::string before = Snapshot();
    // Edit, copy and delete do nothing on the root (no dialog, no box).
    host->PressKey(kF9);
    host->PressKey(kDel, kCtrl);
    // Copy is called on the root so that the Ctrl+V after it would add rows if the root had
    // reached the buffer.
    Window().mnuAlarmgruppe_Click(2);
    host->PressKey(kV, kCtrl);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(modal.Log().size(), 0u);

    host->Click("ALAM4");
    Window().MenuItem("mnuAlarmgruppe", 0).SetEnabled(false);
    host->PressKey(kF8);
    // The handler itself must honour the disabled item, not just the key that leads to it.
    Window().mnuAlarmgruppe_Click(0);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(GroupCommands, FailingPasteChangesNothingAndShowsTheError) {
    host->Click("ALAM1");
    host->PressKey(kC, kCtrl);
    // The row disappears between copy and paste. The paste still depends on the stored message, so
    // it fails, and whatever it wrote before reaching the gap must be undone.
    Exec("DELETE FROM TalaMessages WHERE Name = 'MotorOverheat'");
    host->Click("ALAM4");
    const std::string before = Snapshot();
    const std::string tree = Tree();
    std::string shown;
    modal.ExpectBox([&](const forms::MessageBoxRequest& box) {
        shown = box.prompt;
        return forms::vbOK;
    });
    host->PressKey(kV, kCtrl);
    // The copied message is gone: the sentence says so in the studio's language.
    EXPECT_EQ(shown, "Die Meldegruppen konnten nicht eingefügt werden: die Daten dazu fehlen in der Projektdatenbank.");
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Tree(), tree);
    EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);
    // The message grid shows the selected group's messages again.
    EXPECT_EQ(Window().tdbM.RowCount(), 2);
}

}  // namespace
