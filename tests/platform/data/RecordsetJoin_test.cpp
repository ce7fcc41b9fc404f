// The message view: a two-table join whose edits write through into both tables.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "core/Convert.h"
#include "core/Error.h"

using namespace data;

namespace {

const char* kView =
    "SELECT Groups.ID AS ID, Groups.ParentID AS ParentID, Groups.Name AS Name, Groups.TextID, Texts.*, Groups.Weight, "
    "Texts.ID AS Expr1 FROM Texts, Groups WHERE (Groups.TextID = Texts.ID) AND (Groups.ParentID = ?)";

}  // namespace

TEST(RecordsetJoin, OneUpdateWritesBothTables) {
    DataFixture f;
    Recordset rs;
    rs.SetParameters({core::Variant("1")});
    rs.Open(kView, f.cnn);
    rs.Fields("Name").SetValue("Drives");
    // Plain "Name" above is the Groups column. The Texts column needs its table prefix, which is
    // matched without regard to case.
    rs.Fields("TEXTS.name").SetValue("grpDrives");
    rs.Fields("L1033").SetValue("en Drives");
    rs.Fields("Weight").SetValue(9.5);
    rs.Update();
    EXPECT_EQ(f.Value("Groups", 3, "Name || '/' || Weight"), "String:Drives/9.5");
    // L1031 was not assigned, so the statement on Texts must leave "de Motors" as it was.
    EXPECT_EQ(f.Value("Texts", 3, "Name || '/' || L1033 || '/' || L1031"), "String:grpDrives/en Drives/de Motors");
    EXPECT_EQ(rs.Fields("Name").Value().Debug(), "String:Drives");
    EXPECT_EQ(rs.Fields("Texts.Name").UnderlyingValue().Debug(), "String:grpDrives");
    // Only the text table changed: one statement, on that table.
    rs.MoveNext();
    rs.Fields("L1031").SetValue("de neu");
    rs.Update();
    EXPECT_EQ(f.Value("Texts", 4, "L1031"), "String:de neu");
    EXPECT_EQ(f.Value("Groups", 4, "Name"), "String:Ärger");
}

// Row 3 is changed or deleted in one table after the recordset has read it, so the Update no
// longer finds the row it knew.
TEST(RecordsetJoin, ConflictInEitherTableGivesRowCannotBeLocated) {
    struct Case {
        const char* other;
        const char* field;
    };
    const Case cases[] = {
        {"UPDATE Groups SET Name = 'x' WHERE ID = 3", "Name"},
        {"UPDATE Texts SET L1033 = 'x' WHERE ID = 3", "L1033"},
        {"DELETE FROM Texts WHERE ID = 3", "L1033"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other);
        // A fresh fixture per case, because each statement alters or removes row 3.
        DataFixture f;
        Recordset rs;
        rs.SetParameters({core::Variant("1")});
        rs.Open(kView, f.cnn);
        f.Other(c.other);
        rs.Fields(c.field).SetValue("mine");
        try {
            rs.Update();
            ADD_FAILURE();
        } catch (const core::Error& e) {
            EXPECT_EQ(e.Number, dataerr::RowNotFound);
        }
        rs.CancelUpdate();
        // In the first case the edited column holds 'x' from the outside change, and the refused
        // "mine" must not have replaced it.
        EXPECT_NE(f.Value("Groups", 3, "Name"), "String:mine");
    }
}

TEST(RecordsetJoin, ResyncRereadsBothTablesAndExpressionsAreReadOnly) {
    DataFixture f;
    Recordset rs;
    rs.SetParameters({core::Variant("1")});
    rs.Open(kView, f.cnn);
    f.Other("UPDATE Groups SET Name = 'G' WHERE ID = 3");
    f.Other("UPDATE Texts SET L1031 = 'T' WHERE ID = 3");
    // A single Resync of the current row has to pick up both outside changes, one per joined
    // table.
    rs.Resync(adAffectCurrent, adResyncAllValues);
    EXPECT_EQ(rs.Fields("Name").Value().Debug(), "String:G");
    EXPECT_EQ(rs.Fields("L1031").Value().Debug(), "String:T");
    auto counted = f.Open("SELECT ID, Name, length(Name) AS n FROM Groups");
    // n is computed by length(Name) and has no column to write to. SetValue itself raises, not a
    // later Update, and no edit is left open.
    EXPECT_THROW(counted->Fields("n").SetValue(1), core::Error);
    EXPECT_EQ(counted->EditMode(), adEditNone);
}

TEST(RecordsetJoin, SameCommandRunWithZeroGivesTopLevelRowsOnly) {
    DataFixture f;
    Recordset rs;
    rs.SetParameters({core::Variant("0")});
    rs.Open(kView, f.cnn);
    EXPECT_EQ(DataFixture::Rows(rs), "1:Pumps,2:Valves");
}
