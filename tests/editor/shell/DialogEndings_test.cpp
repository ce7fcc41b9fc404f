// Every property dialog and editing command of the editor, opened as a person opens it on the sample
// project and ended three ways: left without OK (Cancel, Esc, the close box), OK on a write the
// database refuses, and OK. Whatever the ending, the rows, the texts, the settings, the name sets
// and the studio tree agree with each other, and nothing the person typed is lost without a word.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DialogEndingsFixture.h"
#include "ShownColumns.h"
#include "core/Convert.h"
#include "dialogs/FChannel.h"
#include "dialogs/FClass.h"
#include "dialogs/FGroup.h"
#include "dialogs/FMessage.h"
#include "forms/ComboBox.h"
#include "forms/CommonDialog.h"
#include "forms/CommandButton.h"
#include "forms/Keys.h"
#include "forms/Menu.h"
#include "forms/TextBox.h"
#include "forms/UserInput.h"
#include "foundation/CInit.h"
#include "grid/DataGrid.h"
#include "grid/GridInput.h"
#include "grid/ValueItems.h"
#include "shell/FConfigEditor.h"
#include "shell/frmtabGrid.h"

using forms::UserInput;
using grid::GridInput;
using pnalarm::frmtabGrid;

namespace {

constexpr std::int16_t kF8 = 119, kF9 = 120;

// One dialog or editing command: how the person opens it, what they type in it, what OK writes.
struct DialogCase {
    const char* name;
    void (*start)(DialogEndings&);             // starts the editor where the command is
    void (*run)(DialogEndings&);               // runs the command
    const char* form;                          // the modal form the command shows
    void (*type)(DialogEndings&, forms::Form&);  // what the person types, without leaving the dialog
    // The tables OK writes, each refused whole in turn; a "WHEN" after the table refuses only the
    // rows that meet it, so that what was written before that row has to be undone.
    std::vector<const char*> tables;
    std::string (*written)(DialogEndings&);    // what OK wrote, rendered
    std::string expected;                      // ... after a plain OK
    const char* told;                          // what the person reads when the database refuses it
    std::string kept;                          // what written renders when nothing was written
    bool reopens = false;                      // a refused write opens the dialog again, to try again or cancel
};


// Where each command is: the editor started there, and the command run.
void OnValves(DialogEndings& f, long groupParent) {
    f.OnGroup("ALAM2");
    f.Host().Click("ALAM4");
    f.WorksWith(4, groupParent, false);
}
void OnPumps(DialogEndings& f) {
    f.OnGroup("ALAM2");
    f.WorksWith(2, -1, false);
}
void BesideValves(DialogEndings& f) { OnValves(f, 0); }
void InValves(DialogEndings& f) { OnValves(f, 4); }
void OnClasses(DialogEndings& f) {
    f.OnClasses();
    f.WorksWith(-1, -1, true);
}

void EditGroup(DialogEndings& f) { f.Host().PressKey(kF9); }
void NewGroup(DialogEndings& f) {
    f.Host().Click("ALAM4");
    f.Host().PressKey(kF8);
}
void EditMessage(DialogEndings& f) {
    GridInput::ClickCell(f.Window().tdbM, 0, f.Window().tdbM.Columns().IndexOf("Comment"));
    f.Menu("mnuMeldung", 1);
}
void EditClass(DialogEndings& f) {
    f.Window().tdbK.SetRow(2);
    f.Menu("mnuMeldeklasse", 1);
}
void EditFreeParameter(DialogEndings& f) {
    GridInput::ClickHeader(f.Window().tdbM, f.Window().tdbM.Columns().IndexOf("Pressure"));
    f.Menu("mnuChannel", 1);
}
void Options(DialogEndings& f) { f.Menu("mnuExtra", 4); }
void Configuration(DialogEndings& f) { f.Menu("mnuExtra", 5); }

void Retype(forms::TextBox& box, const std::string& text) {
    box.SetText("");
    UserInput::Type(box, text);
}

// What the person types.
void TypeGroup(DialogEndings&, forms::Form& form) {
    auto& d = dynamic_cast<pnalarm::FGroup&>(form);
    Retype(d.txtName, "Gates");
    Retype(d.txtComment, "gate valves");
}
void TypeMessage(DialogEndings&, forms::Form& form) {
    auto& d = dynamic_cast<pnalarm::FMessage&>(form);
    Retype(d.txtName, "PumpX");
    Retype(d.txtTextID, "Pumpe X");
    UserInput::Choose(d.tabMessage, 2);
    GridInput::TypeIntoCell(d.tdb, 0, 1, "77");
    UserInput::PressKey(d.tdb, forms::vbKeyReturn);
}
void TypeClass(DialogEndings&, forms::Form& form) {
    auto& d = dynamic_cast<pnalarm::FClass&>(form);
    Retype(d.txtName, "Notice");
    Retype(d.txtComment, "for the log");
    UserInput::Choose(d.tabClass, 1);
    Retype(d.txtSign1, "N");
}
void TypeFreeParameter(DialogEndings&, forms::Form& form) { Retype(dynamic_cast<pnalarm::FChannel&>(form).txtName, "Bar"); }
// Both switches are on in the sample's settings.
void TypeOptions(DialogEndings& f, forms::Form& form) {
    auto& d = dynamic_cast<pnalarm::FConfigEditor&>(form);
    EXPECT_EQ(d.chkSaveOnExit.Value(), 1);
    EXPECT_EQ(d.chkDelQuestion.Value(), 1);
    d.chkSaveOnExit.SetValue(d.chkSaveOnExit.Value() ? 0 : 1);
    d.chkDelQuestion.SetValue(d.chkDelQuestion.Value() ? 0 : 1);
    f.Modal().ExpectCommonDialog(forms::CommonDialog::Kind::Font, [](forms::CommonDialogChoice& c) {
        c.FontName = "DejaVu Sans";
        c.FontSize = 12;
        return true;
    });
    UserInput::Click(d.cmdEditorFont);
    UserInput::Choose(d.tabConfig, 1);
    d.lstMessageColChoosed.SetListIndex(0);
    UserInput::DoubleClick(d.lstMessageColChoosed);
}
void TypeConfiguration(DialogEndings&, forms::Form& form) {
    UserInput::Choose(form.ControlAs<forms::ComboBox>("cmbProjectLanguage"), 1);
}

// What OK writes.
std::string GroupWritten(DialogEndings& f) {
    const std::string id = f.Q("SELECT ID FROM TalaGroups WHERE Name = 'Gates'");
    if (id.empty()) return "";
    return f.Q("SELECT g.Name || '|' || g.Comment || '|' || tg.Name || '|' || t.Name || '|' || t.L1031 FROM TalaGroups g "
               "JOIN TidxGroups tg ON tg.Parameter = g.ID AND tg.Type = -1 JOIN TidxTexts t ON t.ID = g.TextID "
               "WHERE g.ID = (SELECT MAX(ID) FROM TalaGroups WHERE Name = 'Gates')") +
           "|" + f.Host().Tree().Node("ALAM" + id).Text;
}
std::string MessageWritten(DialogEndings& f) {
    grid::DataGrid& g = f.Window().tdbM;
    return g.CellText(g.RowBookmark(0), g.Columns().IndexOf("Name")) + "|" + f.Q("SELECT m.Name || '|' || t.L1031 || '|' || hex(o.L1031) FROM TalaMessages m JOIN TidxTexts t ON "
               "t.ID = m.TextID JOIN TalaMessageOutput o ON o.ParentID = m.ID AND o.ChannelID = 1 WHERE m.ID = "
               "(SELECT ID FROM TalaMessages WHERE ParentID = 2 ORDER BY ID LIMIT 1)");
}
std::string ClassWritten(DialogEndings& f) {
    grid::DataGrid& g = f.Window().tdbK;
    // The message grid lists the classes by name.
    grid::ValueItems& items = f.Window().tdbM.Columns()("ClassID").Items();
    std::string listed;
    for (int i = 0; i < items.Count(); ++i) listed += (i ? "," : "") + core::CStr(items.Item(i).DisplayValue);
    return g.CellText(g.RowBookmark(2), g.Columns().IndexOf("Name")) + "|" + listed + "|" +
           f.Q("SELECT c.Name || '|' || IFNULL(c.Comment, '') || '|' || t.Name || '|' || t.L1031 || '|' || tg.Name "
               "FROM TalaMessageClasses c JOIN TidxTexts t ON t.ID = c.Sign1 JOIN TidxGroups tg ON tg.ParentID = "
               "(SELECT ID FROM TidxGroups WHERE Type = -10) AND tg.Name = c.Name WHERE c.ID = 3");
}
std::string FreeParameterWritten(DialogEndings& f) {
    const bool column = f.Window().tdbM.Columns().IndexOf("Bar") >= 0;
    return f.Q("SELECT Description FROM TalaMessageChannels WHERE ID = 1") + (column ? "|column" : "|no column");
}
std::string OptionsWritten(DialogEndings& f) {
    frmtabGrid& w = f.Window();
    return core::CStr(w.inits().ReadAValueFromCInits("SaveOnExit", false)) + "|" +
           core::CStr(w.inits().ReadAValueFromCInits("RequestOnDelete", true)) + "|" +
           ShownColumns(w.tdbM, 1) + "|" +
           w.Font()->Describe() + "|" + w.tdbM.Font()->Describe() + "|" + w.tdbK.Font()->Describe();
}
std::string ConfigurationWritten(DialogEndings& f) {
    return f.Q("SELECT Value FROM TcfgSettings WHERE Section = 'Global' AND Name = 'LCID'");
}

// The message grid's columns after the first shown one (VarEvent) was taken off in the options.
const std::string kShownAfter = "VarEventBitNo,L1031,ClassID,Priority,Comment,Pressure,Factor,Note,Manual,Symbol";
// The renamed runtime-name text of a group, the last row the group commands write; the third sign
// text of the class Info, written after its first two.
constexpr const char* kGrpTexts = "TidxTexts WHEN NEW.Name LIKE 'grp%'";
constexpr const char* kThirdSign = "TidxTexts WHEN NEW.ID = 11";
constexpr const char* kGroupRefused = "Zurückschreiben von Gruppen-Dialog fehlgegangen";

const DialogCase kCases[] = {
    // The runtime name follows the name only while both are equal: Valves has its own.
    {"EditGroup", BesideValves, EditGroup, "FGroup", TypeGroup, {"TalaGroups", "TidxTexts", "TidxGroups", kGrpTexts}, GroupWritten,
     "Gates|gate valves|Gates|grpGates|Ventile|Gates", kGroupRefused, ""},
    {"NewGroup", InValves, NewGroup, "FGroup", TypeGroup, {"TalaGroups", "TidxTexts", "TidxGroups", kGrpTexts}, GroupWritten,
     "Gates|gate valves|Gates|grpGates|Gates|Gates", kGroupRefused, ""},
    {"EditMessage", OnPumps, EditMessage, "FMessage", TypeMessage, {"TalaMessages", "TidxTexts", "TalaMessageOutput"},
     MessageWritten, "PumpX|PumpX|Pumpe X|4D00000000", "Zurückschreiben von Message-Dialog fehlgegangen",
     "Pump1Fault|Pump1Fault|Pumpe 1 Störung|0C00000000"},
    {"EditClass", OnClasses, EditClass, "FClass", TypeClass, {"TalaMessageClasses", "TidxTexts", "TidxGroups", kThirdSign}, ClassWritten,
     "Notice|Alarm,Warning,Notice|Notice|for the log|Notice gekommen|N|Notice", "Zurückschreiben von Meldeklassen-Dialog fehlgegangen",
     "Info|Alarm,Warning,Info|Info||Info gekommen|I|Info"},
    {"EditFreeParameter", OnPumps, EditFreeParameter, "FChannel", TypeFreeParameter, {"TalaMessageChannels"},
     FreeParameterWritten, "Bar|column", "Der freie Parameter konnte nicht gespeichert werden: die Datenbank hat die Änderung abgelehnt.",
     "Pressure|no column", true},
    {"Options", OnPumps, Options, "FConfigEditor", TypeOptions, {}, OptionsWritten,
     "False|False|" + kShownAfter + "|DejaVu Sans 12|DejaVu Sans 12|DejaVu Sans 12", "",
     "True|True|VarEvent," + kShownAfter + "|Arial 8.25|Arial 8|Arial 8"},
    {"Configuration", OnPumps, Configuration, "FStudioConfiguration", TypeConfiguration, {"TcfgSettings"}, ConfigurationWritten,
     "1033", "Die Projektkonfiguration konnte nicht gespeichert werden: die Datenbank hat die Änderung abgelehnt.", "1031"},
};

// The cases whose OK writes to the database.
std::vector<DialogCase> WritingCases() {
    std::vector<DialogCase> out;
    for (const DialogCase& c : kCases)
        if (!c.tables.empty()) out.push_back(c);
    return out;
}

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

std::string CaseName(const ::testing::TestParamInfo<DialogCase>& info) { return info.param.name; }

class LeftWithoutOk : public DialogEndings, public ::testing::WithParamInterface<DialogCase> {};
class RefusedWrite : public DialogEndings, public ::testing::WithParamInterface<DialogCase> {};
class PlainOk : public DialogEndings, public ::testing::WithParamInterface<DialogCase> {};

forms::CommandButton& Button(forms::Form& form, const char* name) {
    return form.ControlAs<forms::CommandButton>(name);
}

}  // namespace

