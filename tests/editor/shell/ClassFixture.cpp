/*
 * Drives the editor to its class grid and reads the results back as comma-joined text, so that a
 * test can compare a whole table or list with one string. Start() has to run first for the helpers
 * that go through w: GridNames(), ClassList(), ShowColumn() and Choose(). The others query the
 * project database directly or, like Col(), need no window. Comparing both kinds shows whether the
 * screen and the stored data agree.
 */
#include "ClassFixture.h"

#include "forms/Menu.h"
#include "forms/UserInput.h"

pnalarm::frmtabGrid& ClassFixture::Start() {
    Connect(db);
    host->Click("ALA0");
    host->Click("ALAK");
    host->DoubleClick("ALAK");
    w = connect->MainWindow();
    EXPECT_TRUE(w && w->Visible());
    return *w;
}

// The inner query sorts first, because GROUP_CONCAT joins rows in the order they reach it.
std::string ClassFixture::Classes() const {
    return QuerySql(db, "SELECT GROUP_CONCAT(Name, ',') FROM (SELECT Name FROM TalaMessageClasses ORDER BY ID)");
}

std::string ClassFixture::GridNames() {
    std::string out;
    const int col = w->tdbK.Columns().IndexOf("Name");
    for (long r = 0; r < w->tdbK.RowCount(); ++r) out += (r ? "," : "") + w->tdbK.CellText(w->tdbK.RowBookmark(r), col);
    return out;
}

// IFNULL keeps a text with no translation in the result; otherwise NULL would swallow the whole
// entry.
std::string ClassFixture::Signs(const std::string& name) const {
    return QuerySql(db, "SELECT GROUP_CONCAT(t.Name || ':' || IFNULL(t.L1031, 'NULL') || ':' || IFNULL(t.L1033, 'NULL'), ',') "
                        "FROM TalaMessageClasses c JOIN TidxTexts t ON t.ID IN (c.Sign1, c.Sign2, c.Sign3, c.Sign4) "
                        "WHERE c.Name = '" + name + "'");
}

std::string ClassFixture::ClassTextGroups() const {
    return QuerySql(db, "SELECT GROUP_CONCAT(Name, ',') FROM (SELECT Name FROM TidxGroups WHERE ParentID = "
                        "(SELECT ID FROM TidxGroups WHERE Type = -10) ORDER BY ID)");
}

std::string ClassFixture::Count(const std::string& table) const { return QuerySql(db, "SELECT COUNT(*) FROM " + table); }

std::string ClassFixture::ClassList() {
    grid::ValueItems& items = w->tdbM.Columns()("ClassID").Items();
    std::string out;
    for (int i = 0; i < items.Count(); ++i) out += (i ? "," : "") + core::CStr(items.Item(i).DisplayValue);
    return out;
}

std::string ClassFixture::ClassID(const std::string& name) const {
    return QuerySql(db, "SELECT ID FROM TalaMessageClasses WHERE Name = '" + name + "'");
}

// The position in the list is the column index, so the order and the 23 of the loop must match the
// grid. An unknown name fails the test but still returns 0, the ID column.
int ClassFixture::Col(const std::string& field) {
    // The grid's columns are the class fields in their order.
    static const char* const fields[] = {"ID", "Name", "Acknowledge", "SingleQuit", "Print", "Save",
                                         "ForeColor1", "ForeColor2", "ForeColor3", "ForeColor4", "BackColor1",
                                         "BackColor2", "BackColor3", "BackColor4", "Sign1", "Sign2", "Sign3",
                                         "Sign4", "Icon1", "Icon2", "Icon3", "Icon4", "Comment"};
    for (int i = 0; i < 23; ++i)
        if (field == fields[i]) return i;
    ADD_FAILURE() << "no class field " << field;
    return 0;
}

int ClassFixture::ShowColumn(const std::string& field) {
    const int col = Col(field);
    w->tdbK.Splits(1).Columns()(col).SetVisible(true);
    return col;
}

void ClassFixture::Choose(int item) { forms::UserInput::ChooseMenu(w->MenuItem("mnuMeldeklasse", item)); }
