// Every property dialog and editing command of the editor, opened as a person opens it on the sample
// project and ended three ways: left without OK (Cancel, Esc, the close box), OK on a write the
// database refuses, and OK. Whatever the ending, the rows, the texts, the settings, the name sets
// and the studio tree agree with each other, and nothing the person typed is lost without a word.
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EntryFixture.h"
#include "alarmdata/MDblName.h"
#include "core/Convert.h"
#include "dialogs/FChannel.h"
#include "dialogs/FClass.h"
#include "dialogs/FGroup.h"
#include "dialogs/FMessage.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Keys.h"
#include "forms/Menu.h"
#include "forms/TextBox.h"
#include "forms/UserInput.h"
#include "foundation/CInit.h"
#include "foundation/CInitItem.h"
#include "foundation/StudioSettingsFile.h"
#include "grid/DataGrid.h"
#include "grid/GridInput.h"
#include "shell/FConfigEditor.h"
#include "shell/frmtabGrid.h"
#include "studio/services/IndexTextForm.h"

using forms::UserInput;
using grid::GridInput;
using pnalarm::frmtabGrid;

namespace {

constexpr std::int16_t kF8 = 119, kF9 = 120;
// The tables an editing command may write.
const char* const kTables[] = {"TalaGroups", "TalaMessages",        "TalaMessageClasses", "TidxGroups",
                               "TidxTexts",  "TalaMessageChannels", "TalaMessageOutput",  "TcfgSettings"};

class DialogEndings;

// One dialog or editing command: how the person opens it, what they type in it, what OK writes.
struct DialogCase {
    const char* name;
    std::function<void(DialogEndings&)> open;  // starts the editor where the command is and runs it
    const char* form;                          // the modal form the command shows
    std::function<void(forms::Form&)> type;    // what the person types, without leaving the dialog
    std::vector<const char*> tables;           // the tables OK writes
    std::string (*written)(DialogEndings&);    // what OK wrote, rendered
    const char* expected;                      // ... after a plain OK
    const char* told;                          // what the person reads when the database refuses it
};

class DialogEndings : public EntryFixture {
public:
    frmtabGrid& Window() { return *connect->MainWindow(); }
    studio::StudioHost& Host() { return *host; }
    // The studio closed and started again on the same project, for the next try.
    void Again() {
        Disconnect();
        connect.reset();
        host = studio::StudioHost::Create();
    }
    // The editor shown on a group with its message grid in front.
    void OnGroup(const std::string& key) {
        Connect(db);
        host->Click("ALA0");
        host->Expand("ALAM0");
        host->Expand("ALAM1");
        host->Click(key);
        host->DoubleClick(key);
        ASSERT_TRUE(connect->Started());
    }
    // The editor shown on the classes with the class grid in front.
    void OnClasses() {
        Connect(db);
        host->Click("ALA0");
        host->Click("ALAK");
        host->DoubleClick("ALAK");
        ASSERT_TRUE(connect->Started());
    }
    void Menu(const char* menu, int item) { UserInput::ChooseMenu(Window().MenuItem(menu, item)); }