TEST_P(LeftWithoutOk, ChangesNothing) {
    const DialogCase& c = GetParam();
    const std::function<void(forms::Form&)> leave[] = {
        [](forms::Form& f) { UserInput::Click(Button(f, "cmdCancel")); },
        [](forms::Form& f) { UserInput::PressKey(f, forms::vbKeyEscape); },
        [](forms::Form& f) { UserInput::CloseWindow(f); },
    };
    // The settings file the studio leaves when it closes without the command having run.
    c.start(*this);
    Again();
    const std::string closed = SettingsFileText();
    ASSERT_NE(closed.find("SaveOnExit"), std::string::npos);
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        FreshProject();
        std::string before;
        modal.ExpectForm(c.form, [&](forms::Form& f) {
            before = State();
            c.type(*this, f);
            leave[way](f);
        });
        c.start(*this);
        c.run(*this);
        EXPECT_EQ(modal.Pending(), 0u);
        EXPECT_EQ(Changes(before, State()), "");
        EXPECT_EQ(c.written(*this), c.kept);
        EXPECT_EQ(NameSetMismatches(), "");
        EXPECT_TRUE(modal.Boxes().empty()) << modal.Boxes().front().prompt;
        EXPECT_TRUE(host->TakeFailures().empty());
        Again();
        EXPECT_EQ(Changes(closed, SettingsFileText()), "");
    }
}

