// The class menu's commands on the sample project: a new class, the class dialog, and deleting the
// selected class with its texts.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string_view>

#include "ClassFixture.h"
#include "TextTableReads.h"
#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "data/Types.h"
#include "alarmdata/MDblName.h"
#include "core/Convert.h"
#include "dialogs/FClass.h"
#include "forms/Keys.h"
#include "forms/Menu.h"
#include "forms/UserInput.h"
#include "foundation/CInit.h"
#include "foundation/MWindow.h"
#include "grid/GridInput.h"
#include "studio/project/SampleProject.h"

using forms::UserInput;
using grid::GridInput;
using pnalarm::FClass;
using pnalarm::frmtabGrid;

namespace {

// The expected Signs() result for a class fresh from the New command: four texts named after the
// class and the state, with both language columns still SQL NULL. Signs() spells that out as NULL,
// so a text that was filled in, even with an empty string, would not match.
constexpr const char* kNewSigns =
    "Neue Meldeklasse gekommen:NULL:NULL,Neue Meldeklasse gekommen quittiert:NULL:NULL,"
    "Neue Meldeklasse gegangen:NULL:NULL,Neue Meldeklasse quittiert gegangen:NULL:NULL";

class ClassCommands : public ClassFixture {
protected:
    // Selects the row (its record selector) and puts the current row on another one.
    void Select(long row, long current) {
        // The click selects the row and SetRow then moves the current row away, so a command that
        // mixes up the two acts on the wrong class and is noticed. The ASSERT leaves just this
        // helper; the calling test goes on.
        GridInput::ClickRecordSelector(w->tdbK, row);
        w->tdbK.SetRow(current);
        ASSERT_EQ(w->tdbK.SelBookmarks().Count(), 1);
    }
    // The beginnings of the prompts of the boxes from the first-th on, with their buttons.
    std::string Prompts(std::size_t first = 0) const {
        // 24 characters are enough to tell the questions apart: "Wollen Sie die selektier" is
        // exactly that long. Start with the box count taken before the step under test to leave
        // out earlier boxes.
        std::string out;
        for (std::size_t i = first; i < modal.Boxes().size(); ++i) {
            const auto& b = modal.Boxes()[i];
            out += b.prompt.substr(0, 24) + "/" + std::to_string(b.buttons) + "|";
        }
        return out;
    }
};

}  // namespace

TEST_F(ClassCommands, NewEditRenameAndDeleteReadOnlyTheClassesOwnTextRows) {
    frmtabGrid& g = Start();
    int wholeReads = 0;
    sqlite3_trace_v2(pnalarm::AlarmDataEnv()->Alarme().Handle(), SQLITE_TRACE_STMT, CountWholeTextReads, &wholeReads);
    Choose(0);
    EXPECT_EQ(Signs("NeueMeldeklasse"), kNewSigns);
    // The dialog shows and writes the sign texts; a new name renames them.
    g.tdbK.SetRow(3);
    modal.ExpectForm("FClass", [&](forms::Form& f) {
        auto& d = dynamic_cast<FClass&>(f);
        d.txtName.SetText("");
        UserInput::Type(d.txtName, "Notice");
        UserInput::Choose(d.tabClass, 1);
        d.txtSign2.SetText("");
        UserInput::Type(d.txtSign2, "NQ");
        UserInput::Click(d.cmdOk);
    });
    Choose(1);
    // The sign text of a state: its name and German text (the dialog stores an empty text as one NUL).
    auto sign = [&](int state) {
        return QuerySql(db, "SELECT Name || ':' || CASE WHEN L1031 = char(0) THEN '(empty)' ELSE IFNULL(L1031, 'NULL') END "
                            "FROM TidxTexts WHERE ID = (SELECT Sign" + std::to_string(state) +
                                " FROM TalaMessageClasses WHERE Name = 'Notice')");
    };
    EXPECT_EQ(sign(2), "Notice gekommen quittiert:NQ");
    EXPECT_EQ(sign(1), "Notice gekommen:(empty)");
    // The class grid writes a sign text into its one row.
    const int sign3 = ShowColumn("Sign3");
    GridInput::TypeIntoCell(g.tdbK, 3, sign3, "NG");
    UserInput::PressKey(g.tdbK, forms::vbKeyReturn);
    g.VerifyAdds();
    EXPECT_EQ(sign(3), "Notice gegangen:NG");
    // The delete takes the four texts with it.
    g.inits().WriteAValueToCInits("RequestOnDelete", false);
    Select(3, 3);
    Choose(2);
    EXPECT_EQ(Classes(), "Alarm,Warning,Info");
    EXPECT_EQ(QuerySql(db, "SELECT COUNT(*) FROM TidxTexts WHERE Name LIKE 'Notice%'"), "0");
    sqlite3_trace_v2(pnalarm::AlarmDataEnv()->Alarme().Handle(), 0, nullptr, nullptr);
    EXPECT_EQ(wholeReads, 0);
    EXPECT_EQ(pnalarm::AlarmDataEnv()->rsALAMsgTxt().State(), data::adStateClosed);
    EXPECT_EQ(modal.Boxes().size(), 0u);
}

