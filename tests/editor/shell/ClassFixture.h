#pragma once
#include <string>

#include "EntryFixture.h"
#include "grid/DataGrid.h"
#include "shell/frmtabGrid.h"

// The main window on the sample project with the class grid in front and shown:
// classes 1 "Alarm", 2 "Warning" (the system's) and 3 "Info" (used by three messages).
class ClassFixture : public EntryFixture {
protected:
    pnalarm::frmtabGrid& Start();

    // The class names in ID order: "Alarm,Warning,Info".
    std::string Classes() const;
    // The names of the class grid's rows.
    std::string GridNames();
    // The sign texts of the class named name, "Name:L1031:L1033" per state.
    std::string Signs(const std::string& name) const;
    // The text groups below the class-text root.
    std::string ClassTextGroups() const;
    std::string Count(const std::string& table) const;
    // The display texts of the message grid's class list.
    std::string ClassList();
    // The ID of the class named name.
    std::string ClassID(const std::string& name) const;
    // A column of the class grid by field name, shown in split 1 (the grid starts with most hidden).
    int ShowColumn(const std::string& field);
    int Col(const std::string& field);
    // Runs the class menu's item as the person would.
    void Choose(int item);

    pnalarm::frmtabGrid* w = nullptr;
};