    std::string Q(const std::string& sql) { return QuerySql(db, sql); }
    // Every row of every table the commands may write, one line a row.
    std::string Rows() {
        std::string out;
        for (const char* table : kTables) {
            const std::string t(table);
            const std::string cols = Q("SELECT GROUP_CONCAT('quote(\"' || name || '\")', ' || ''|'' || ') FROM "
                                       "pragma_table_info('" + t + "')");
            out += Q("SELECT GROUP_CONCAT(r, char(10)) FROM (SELECT '" + t + ":' || " + cols + " AS r FROM " + t +
                     " ORDER BY rowid)") + "\n";
        }
        return out;
    }
    // The lines of after that before does not have ("+") and the other way round ("-").
    static std::string Changes(const std::string& before, const std::string& after) {
        auto lines = [](const std::string& text) {
            std::vector<std::string> out;
            std::stringstream s(text);
            for (std::string line; std::getline(s, line);) out.push_back(line);
            return out;
        };
        const std::vector<std::string> a = lines(before), b = lines(after);
        std::string out;
        for (const std::string& l : b)
            if (std::find(a.begin(), a.end(), l) == a.end()) out += "+" + l + "\n";
        for (const std::string& l : a)
            if (std::find(b.begin(), b.end(), l) == b.end()) out += "-" + l + "\n";
        return out;
    }
    std::string SettingsFileText() const {
        std::stringstream s;
        s << std::ifstream(pnalarm::StudioSettingsFile::PathBeside(db)).rdbuf();
        return s.str();
    }
    // The settings store of the window, key by key.
    std::string Settings() {
        std::string out;
        std::function<void(const pnalarm::CInitItems&, const std::string&)> walk =
            [&](const pnalarm::CInitItems& items, const std::string& path) {
                for (const auto& item : items) {
                    const std::string key = path.empty() ? item->Name : path + "." + item->Name;
                    if (item->itms.Count() != 0) walk(item->itms, key);
                    else out += key + "=" + pnalarm::CInit::ValueToString(item->val) + "\n";
                }
            };
        walk(Window().inits().Items(), "");
        return out;
    }
    // The group tree as the studio shows it.
    std::string Tree() { return host->Tree().Render(studio::StudioTree::Label::Text, "ALAM0"); }
    // Where a name set and the rows disagree: every stored name of the kind must be taken in the
    // set, and each probe name free unless it is stored.
    std::string SetMismatches(const char* kind, const std::string& rowsQuery, std::vector<std::string> probes) {
        std::vector<std::string> stored;
        const std::string names = Q("SELECT GROUP_CONCAT(Name, char(1)) FROM (" + rowsQuery + ")");
        for (std::size_t at = 0; !names.empty() && at <= names.size();) {
            const std::size_t end = std::min(names.find('\x01', at), names.size());
            stored.push_back(names.substr(at, end - at));
            at = end + 1;
        }
        std::string out;
        for (const std::string& n : stored)
            if (pnalarm::IsNameFree(n, kind)) out += std::string(kind) + " " + n + " stored but free; ";
        for (const std::string& n : probes) {
            const bool isStored = std::find(stored.begin(), stored.end(), n) != stored.end();
            if (!isStored && !pnalarm::IsNameFree(n, kind)) out += std::string(kind) + " " + n + " taken but not stored; ";
        }
        return out;
    }
    // The name sets the command worked with against the rows: the messages of the group the grid
    // shows, the groups beside the edited one, every class.
    std::string NameSetMismatches() {
        const std::vector<std::string> probes = {"Gates", "Notice", "PumpX", "Pump1Fault", "Valves", "Info"};
        std::string out;
        if (m_messageGroup >= 0)
            out += SetMismatches("Msg", "SELECT Name FROM TalaMessages WHERE ParentID = " +
                                            std::to_string(m_messageGroup), probes);
        if (m_groupParent >= 0)
            out += SetMismatches("Grp", "SELECT Name FROM TalaGroups WHERE ParentID = " +
                                            std::to_string(m_groupParent), probes);
        if (m_classes) out += SetMismatches("Cls", "SELECT Name FROM TalaMessageClasses", probes);
        return out;
    }
    // Everything a dialog left without OK must leave as it was.
    std::string State() { return Rows() + Settings() + SettingsFileText() + "\ntree:" + Tree(); }