// One command has to keep several places in step: the class table, the class grid, the message
// grid's class list, the sign texts and the text groups. Checking them all shows which one was
// left behind.
TEST_F(ClassCommands, NewCreatesTheClassItsTextsAndListsItInTheMessageGrid) {
    frmtabGrid& g = Start();
    Choose(0);
    EXPECT_EQ(Classes(), "Alarm,Warning,Info,NeueMeldeklasse");
    EXPECT_EQ(GridNames(), "Alarm,Warning,Info,NeueMeldeklasse");
    EXPECT_EQ(ClassList(), "Alarm,Warning,Info,NeueMeldeklasse");
    EXPECT_EQ(Signs("NeueMeldeklasse"), kNewSigns);
    EXPECT_EQ(ClassTextGroups(), "Alarm,Warning,Info,NeueMeldeklasse");
    EXPECT_EQ(g.ActiveControl(), &g.tdbK);
    // F8 in the grid runs the same command; the next name is numbered.
    UserInput::PressKey(g.tdbK, forms::vbKeyF8);
    // The plain name is taken by the first run, so the second class gets the suffix 1.
    EXPECT_EQ(Classes(), "Alarm,Warning,Info,NeueMeldeklasse,NeueMeldeklasse1");
    EXPECT_EQ(ClassList(), "Alarm,Warning,Info,NeueMeldeklasse,NeueMeldeklasse1");
    // A disabled item refuses the key as well.
    g.MenuItem("mnuMeldeklasse", 0).SetEnabled(false);
    UserInput::PressKey(g.tdbK, forms::vbKeyF8);
    // Three sample classes plus the two new ones make 5; a sixth would mean that the key got past
    // the disabled item. Count() returns text, hence the string.
    EXPECT_EQ(Count("TalaMessageClasses"), "5");
    EXPECT_EQ(modal.Boxes().size(), 0u);
}

TEST_F(ClassCommands, ANewClassThatCannotBeStoredIsReportedAndLeavesNothing) {
    env.SetStudioLanguage(1033);
    Start();
    const std::string texts = Count("TidxTexts");
    ExecSql(db, "CREATE TRIGGER refuse BEFORE INSERT ON TalaMessageClasses BEGIN SELECT RAISE(ABORT, 'refused'); END");
    modal.ExpectBox(forms::vbOK);
    Choose(0);
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].title, "mnuMeldeklasse_Click");
    EXPECT_EQ(modal.Boxes()[0].prompt, "The message class could not be created: the database refused the change.");
    EXPECT_EQ(Classes(), "Alarm,Warning,Info");
    EXPECT_EQ(Count("TidxTexts"), texts);
    EXPECT_EQ(GridNames(), "Alarm,Warning,Info");
    EXPECT_EQ(ClassList(), "Alarm,Warning,Info");
}

