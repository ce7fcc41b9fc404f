/*
 * Drives the recordset helpers and the handling of rows named @New@, which stand in the tables
 * until they get a real name. The tests work on the recordsets of Env() and, where rows are
 * written, read the tables with Query, Rows or Count, so the result is judged by what reached the
 * database. Exec plays the other program that changes rows behind an open recordset. The
 * placeholder tests follow a row from insertion through renaming to the clean-up, which meets
 * recordsets that are open or closed beforehand.
 */
#include <gtest/gtest.h>

#include "DesignerFixture.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MSurfingTree.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Recordset.h"
#include "data/Types.h"

using namespace pnalarm;

namespace {

core::Variant List(std::vector<core::Variant> items) { return core::Variant(core::Array::FromList(std::move(items))); }

// Adds a row in one call, as the placeholder protocol does.
void AddPlaceholder(data::Recordset& rs, long parentId) {
    // The two lists pair up by position. A call with lists stores the row at once and leaves it
    // current, so the caller can read its ID without an Update.
    rs.AddNew(List({core::Variant("ParentID"), core::Variant("Name")}), List({core::Variant(parentId), core::Variant("@New@")}));
}

}  // namespace

using RecordsetHelpers = DesignerFixture;

TEST_F(RecordsetHelpers, OpenAndMoveFirstAndLastOpenClearTheFilterAndMove) {
    data::Recordset& rs = Env().rsALAGrp();
    rs.SetFilter(core::Variant("ParentID = 2"));  // kept while closed, applied at Open
    ASSERT_TRUE(OpenAndMoveFirst(rs));
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(core::CStr(rs.Fields("Name").Value()), "Plant");
    rs.SetFilter(core::Variant("ParentID = 0"));
    ASSERT_TRUE(OpenAndMoveLast(rs));
    EXPECT_EQ(core::CStr(rs.Fields("Name").Value()), "Valves");
    EXPECT_EQ(core::CStr(rs.Filter()), "");

    Exec("DELETE FROM ALAVal");
    data::Recordset& empty = Env().rsALAVal();
    empty.SetFilter(core::Variant("ID = 1"));
    EXPECT_FALSE(OpenAndMoveFirst(empty));
    // False means that there are no rows, not that the open failed: the recordset stays open and
    // its filter is cleared all the same.
    EXPECT_EQ(empty.State(), data::adStateOpen);
    EXPECT_EQ(core::CStr(empty.Filter()), "");
    EXPECT_FALSE(OpenAndMoveLast(empty));
}

TEST_F(RecordsetHelpers, UpdateRecordCancelsAFailedWrite) {
    data::Recordset& rs = Env().Run("ALAGrp");
    rs.Find("Name = 'Valves'");
    rs.Fields("Comment").SetValue(core::Variant("first"));
    EXPECT_TRUE(UpdateRecord(rs));
    EXPECT_EQ(Query("SELECT Comment FROM TalaGroups WHERE Name = 'Valves'"), "first");
    // The row changes after the recordset has read it, so the update below meets a conflict and
    // must leave the other program's text in place.
    Exec("UPDATE TalaGroups SET Comment = 'by another program' WHERE Name = 'Valves'");
    rs.Fields("Comment").SetValue(core::Variant("second"));
    EXPECT_FALSE(UpdateRecord(rs));
    EXPECT_EQ(rs.EditMode(), data::adEditNone);
    EXPECT_EQ(Query("SELECT Comment FROM TalaGroups WHERE Name = 'Valves'"), "by another program");
}

TEST_F(RecordsetHelpers, CloseRecordsetSavesOrCancelsAPendingEdit) {
    data::Recordset& rs = Env().Run("ALAGrp");
    EXPECT_TRUE(CloseRecordset(rs, true));  // nothing pending
    EXPECT_TRUE(CloseRecordset(rs, true));  // closed already
    // In the third case saving is tried and fails on the conflict; the edit is then cancelled and
    // the close still succeeds, so 'other' stays.
    struct Case {
        bool save;
        bool conflict;
        const char* stored;
    } cases[] = {{true, false, "saved"}, {false, false, "NULL"}, {true, true, "other"}};
    for (const Case& c : cases) {
        // Resets the row before Open, so the recordset reads NULL and the text of the previous
        // case cannot pass for this one's.
        Exec("UPDATE TalaGroups SET Comment = NULL WHERE Name = 'Plant'");
        rs.Open();
        rs.Find("Name = 'Plant'");
        rs.Fields("Comment").SetValue(core::Variant("saved"));
        if (c.conflict) Exec("UPDATE TalaGroups SET Comment = 'other' WHERE Name = 'Plant'");
        EXPECT_TRUE(CloseRecordset(rs, c.save));
        EXPECT_EQ(rs.State(), data::adStateClosed);
        EXPECT_EQ(Query("SELECT Comment FROM TalaGroups WHERE Name = 'Plant'"), c.stored) << c.save << c.conflict;
    }
}

using Placeholders = DesignerFixture;

