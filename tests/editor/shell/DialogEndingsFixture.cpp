/*
 * Starts the editor on a group or on the classes, and renders what a dialog may change as plain
 * text so that two moments can be compared line by line. Rows, Settings, SettingsFileText and Tree
 * each give one part, State joins them, and Changes lists the differences. WorksWith records which
 * name sets a command uses, and NameSetMismatches later checks just those against the database.
 * Again closes the studio and keeps the files; FreshProject replaces the files and belongs after
 * it.
 */
#include "DialogEndingsFixture.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "alarmdata/MDblName.h"
#include "forms/Menu.h"
#include "forms/UserInput.h"
#include "foundation/CInit.h"
#include "foundation/CInitItem.h"
#include "foundation/StudioSettingsFile.h"
#include "studio/project/SampleProject.h"

namespace {

// The tables an editing command may write.
const char* const kTables[] = {"TalaGroups", "TalaMessages",        "TalaMessageClasses", "TidxGroups",
                               "TidxTexts",  "TalaMessageChannels", "TalaMessageOutput",  "TcfgSettings"};

// Names the commands of the tests type or start from.
const char* const kProbes[] = {"Gates", "Notice", "PumpX", "Pump1Fault", "Valves", "Info"};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) out.push_back(line);
    return out;
}

}  // namespace

// The expansions come first so that the nodes of nested groups exist before key is clicked; the
// double click then brings up the window. A failed ASSERT leaves only this helper, and the calling
// test goes on.
void DialogEndings::OnGroup(const std::string& key) {
    Connect(db);
    host->Click("ALA0");
    host->Expand("ALAM0");
    host->Expand("ALAM1");
    host->Click(key);
    host->DoubleClick(key);
    ASSERT_TRUE(connect->Started());
}

void DialogEndings::OnClasses() {
    Connect(db);
    host->Click("ALA0");
    host->Click("ALAK");
    host->DoubleClick("ALAK");
    ASSERT_TRUE(connect->Started());
}

void DialogEndings::Menu(const char* menu, int item) { forms::UserInput::ChooseMenu(Window().MenuItem(menu, item)); }

// The shutdown needs the connect object and the host, so both are replaced only after it. Until
// OnGroup or OnClasses connects again, Window() has nothing to refer to.
void DialogEndings::Again() {
    Disconnect();
    connect.reset();
    host = studio::StudioHost::Create();
}

void DialogEndings::FreshProject() {
    std::remove(db.c_str());
    std::remove(pnalarm::StudioSettingsFile::PathBeside(db).c_str());
    studio::CreateSampleProject(db);
}

std::string DialogEndings::Rows() const {
    std::string out;
    for (const char* table : kTables) {
        const std::string t(table);
        // Builds an expression from the table's own columns, such as quote("ID") || '|' ||
        // quote("Name"). Without quote a single NULL would turn the whole row into NULL and
        // GROUP_CONCAT would drop it; with it, a row 1, NULL, A reads 1|NULL|'A'.
        const std::string cols = Q("SELECT GROUP_CONCAT('quote(\"' || name || '\")', ' || ''|'' || ') FROM "
                                   "pragma_table_info('" + t + "')");
        out += Q("SELECT GROUP_CONCAT(r, char(10)) FROM (SELECT '" + t + ":' || " + cols + " AS r FROM " + t +
                 " ORDER BY rowid)") + "\n";
    }
    return out;
}

// An edited row shows up twice, new with + and old with -. Lines are looked up by content, so a
// different order or a repeated line does not count as a change.
std::string DialogEndings::Changes(const std::string& before, const std::string& after) {
    const std::vector<std::string> a = Lines(before), b = Lines(after);
    std::string out;
    for (const std::string& l : b)
        if (std::find(a.begin(), a.end(), l) == a.end()) out += "+" + l + "\n";
    for (const std::string& l : a)
        if (std::find(b.begin(), b.end(), l) == b.end()) out += "-" + l + "\n";
    return out;
}

std::string DialogEndings::SettingsFileText() const {
    std::stringstream s;
    // If the file does not exist, nothing is inserted and the result is empty, the same as for an
    // empty file.
    s << std::ifstream(pnalarm::StudioSettingsFile::PathBeside(db)).rdbuf();
    return s.str();
}

std::string DialogEndings::Settings() {
    std::string out;
    // A std::function, because the lambda calls itself for nested items. Names are joined with
    // dots, so an item B below A is listed as A.B; an item with children is not listed with a
    // value of its own.
    std::function<void(const pnalarm::CInitItems&, const std::string&)> walk = [&](const pnalarm::CInitItems& items,
                                                                                   const std::string& path) {
        for (const auto& item : items) {
            const std::string key = path.empty() ? item->Name : path + "." + item->Name;
            if (item->itms.Count() != 0) walk(item->itms, key);
            else out += key + "=" + pnalarm::CInit::ValueToString(item->val) + "\n";
        }
    };
    walk(Window().inits().Items(), "");
    return out;
}

std::string DialogEndings::Tree() const { return host->Tree().Render(studio::StudioTree::Label::Text, "ALAM0"); }

// The line break before the tree keeps it apart from the last line of the settings file, so
// Changes reports each on its own.
std::string DialogEndings::State() { return Rows() + Settings() + SettingsFileText() + "\ntree:" + Tree(); }

void DialogEndings::WorksWith(long messageGroup, long groupParent, bool classes) {
    m_messageGroup = messageGroup;
    m_groupParent = groupParent;
    m_classes = classes;
}

std::string DialogEndings::SetMismatches(const char* kind, const std::string& rowsQuery) const {
    std::vector<std::string> stored;
    // Names are joined with character 1, since a comma may be part of a name.
    const std::string names = Q("SELECT IFNULL(GROUP_CONCAT(Name, char(1)), '') FROM (" + rowsQuery + ")");
    for (std::size_t at = 0; !names.empty() && at <= names.size();) {
        // The last name has no separator behind it, so its end is capped at the length. For A,
        // character 1, B the ends are 1 and 3, and the next start, 4, ends the loop.
        const std::size_t end = std::min(names.find('\x01', at), names.size());
        stored.push_back(names.substr(at, end - at));
        at = end + 1;
    }
    std::string out;
    for (const std::string& n : stored)
        if (pnalarm::IsNameFree(n, kind)) out += std::string(kind) + " " + n + " stored but free; ";
    // The other direction goes through the probes alone, so a new command that types another name
    // needs it added to kProbes.
    for (const char* n : kProbes) {
        const bool isStored = std::find(stored.begin(), stored.end(), n) != stored.end();
        if (!isStored && !pnalarm::IsNameFree(n, kind)) out += std::string(kind) + " " + n + " taken but not stored; ";
    }
    return out;
}

std::string DialogEndings::NameSetMismatches() const {
    std::string out;
    if (m_messageGroup >= 0)
        out += SetMismatches("Msg", "SELECT Name FROM TalaMessages WHERE ParentID = " + std::to_string(m_messageGroup));
    // 0 is a real parent, the top of the group tree, so only a negative number means that the set
    // is left out.
    if (m_groupParent >= 0)
        out += SetMismatches("Grp", "SELECT Name FROM TalaGroups WHERE ParentID = " + std::to_string(m_groupParent));
    if (m_classes) out += SetMismatches("Cls", "SELECT Name FROM TalaMessageClasses");
    return out;
}
