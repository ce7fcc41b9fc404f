// A cell entry still open in a grid is written before anything reads the grid's rows again: the
// menu commands, the keys that sort or jump, the statistics.
#include <functional>

#include <gtest/gtest.h>

#include "MessageGridFixture.h"
#include "forms/Keys.h"
#include "forms/Menu.h"
#include "forms/UserInput.h"
#include "grid/GridInput.h"

using forms::UserInput;
using grid::GridInput;

namespace {

class PendingEdits : public MessageGridFixture {
protected:
    void Choose(const char* menu, int item) { UserInput::ChooseMenu(w->MenuItem(menu, item)); }
    // Reads the entry back from the database table, not from the grid, so an entry that is merely
    // displayed doesn't count; an unwritten comment (NULL) comes back as "-".
    std::string Comment(const std::string& table, const std::string& name) {
        return Sql("SELECT IFNULL(Comment, '-') FROM " + table + " WHERE Name = '" + name + "'");
    }
};

}  // namespace

TEST_F(PendingEdits, AMessageEntryOpenInTheGridIsWrittenBeforeTheCommandReadsTheRows) {
    struct Case {
        const char* what;
        // Only Paste needs this step: it copies the group ALAM2 so that there is something to
        // paste, then clicks back to ALAM4, where the entry is typed. The key case vbKeyA + 14 is
        // the letter O, and shift 2 is Ctrl.
        std::function<void()> before;  // on the group Valves, before the entry
        std::function<void()> command;
    } cases[] = {
        {"Group > Paste",
         [this] {
             host->Click("ALAM2");
             Choose("mnuAlarmgruppe", 2);
             host->Click("ALAM4");
         },
         [this] { Choose("mnuAlarmgruppe", 3); }},
        {"Group > Copy", [] {}, [this] { Choose("mnuAlarmgruppe", 2); }},
        {"Ctrl+O", [] {}, [this] { UserInput::PressKey(M(), forms::vbKeyA + 14, 2); }},
        {"Ctrl+PgUp", [] {},
         [this] { UserInput::PressKey(M(), forms::vbKeyPageUp, 2); }},
        {"Ctrl+PgDn", [] {},
         [this] { UserInput::PressKey(M(), forms::vbKeyPageDown, 2); }},
        {"Extras > Statistics", [] {}, [this] { Choose("mnuExtra", 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start("ALAM4");
        c.before();
        GridInput::TypeIntoCell(M(), 1, Col("Comment"), "typed");
        // The entry must still be open here; had typing already written it, the check after the
        // command would pass without the command doing anything.
        ASSERT_TRUE(M().EditActive());
        c.command();
        EXPECT_EQ(Comment("TalaMessages", "Valve1Closed"), "typed");
        EXPECT_FALSE(M().DataChanged());
        EXPECT_EQ(modal.Boxes().size(), 0u);
        Disconnect();
        host = studio::StudioHost::Create();
        // Each case begins with a new host and empty comments. Otherwise the "typed" written by
        // Group > Paste would still be in the row and satisfy the check for Group > Copy.
        Exec("UPDATE TalaMessages SET Comment = NULL");
    }
}

TEST_F(PendingEdits, AClassEntryOpenInTheGridIsWrittenBeforeTheRowsAreReadAgain) {
    struct Case {
        const char* what;
        std::function<void()> command;
    } cases[] = {
        {"Ctrl+PgUp", [this] { UserInput::PressKey(w->tdbK, forms::vbKeyPageUp, 2); }},
        {"Ctrl+PgDn", [this] { UserInput::PressKey(w->tdbK, forms::vbKeyPageDown, 2); }},
        {"Extras > Statistics", [this] { Choose("mnuExtra", 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start("ALAM4");
        host->Click("ALAK");
        grid::DataGrid& k = w->tdbK;
        const int comment = k.Columns().IndexOf("Comment");
        // Makes the column visible in split 1 before the test types into its cell in row 1, the
        // class Warning.
        k.Splits(1).Columns()(comment).SetVisible(true);
        GridInput::TypeIntoCell(k, 1, comment, "typed");
        ASSERT_TRUE(k.EditActive());
        c.command();
        EXPECT_EQ(Comment("TalaMessageClasses", "Warning"), "typed");
        EXPECT_EQ(modal.Boxes().size(), 0u);
        Disconnect();
        host = studio::StudioHost::Create();
        // Clears the "typed" of this case, so the next one must write its own.
        Exec("UPDATE TalaMessageClasses SET Comment = NULL");
    }
}
