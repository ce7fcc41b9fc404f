// The commands that make a new group, message or class, on a database that refuses one of the
// tables they write: the person is told in a plain sentence, nothing of the new thing stays, the
// views, the tree and the name sets show the rows, and once the database takes writes again the
// same command makes the thing whole.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DialogEndingsFixture.h"
#include "core/Convert.h"
#include "dialogs/FGroup.h"
#include "forms/CommandButton.h"
#include "forms/Screen.h"
#include "forms/UserInput.h"
#include "grid/DataGrid.h"
#include "grid/ValueItems.h"

using forms::UserInput;

namespace {

constexpr std::int16_t kF8 = 119;

// The names of the rows a grid shows.
std::string GridNames(grid::DataGrid& g) {
    std::string out;
    const int col = g.Columns().IndexOf("Name");
    for (long r = 0; r < g.RowCount(); ++r) out += (r ? "," : "") + g.CellText(g.RowBookmark(r), col);
    return out;
}

struct NewCase {
    const char* name;
    void (*start)(DialogEndings&);
    void (*run)(DialogEndings&);
    std::vector<const char*> tables;      // the tables the command writes
    std::string (*view)(DialogEndings&);  // what the person sees of the kind
    const char* told;
    const char* made;  // the view after the command has made one
};

void StartOnValves(DialogEndings& f) {
    f.OnGroup("ALAM2");
    f.Host().Click("ALAM4");
    f.WorksWith(4, 4, false);
}
void NewGroup(DialogEndings& f) { f.Host().PressKey(kF8); }
std::string Groups(DialogEndings& f) {
    return f.Q("SELECT GROUP_CONCAT(Name, ',') FROM TalaGroups WHERE ParentID = 4") + "|" + f.Tree() + "|" +
           f.Host().SelectedKey();
}

void StartOnPumps(DialogEndings& f) {
    f.OnGroup("ALAM2");
    f.WorksWith(2, -1, false);
}
void NewMessage(DialogEndings& f) { f.Menu("mnuMeldung", 0); }
std::string Messages(DialogEndings& f) { return GridNames(f.Window().tdbM); }

void StartOnClasses(DialogEndings& f) {
    f.OnClasses();
    f.WorksWith(-1, -1, true);
}
void NewClass(DialogEndings& f) { f.Menu("mnuMeldeklasse", 0); }
std::string Classes(DialogEndings& f) {
    grid::ValueItems& items = f.Window().tdbM.Columns()("ClassID").Items();
    std::string list;
    for (int i = 0; i < items.Count(); ++i) list += (i ? "," : "") + core::CStr(items.Item(i).DisplayValue);
    return GridNames(f.Window().tdbK) + "|" + list;
}

const NewCase kNewCases[] = {
    {"NewGroup", StartOnValves, NewGroup, {"TalaGroups", "TidxGroups", "TidxTexts"}, Groups,
     "The message group could not be created: the database refused the change.",
     "NeueMeldegruppe|Plant(Pumps(Motors)),Valves(NeueMeldegruppe)|ALAM5"},
    {"NewMessage", StartOnPumps, NewMessage, {"TalaMessages", "TidxTexts"}, Messages,
     "The message could not be created: the database refused the change.",
     "Pump1Fault,Pump2Fault,PumpPressureLow,Msg9"},
    {"NewClass", StartOnClasses, NewClass, {"TalaMessageClasses", "TidxGroups", "TidxTexts"}, Classes,
     "The message class could not be created: the database refused the change.",
     "Alarm,Warning,Info,NeueMeldeklasse|Alarm,Warning,Info,NeueMeldeklasse"},
};

void PrintTo(const NewCase& c, std::ostream* os) { *os << c.name; }

class RefusedNew : public DialogEndings, public ::testing::WithParamInterface<NewCase> {};

}  // namespace

TEST_P(RefusedNew, IsToldPlainlyLeavesNothingAndTheRetryLands) {
    const NewCase& c = GetParam();
    for (const char* table : c.tables) {
        SCOPED_TRACE(table);
        c.start(*this);
        const std::string rows = Rows(), settings = Settings(), view = c.view(*this);
        const std::size_t boxes = modal.Boxes().size();
        const std::string refuse = std::string(" ON ") + table + " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END";
        ExecSql(Db(), "CREATE TRIGGER refuseUpdate BEFORE UPDATE" + refuse);
        ExecSql(Db(), "CREATE TRIGGER refuseInsert BEFORE INSERT" + refuse);
        modal.ExpectBox(forms::vbOK);
        c.run(*this);
        ASSERT_EQ(modal.Boxes().size(), boxes + 1);
        EXPECT_EQ(modal.Boxes().back().prompt, c.told);
        EXPECT_EQ(Changes(rows, Rows()), "");
        EXPECT_EQ(Changes(settings, Settings()), "");
        EXPECT_EQ(c.view(*this), view);
        EXPECT_EQ(NameSetMismatches(), "");
        EXPECT_EQ(forms::Screen::MousePointer(), forms::vbDefault);

        ExecSql(Db(), "DROP TRIGGER refuseUpdate");
        ExecSql(Db(), "DROP TRIGGER refuseInsert");
        // A new group opens its dialog; it is left as it opens.
        if (std::string(c.name) == "NewGroup")
            modal.ExpectForm("FGroup", [](forms::Form& f) {
                UserInput::Click(dynamic_cast<pnalarm::FGroup&>(f).cmdCancel);
            });
        c.run(*this);
        EXPECT_EQ(modal.Pending(), 0u);
        EXPECT_EQ(modal.Boxes().size(), boxes + 1);
        EXPECT_EQ(c.view(*this), c.made);
        EXPECT_EQ(NameSetMismatches(), "");
        EXPECT_TRUE(host->TakeFailures().empty());
        Again();
        FreshProject();
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, RefusedNew, ::testing::ValuesIn(kNewCases),
                         [](const ::testing::TestParamInfo<NewCase>& info) { return std::string(info.param.name); });