    // The sets a command works with: the group whose messages the message set holds, the group
    // whose children the group set holds, the class set; -1 or false for a set it leaves alone.
    void WorksWith(long messageGroup, long groupParent, bool classes) {
        m_messageGroup = messageGroup;
        m_groupParent = groupParent;
        m_classes = classes;
    }

private:
    long m_messageGroup = -1;
    long m_groupParent = -1;
    bool m_classes = false;
};

// The opening commands.
void EditGroup(DialogEndings& f) {
    f.OnGroup("ALAM2");
    f.Host().Click("ALAM4");
    f.WorksWith(4, 0, false);
    f.Host().PressKey(kF9);
}
void NewGroup(DialogEndings& f) {
    f.OnGroup("ALAM2");
    f.Host().Click("ALAM4");
    f.WorksWith(4, 4, false);
    f.Host().PressKey(kF8);
}
void EditMessage(DialogEndings& f) {
    f.OnGroup("ALAM2");
    f.WorksWith(2, -1, false);
    GridInput::ClickCell(f.Window().tdbM, 0, f.Window().tdbM.Columns().IndexOf("Comment"));
    f.Menu("mnuMeldung", 1);
}
void EditClass(DialogEndings& f) {
    f.OnClasses();
    f.WorksWith(-1, -1, true);
    f.Window().tdbK.SetRow(2);
    f.Menu("mnuMeldeklasse", 1);
}
void EditFreeParameter(DialogEndings& f) {
    f.OnGroup("ALAM2");
    GridInput::ClickHeader(f.Window().tdbM, f.Window().tdbM.Columns().IndexOf("Pressure"));
    f.Menu("mnuChannel", 1);
}
void Options(DialogEndings& f) {
    f.OnGroup("ALAM2");
    f.Menu("mnuExtra", 4);
}
void Configuration(DialogEndings& f) {
    f.OnGroup("ALAM2");
    f.Menu("mnuExtra", 5);
}

void Retype(forms::TextBox& box, const std::string& text) {
    box.SetText("");
    UserInput::Type(box, text);
}

// What the person types.
void TypeGroup(forms::Form& form) {
    auto& d = dynamic_cast<pnalarm::FGroup&>(form);
    Retype(d.txtName, "Gates");
    Retype(d.txtComment, "gate valves");
}
void TypeMessage(forms::Form& form) {
    auto& d = dynamic_cast<pnalarm::FMessage&>(form);
    Retype(d.txtName, "PumpX");
    Retype(d.txtTextID, "Pumpe X");
    UserInput::Choose(d.tabMessage, 2);
    GridInput::TypeIntoCell(d.tdb, 0, 1, "77");
    UserInput::PressKey(d.tdb, forms::vbKeyReturn);
}
void TypeClass(forms::Form& form) {
    auto& d = dynamic_cast<pnalarm::FClass&>(form);
    Retype(d.txtName, "Notice");
    Retype(d.txtComment, "for the log");
    UserInput::Choose(d.tabClass, 1);
    Retype(d.txtSign1, "N");
}
void TypeFreeParameter(forms::Form& form) { Retype(dynamic_cast<pnalarm::FChannel&>(form).txtName, "Bar"); }
// Both switches are on in the sample's settings.
void TypeOptions(forms::Form& form) {
    auto& d = dynamic_cast<pnalarm::FConfigEditor&>(form);
    EXPECT_EQ(d.chkSaveOnExit.Value(), 1);
    EXPECT_EQ(d.chkDelQuestion.Value(), 1);
    d.chkSaveOnExit.SetValue(d.chkSaveOnExit.Value() ? 0 : 1);
    d.chkDelQuestion.SetValue(d.chkDelQuestion.Value() ? 0 : 1);
    UserInput::Choose(d.tabConfig, 1);
    d.lstMessageColChoosed.SetListIndex(0);
    UserInput::DoubleClick(d.lstMessageColChoosed);
}
void TypeConfiguration(forms::Form& form) {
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
    return f.Q("SELECT m.Name || '|' || t.L1031 || '|' || hex(o.L1031) FROM TalaMessages m JOIN TidxTexts t ON "
               "t.ID = m.TextID JOIN TalaMessageOutput o ON o.ParentID = m.ID AND o.ChannelID = 1 WHERE m.ID = "
               "(SELECT ID FROM TalaMessages WHERE ParentID = 2 ORDER BY ID LIMIT 1)");
}
std::string ClassWritten(DialogEndings& f) {
    return f.Q("SELECT c.Name || '|' || c.Comment || '|' || t.Name || '|' || t.L1031 || '|' || tg.Name FROM "
               "TalaMessageClasses c JOIN TidxTexts t ON t.ID = c.Sign1 JOIN TidxGroups tg ON tg.ParentID = "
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
           (w.tdbM.Columns()("ClassID").Visible() ? "ClassID shown" : "ClassID hidden");
}
std::string ConfigurationWritten(DialogEndings& f) {
    return f.Q("SELECT Value FROM TcfgSettings WHERE Section = 'Global' AND Name = 'LCID'");
}

constexpr const char* kGroupRefused = "Zurückschreiben von Gruppen-Dialog fehlgegangen";

const DialogCase kCases[] = {
    // The runtime name follows the name only while both are equal: Valves has its own.
    {"EditGroup", EditGroup, "FGroup", TypeGroup, {"TalaGroups", "TidxTexts", "TidxGroups"}, GroupWritten,
     "Gates|gate valves|Gates|grpGates|Ventile|Gates", kGroupRefused},
    {"NewGroup", NewGroup, "FGroup", TypeGroup, {"TalaGroups", "TidxTexts", "TidxGroups"}, GroupWritten,
     "Gates|gate valves|Gates|grpGates|Gates|Gates", kGroupRefused},
    {"EditMessage", EditMessage, "FMessage", TypeMessage, {"TalaMessages", "TidxTexts", "TalaMessageOutput"},
     MessageWritten, "PumpX|Pumpe X|4D00000000", "Zurückschreiben von Message-Dialog fehlgegangen"},
    {"EditClass", EditClass, "FClass", TypeClass, {"TalaMessageClasses", "TidxTexts", "TidxGroups"}, ClassWritten,
     "Notice|for the log|Notice gekommen|N|Notice", "Zurückschreiben von Meldeklassen-Dialog fehlgegangen"},
    {"EditFreeParameter", EditFreeParameter, "FChannel", TypeFreeParameter, {"TalaMessageChannels"},
     FreeParameterWritten, "Bar|column", "The free parameter could not be stored: the database refused the change."},
    {"Options", Options, "FConfigEditor", TypeOptions, {}, OptionsWritten, "False|False|ClassID hidden", ""},
    {"Configuration", Configuration, "FStudioConfiguration", TypeConfiguration, {"TcfgSettings"}, ConfigurationWritten,
     "1033", "The project configuration could not be stored: the database refused the change."},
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
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        std::string before, sets;
        modal.ExpectForm(c.form, [&](forms::Form& f) {
            before = State();
            c.type(f);
            leave[way](f);
        });
        c.open(*this);
        EXPECT_EQ(modal.Pending(), 0u);
        EXPECT_EQ(Changes(before, State()), "");
        EXPECT_EQ(NameSetMismatches(), "");
        EXPECT_TRUE(modal.Boxes().empty()) << modal.Boxes().front().prompt;
        EXPECT_TRUE(host->TakeFailures().empty());
        Again();
    }
}

TEST_P(PlainOk, WritesWhatWasTyped) {
    const DialogCase& c = GetParam();
    modal.ExpectForm(c.form, [&](forms::Form& f) {
        c.type(f);
        UserInput::Click(Button(f, "cmdOk"));
    });
    c.open(*this);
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
        std::string before, written;
        std::vector<std::string> shown;
        modal.ExpectForm(c.form, [&](forms::Form& f) {
            before = Rows();
            written = c.written(*this);
            c.type(f);
            ExecSql(db, "CREATE TRIGGER refuseUpdate BEFORE UPDATE" + refuse);
            ExecSql(db, "CREATE TRIGGER refuseInsert BEFORE INSERT" + refuse);
            modal.ExpectBox([&](const forms::MessageBoxRequest& box) {
                shown.push_back(box.prompt);
                return forms::vbOK;
            });
            UserInput::Click(Button(f, "cmdOk"));
            if (f.Visible()) UserInput::Click(Button(f, "cmdCancel"));
        });
        c.open(*this);
        EXPECT_EQ(modal.Pending(), 0u);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], c.told);
        EXPECT_EQ(shown[0].find("UPDATE"), std::string::npos) << shown[0];
        EXPECT_EQ(shown[0].find("INSERT"), std::string::npos) << shown[0];
        EXPECT_EQ(shown[0].find(db), std::string::npos) << shown[0];
        EXPECT_EQ(Changes(before, Rows()), "");
        EXPECT_EQ(c.written(*this), written);
        EXPECT_EQ(NameSetMismatches(), "");
        EXPECT_TRUE(host->TakeFailures().empty());
        ExecSql(db, "DROP TRIGGER refuseUpdate");
        ExecSql(db, "DROP TRIGGER refuseInsert");
        Again();
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, LeftWithoutOk, ::testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Dialogs, PlainOk, ::testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Dialogs, RefusedWrite, ::testing::ValuesIn(WritingCases()), CaseName);