TEST_F(ClassCommands, EditOpensTheDialogOnTheCurrentClassAndShowsWhatItWrote) {
    frmtabGrid& g = Start();
    g.tdbK.SetRow(2);
    bool paused = false, closed = false;
    // The script runs while Choose(1) is still waiting for the dialog. That is the one moment to
    // see that activation is paused and the class grid closed, so both are kept in locals and
    // checked afterwards.
    modal.ExpectForm("FClass", [&](forms::Form& f) {
        auto& d = dynamic_cast<FClass&>(f);
        paused = pnalarm::ActivationPaused();
        closed = g.tdbK.IsClosed();
        // Emptied first so that the typed name replaces "Info" instead of being added to it.
        d.txtName.SetText("");
        UserInput::Type(d.txtName, "Notice");
        UserInput::Choose(d.tabClass, 1);
        // The colour dialog opens from within the class dialog, so its expectation is queued here,
        // just before the click that needs it.
        modal.ExpectCommonDialog(forms::CommonDialog::Kind::Color, [](forms::CommonDialogChoice& c) {
            c.Color = 0x123456;
            return true;
        });
        UserInput::Click(d.clrBackColor1);
        UserInput::Click(d.cmdOk);
    });
    Choose(1);
    EXPECT_TRUE(paused);
    EXPECT_TRUE(closed);
    // The pause must end with the dialog.
    EXPECT_FALSE(pnalarm::ActivationPaused());
    EXPECT_EQ(Classes(), "Alarm,Warning,Notice");
    // The database holds the colour as a decimal number, so 0x123456 is compared as "1193046".
    EXPECT_EQ(QuerySql(db, "SELECT BackColor1 FROM TalaMessageClasses WHERE ID = 3"), std::to_string(0x123456));
    EXPECT_EQ(GridNames(), "Alarm,Warning,Notice");
    EXPECT_EQ(ClassList(), "Alarm,Warning,Notice");
    EXPECT_EQ(ClassTextGroups(), "Alarm,Warning,Notice");
    // The new colour is painted in the grid.
    const grid::Style style = g.tdbK.CellStyle(1, g.tdbK.RowBookmark(2), Col("BackColor1"));
    EXPECT_EQ(style.BackColor(), 0x123456);
    // The text colour follows from the background: this dark one gets white text.
    EXPECT_EQ(style.ForeColor(), 0xFFFFFF);
    EXPECT_EQ(modal.Boxes().size(), 0u);
}

// Two ways through the dialog that need no new class list: Cancel, and OK with just the comment
// changed. The second run comes from F9, which has to do the same as menu item 1.
TEST_F(ClassCommands, EditThatKeepsTheNameLeavesTheClassListAndCancelWritesNothing) {
    frmtabGrid& g = Start();
    g.tdbK.SetRow(1);
    // In SQL, joining text with NULL gives NULL, and GROUP_CONCAT skips NULLs. Without IFNULL a
    // class without a comment would drop out of the snapshot, and a change to its name would go
    // unseen.
    const std::string before = QuerySql(db, "SELECT GROUP_CONCAT(Name || IFNULL(Comment, ''), ',') FROM TalaMessageClasses");
    // The class list is not rebuilt: an item put in by hand survives.
    g.tdbM.Columns()("ClassID").Items().Add(core::Variant(99), core::Variant(std::string("Marker")));
    modal.ExpectForm("FClass", [](forms::Form& f) { UserInput::Click(dynamic_cast<FClass&>(f).cmdCancel); });
    Choose(1);
    EXPECT_EQ(QuerySql(db, "SELECT GROUP_CONCAT(Name || IFNULL(Comment, ''), ',') FROM TalaMessageClasses"), before);
    modal.ExpectForm("FClass", [](forms::Form& f) {
        auto& d = dynamic_cast<FClass&>(f);
        UserInput::Type(d.txtComment, "x");
        UserInput::Click(d.cmdOk);
    });
    UserInput::PressKey(g.tdbK, forms::vbKeyF9);
    EXPECT_EQ(QuerySql(db, "SELECT Comment FROM TalaMessageClasses WHERE ID = 2"), "x");
    // "Marker" exists just in the list's items, not in the database, so a refill from the table
    // would have lost it.
    EXPECT_EQ(ClassList(), "Alarm,Warning,Info,Marker");
    EXPECT_FALSE(g.tdbK.IsClosed());
    EXPECT_EQ(GridNames(), "Alarm,Warning,Info");
}