TEST_P(PlainOk, WritesWhatWasTyped) {
    const DialogCase& c = GetParam();
    modal.ExpectForm(c.form, [&](forms::Form& f) {
        c.type(*this, f);
        UserInput::Click(Button(f, "cmdOk"));
    });
    c.start(*this);
    c.run(*this);
    EXPECT_EQ(modal.Pending(), 0u);
    EXPECT_EQ(c.written(*this), c.expected);
    EXPECT_EQ(NameSetMismatches(), "");
    EXPECT_TRUE(modal.Boxes().empty()) << modal.Boxes().front().prompt;
    EXPECT_TRUE(host->TakeFailures().empty());
}

TEST_P(RefusedWrite, IsToldPlainlyAndLeavesNothingHalfWritten) {
    const DialogCase& c = GetParam();
    for (const char* table : c.tables) {
        SCOPED_TRACE(table);
        const std::string refuse = std::string(" ON ") + table + " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END";
        std::string before, settings;
        std::vector<std::string> shown;
        const std::size_t boxes = modal.Boxes().size();
        modal.ExpectForm(c.form, [&](forms::Form& f) {
            before = Rows() + Tree();
            settings = Settings();
            c.type(*this, f);
            ExecSql(Db(), "CREATE TRIGGER refuseUpdate BEFORE UPDATE" + refuse);
            ExecSql(Db(), "CREATE TRIGGER refuseInsert BEFORE INSERT" + refuse);
            modal.ExpectBox([&](const forms::MessageBoxRequest& box) {
                shown.push_back(box.prompt);
                // Left as it opens again.
                if (c.reopens)
                    modal.ExpectForm(c.form, [](forms::Form& again) { UserInput::Click(Button(again, "cmdCancel")); });
                return forms::vbOK;
            });
            UserInput::Click(Button(f, "cmdOk"));
            if (f.Visible()) UserInput::Click(Button(f, "cmdCancel"));
        });
        c.start(*this);
        c.run(*this);
        EXPECT_EQ(modal.Pending(), 0u);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], c.told);
        EXPECT_EQ(shown[0].find("UPDATE"), std::string::npos) << shown[0];
        EXPECT_EQ(shown[0].find("INSERT"), std::string::npos) << shown[0];
        EXPECT_EQ(shown[0].find(Db()), std::string::npos) << shown[0];
        EXPECT_EQ(Changes(before, Rows() + Tree()), "");
        EXPECT_EQ(c.written(*this), c.kept);
        EXPECT_EQ(Changes(settings, Settings()), "");
        EXPECT_EQ(NameSetMismatches(), "");
        EXPECT_TRUE(host->TakeFailures().empty());
        // Once the database takes the write again, the same entry lands.
        ExecSql(Db(), "DROP TRIGGER refuseUpdate");
        ExecSql(Db(), "DROP TRIGGER refuseInsert");
        modal.ExpectForm(c.form, [&](forms::Form& f) {
            c.type(*this, f);
            UserInput::Click(Button(f, "cmdOk"));
        });
        c.run(*this);
        EXPECT_EQ(modal.Pending(), 0u);
        EXPECT_EQ(c.written(*this), c.expected);
        EXPECT_EQ(NameSetMismatches(), "");
        EXPECT_EQ(modal.Boxes().size(), boxes + 1);
        Again();
        FreshProject();
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, LeftWithoutOk, ::testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Dialogs, PlainOk, ::testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Dialogs, RefusedWrite, ::testing::ValuesIn(WritingCases()), CaseName);