TEST_F(Placeholders, RenameNewRecordRenamesTheRowJustInsertedNeverAnotherPlaceholder) {
    // A row that another program named like a placeholder, before ours.
    Exec("INSERT INTO TalaGroups (ParentID, Name) VALUES (4, '@New@')");
    const std::string foreignId = Query("SELECT ID FROM TalaGroups WHERE Name = '@New@'");
    data::Recordset& rs = Env().Run("ALAGrp");
    ASSERT_TRUE(OpenAndMoveLast(rs));
    AddPlaceholder(rs, 1);
    const long newId = core::CLng(rs.Fields("ID").Value());
    RenameNewRecord(rs, "@New@", "Compressors");
    EXPECT_EQ(core::CLng(rs.Fields("ID").Value()), newId);
    // Rows lists ID:Name pairs. The new ID beside Compressors proves that the rename hit the
    // inserted row, and the next check that the foreign row kept its name.
    EXPECT_EQ(Rows("TalaGroups", "ParentID = 1"), "2:Pumps," + std::to_string(newId) + ":Compressors");
    EXPECT_EQ(Rows("TalaGroups", "Name = '@New@'"), foreignId + ":@New@");
}

TEST_F(Placeholders, RenameNewRecordRefusesARecordsetThatIsNotOnTheNewRow) {
    data::Recordset& rs = Env().Run("ALAGrp");
    AddPlaceholder(rs, 1);
    rs.MoveFirst();  // on Plant now
    // The current row is named Plant and not like the placeholder, so the rename must throw before
    // it writes; the counts show the names as they were.
    EXPECT_THROW(RenameNewRecord(rs, "@New@", "Compressors"), core::Error);
    EXPECT_EQ(Count("TalaGroups", "Name = 'Compressors'"), 0);
    EXPECT_EQ(Count("TalaGroups", "Name = 'Plant'"), 1);
    EXPECT_EQ(Count("TalaGroups", "Name = '@New@'"), 1);
}

TEST_F(Placeholders, TheStartRemovesEveryLeftoverPlaceholderOfTheFiveTables) {
    // Two groups and two texts match, since letter case is ignored, as '@new@' shows. 'Idx@New@'
    // only contains the placeholder and has to stay.
    Exec("INSERT INTO TalaGroups (ParentID, Name) VALUES (0, '@New@'), (1, '@New@');"
         "INSERT INTO TalaMessages (ParentID, Name) VALUES (2, '@New@');"
         "INSERT INTO TalaMessageClasses (Name) VALUES ('@New@');"
         "INSERT INTO TidxGroups (ParentID, Name) VALUES (1, '@New@');"
         "INSERT INTO TidxTexts (ParentID, Name) VALUES (1, '@New@'), (1, '@new@');"
         "INSERT INTO TidxTexts (ParentID, Name) VALUES (1, 'Idx@New@')");
    const long groups = Count("TalaGroups"), texts = Count("TidxTexts");
    Env().Run("ALAMsgCls");  // open before: stays open, on its first row
    DeleteNewPlaceholders();
    for (const char* table : {"TalaGroups", "TalaMessages", "TalaMessageClasses", "TidxGroups", "TidxTexts"})
        EXPECT_EQ(Count(table, "Name = '@New@' COLLATE NOCASE"), 0) << table;
    EXPECT_EQ(Count("TalaGroups"), groups - 2);
    EXPECT_EQ(Count("TidxTexts"), texts - 2);
    EXPECT_EQ(Count("TidxTexts", "Name = 'Idx@New@'"), 1);
    EXPECT_EQ(Env().rsALAGrp().State(), data::adStateClosed);
    EXPECT_EQ(Env().rsALAMsgCls().State(), data::adStateOpen);
    EXPECT_EQ(core::CLng(Env().rsALAMsgCls().Fields("ID").Value()), 1);
}

TEST_F(Placeholders, ATableWithoutPlaceholdersIsNotLoaded) {
    DeletePlaceholderRecord(Env().rsALAMsg(), "Name");  // opened and closed again
    EXPECT_EQ(Env().rsALAMsg().State(), data::adStateClosed);
    const long messages = Count("TalaMessages");
    DeleteNewPlaceholders();
    EXPECT_EQ(Count("TalaMessages"), messages);
    // With nothing to delete, the clean-up leaves no recordset open behind it.
    for (const auto& rs : Env().Recordsets()) EXPECT_EQ(rs->State(), data::adStateClosed);
}

TEST_F(Placeholders, DeletePlaceholderRecordNeverRaises) {
    DeletePlaceholderRecord(Env().rsALAGrp(), "NoSuchField");
    EXPECT_EQ(Env().rsALAGrp().State(), data::adStateClosed);
    // Without a connection neither call can reach a table. Getting to the end of the test without
    // an exception is the check.
    Env().Alarme().Close();
    DeletePlaceholderRecord(Env().rsALAGrp(), "Name");
    DeleteNewPlaceholders();
}