// Two questions can come before a delete: the general one, if RequestOnDelete is set, and the one
// about messages that use the class. Info is used by three messages and can get both; the new
// class is used by none and gets at most the first. A No to either must leave everything in place.
TEST_F(ClassCommands, DeleteAsksAsSetAndRemovesTheSelectedClassWithItsTexts) {
    struct Case {
        const char* name;
        bool request;
        int answer289, answer282;  // 0: not asked
        const char* prompts;
        bool deleted;
    } cases[] = {
        {"Info", true, forms::vbYes, forms::vbYes,
         "Wollen Sie die selektier/4|3 Meldungen zeigen auf d/260|", true},
        {"Info", true, forms::vbNo, 0, "Wollen Sie die selektier/4|", false},
        {"Info", true, forms::vbYes, forms::vbNo, "Wollen Sie die selektier/4|3 Meldungen zeigen auf d/260|", false},
        // The count question comes whatever the setting says.
        {"Info", false, 0, forms::vbYes, "3 Meldungen zeigen auf d/260|", true},
        {"NeueMeldeklasse", false, 0, 0, "", true},
        {"NeueMeldeklasse", true, forms::vbYes, 0, "Wollen Sie die selektier/4|", true},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.request ? " ask" : " silent"));
        // Each case on a project of its own.
        db = env.File("Plant" + std::to_string(++run) + ".pns");
        studio::CreateSampleProject(db);
        frmtabGrid& g = Start();
        // Adds NeueMeldeklasse as row 3, so both kinds of class, used and unused, are there in
        // each case.
        Choose(0);
        g.inits().WriteAValueToCInits("RequestOnDelete", c.request);
        const std::string id = ClassID(c.name);
        const std::size_t boxes = modal.Boxes().size();
        const std::string texts = Count("TidxTexts");
        // Read before the delete, since the class row that holds the text IDs is gone afterwards.
        // The first and the last sign stand for the four.
        const std::string signIds = QuerySql(db, "SELECT Sign1 || ',' || Sign4 FROM TalaMessageClasses WHERE ID = " + id);
        // Answers are queued in the order the questions come, and 0 queues nothing. For Info with
        // Yes then No, both boxes appear and the class stays.
        for (int answer : {c.answer289, c.answer282})
            if (answer) modal.ExpectBox(answer);
        // The selected class goes, not the current one.
        Select(std::string(c.name) == "Info" ? 2 : 3, 0);
        Choose(2);
        EXPECT_EQ(Prompts(boxes), c.prompts);
        const std::string others = std::string(c.name) == "Info" ? "Alarm,Warning,NeueMeldeklasse" : "Alarm,Warning,Info";
        const std::string all = "Alarm,Warning,Info,NeueMeldeklasse";
        EXPECT_EQ(Classes(), c.deleted ? others : all);
        EXPECT_EQ(GridNames(), c.deleted ? others : all);
        EXPECT_EQ(ClassList(), c.deleted ? others : all);
        EXPECT_EQ(ClassTextGroups(), c.deleted ? others : all);
        // A class owns four sign texts, one per state, so a delete lowers the count by exactly 4
        // and a refused one by 0.
        EXPECT_EQ(core::Val(Count("TidxTexts")), core::Val(texts) - (c.deleted ? 4 : 0));
        EXPECT_EQ(QuerySql(db, "SELECT COUNT(*) FROM TidxTexts WHERE ID IN (" + signIds + ")"), c.deleted ? "0" : "2");
        // The name is released together with the class; after a No it must still count as taken.
        EXPECT_EQ(pnalarm::IsNameFree(c.name, "Cls"), c.deleted);
        // Messages keep pointing to the class they had.
        EXPECT_EQ(QuerySql(db, "SELECT COUNT(*) FROM TalaMessages WHERE ClassID = 3"), "3");
        // An answer left in the queue would mean that a question did not come.
        EXPECT_EQ(modal.Pending(), 0u);
        // The next case opens another database, so the connection is closed and a fresh host made;
        // Start() then puts the new window into w.
        Disconnect();
        host = studio::StudioHost::Create();
    }
}

