#pragma once
#include <string>
#include <vector>

#include "EntryFixture.h"
#include "shell/frmtabGrid.h"
#include "studio/host/StudioHost.h"

// The editor on the sample project as the studio starts it, and what the endings of a dialog or an
// editing command are checked against: every row the commands may write, the settings store and
// file, the studio tree, and the name sets measured against the rows.
class DialogEndings : public EntryFixture {
public:
    pnalarm::frmtabGrid& Window() { return *connect->MainWindow(); }
    studio::StudioHost& Host() { return *host; }
    const std::string& Db() const { return db; }
    forms::ScriptedModal& Modal() { return modal; }
    // The editor shown on a group with its message grid in front.
    void OnGroup(const std::string& key);
    // The editor shown on the classes with the class grid in front.
    void OnClasses();
    void Menu(const char* menu, int item);
    // The studio closed and started again on the same project, for the next try.
    void Again();
    // The sample project as it was made, without settings file (the studio closed).
    void FreshProject();

    std::string Q(const std::string& sql) const { return QuerySql(db, sql); }
    // Every row of every table the commands may write, one line a row.
    std::string Rows() const;
    // The lines of after that before does not have ("+") and the other way round ("-").
    static std::string Changes(const std::string& before, const std::string& after);
    std::string SettingsFileText() const;
    // The settings store of the window, key by key.
    std::string Settings();
    // The group tree as the studio shows it.
    std::string Tree() const;
    // Everything a dialog left without OK must leave as it was.
    std::string State();

    // The sets a command works with: the group whose messages the message set holds, the group
    // whose children the group set holds, the class set; -1 or false for a set it leaves alone.
    void WorksWith(long messageGroup, long groupParent, bool classes);
    // Where those name sets and the rows disagree, "" when they agree.
    std::string NameSetMismatches() const;

private:
    // Every stored name of the kind must be taken in the set, and each probe name free unless stored.
    std::string SetMismatches(const char* kind, const std::string& rowsQuery) const;

    long m_messageGroup = -1;
    long m_groupParent = -1;
    bool m_classes = false;
};
