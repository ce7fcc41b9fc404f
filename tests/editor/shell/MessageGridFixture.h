#pragma once
#include <string>

#include "EntryFixture.h"
#include "grid/DataGrid.h"
#include "shell/frmtabGrid.h"

// The main window shown on one group of the sample project, with its message grid in front. The
// message menu's items note what they were run for in `ran` ("0,", "4,", ...).
class MessageGridFixture : public EntryFixture {
protected:
    void TearDown() override;
    pnalarm::frmtabGrid& Start(const std::string& group = "ALAM2");
    grid::DataGrid& M() { return w->tdbM; }
    int Col(const std::string& field) { return w->tdbM.Columns().IndexOf(field); }
    // The texts of one column over the rows the grid shows, by data field or caption.
    std::string Column(const std::string& field);
    // The columns a split shows, in display order: data field, or caption for an unbound column.
    std::string Shown(int split);
    // "row:col" of the current cell, the col by data field or caption.
    std::string Current();
    // The 0-based grid rows of the selected bookmarks, in selection order.
    std::string Selected();
    std::string Sql(const std::string& query) { return QuerySql(db, query); }
    void Exec(const std::string& statement) { ExecSql(db, statement); }
    // "name/text-row name" of each message of the Pumps group, in ID order.
    std::string PumpNames() {
        return Sql("SELECT GROUP_CONCAT(m.Name || '/' || t.Name, ',') FROM TalaMessages m JOIN TidxTexts t ON "
                   "t.ID = m.TextID WHERE m.ParentID = 2 ORDER BY m.ID");
    }
    // Adds a message with its text row to a group (before the editor reads it).
    void AddMessage(long groupID, const std::string& name);

    pnalarm::frmtabGrid* w = nullptr;
    std::string ran;
};