// Refusals come at three points: the system class is named in a box, the opened menu disables its
// item, and the command itself stops silently unless exactly one row is selected.
TEST_F(ClassCommands, DeleteRefusesSystemClassesAndAnythingButOneSelectedRow) {
    frmtabGrid& g = Start();
    // Warning (ID 2) is the system's.
    modal.ExpectBox(forms::vbOK);
    // Warning is selected while Info is current, so the box proves that the check looks at the
    // selected class.
    Select(1, 2);
    Choose(2);
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].prompt, "Die Meldeklassen 'Systemalarm' und 'Alarm' können nicht gelöscht werden");
    EXPECT_EQ(modal.Boxes()[0].buttons, 0);
    // Two rows selected: opening the menu disables its delete item, so Ctrl+Del is refused.
    GridInput::ClickRecordSelector(g.tdbK, 2);
    ASSERT_EQ(g.tdbK.SelBookmarks().Count(), 2);
    UserInput::PressKey(g.tdbK, forms::vbKeyDelete, 2);
    forms::Menu& del = g.MenuItem("mnuMeldeklasse", 2);
    EXPECT_FALSE(del.Enabled());
    // A caller that did not open the menu first stops at the selection, with two rows or none.
    del.SetEnabled(true);
    // RaiseClick runs the handler without opening the menu, so the selection check in the command
    // is what has to stop it.
    del.RaiseClick();
    g.tdbK.SelBookmarks().Clear();
    del.RaiseClick();
    // Still the one box from the system class: a wrong selection is refused without a message.
    EXPECT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(Classes(), "Alarm,Warning,Info");
    EXPECT_EQ(GridNames(), "Alarm,Warning,Info");
}

TEST_F(ClassCommands, ADeleteThatFailsHalfwayLeavesEverything) {
    env.SetStudioLanguage(1033);
    frmtabGrid& g = Start();
    g.inits().WriteAValueToCInits("RequestOnDelete", false);
    const std::string texts = Count("TidxTexts");
    // The text group is the last thing to go; the database refuses it.
    ExecSql(db, "CREATE TRIGGER refuse BEFORE DELETE ON TidxGroups BEGIN SELECT RAISE(ABORT, 'group refused'); END");
    modal.ExpectBox(forms::vbYes);
    modal.ExpectBox(forms::vbOK);
    Select(2, 0);
    Choose(2);
    ASSERT_EQ(modal.Boxes().size(), 2u);
    EXPECT_EQ(modal.Boxes()[1].title, "mnuMeldeklasse_Click");
    EXPECT_EQ(modal.Boxes()[1].prompt, "The message class could not be deleted: the database refused the change.");
    EXPECT_EQ(Classes(), "Alarm,Warning,Info");
    EXPECT_EQ(Count("TidxTexts"), texts);
    EXPECT_EQ(Signs("Info"), "Info gekommen:I:I,Info gekommen quittiert:IQ:IQ,Info gegangen:IG:IG,"
                             "Info quittiert gegangen:IGQ:IGQ");
    EXPECT_EQ(GridNames(), "Alarm,Warning,Info");
    EXPECT_FALSE(g.tdbK.IsClosed());
    EXPECT_FALSE(pnalarm::IsNameFree("Info", "Cls"));
    // Once the database lets it, the same delete goes through.
    ExecSql(db, "DROP TRIGGER refuse");
    modal.ExpectBox(forms::vbYes);
    Select(2, 0);
    Choose(2);
    EXPECT_EQ(Classes(), "Alarm,Warning");
}

// Closing the dialog sets up the grid's colour styles again, and a NULL colour must get through
// that as 0.
TEST_F(ClassCommands, AClassWithoutAColourIsRedrawnAfterTheDialogWithoutAnError) {
    ExecSql(db, "UPDATE TalaMessageClasses SET BackColor4 = NULL WHERE ID = 3");
    frmtabGrid& g = Start();
    g.tdbK.SetRow(2);
    // The dialog shows the missing colour as black; after it the grid goes on.
    modal.ExpectForm("FClass", [](forms::Form& f) { forms::UserInput::Click(f.GetControl("cmdCancel")); });
    Choose(1);
    EXPECT_TRUE(modal.Boxes().empty());
    EXPECT_EQ(GridNames(), "Alarm,Warning,Info");
    const grid::Column& back4 = g.tdbK.Splits(1).Columns()(Col("BackColor4"));
    // Must stop the test here, because back() on an empty list is undefined.
    ASSERT_FALSE(back4.RegexStyles().empty());
    // The anchors make the style fit the cell text 0 alone; without them it would also colour
    // cells such as 10 or 255000.
    EXPECT_EQ(back4.RegexStyles().back().Pattern, "^0$");
    EXPECT_EQ(back4.RegexStyles().back().CellStyle.ForeColor(), 0xFFFFFF);
}
