/*
 * Runs the named commands of the alarm data environment against a sample project, and checks what
 * recordset each one yields and which text rows go when a message or group row is deleted through
 * it. Edits go through the environment's recordsets, while results are read back with Query and
 * Count on a separate connection, so what counts is what has reached the file. A text is tied to
 * its message or group by that row's TextID, so the tests read the TextID before the delete takes
 * the row away. DesignerFixture gives each test a new project, which is why fixed row counts and
 * names can be expected.
 */
#include <gtest/gtest.h>

#include "DesignerFixture.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Recordset.h"
#include "data/Types.h"

using pnalarm::ADOAlarmDesigner;

namespace {

std::string FieldNames(data::Recordset& rs) {
    std::string out;
    for (long i = 0; i < rs.FieldCount(); ++i) out += (i ? "," : "") + rs.Fields(i).Name();
    return out;
}

// Walks from the first row and leaves the recordset at EOF, so callers must move again before they
// read fields. The separator depends on out being empty, so a leading empty value leaves no comma
// behind.
std::string Names(data::Recordset& rs, const char* field = "Name") {
    std::string out;
    // Returns early so that MoveFirst is not called on a recordset without rows.
    if (rs.RecordCount() == 0) return out;
    for (rs.MoveFirst(); !rs.EOF(); rs.MoveNext()) out += (out.empty() ? "" : ",") + core::CStr(rs.Fields(field).Value());
    return out;
}

}  // namespace

using DesignerCommands = DesignerFixture;

TEST_F(DesignerCommands, EveryCommandOpensItsOwnRecordset) {
    std::string names;
    for (const auto& rs : Env().Recordsets()) EXPECT_EQ(rs->State(), data::adStateClosed);
    for (const auto& c : Env().Commands()) names += (names.empty() ? "" : ",") + c->Name();
    EXPECT_EQ(names, "ALAGrp,ALAMsgCls,IsIn,ALAVal,ALAMsg,ALAMsgTxt,ALAMsgTxtGrp,tabAlaMsg,TLanguages");
    // Row counts follow from the sample data: group 1 has sub-groups, which gives IsIn one row,
    // and group 2 has three messages. The two text tables are counted in the file instead of being
    // given a fixed number.
    struct Case {
        const char* command;
        const char* param;
        long rows;
    } cases[] = {{"ALAGrp", "", 4},    {"ALAMsgCls", "", 3}, {"IsIn", "1", 1},     {"ALAVal", "", 1},
                 {"ALAMsg", "", 8},    {"ALAMsgTxt", "", Count("TidxTexts")},     {"ALAMsgTxtGrp", "", Count("TidxGroups")},
                 {"tabAlaMsg", "2", 3}, {"TLanguages", "", 2}};
    for (const Case& c : cases) {
        data::Recordset& rs = Env().Run(c.command, c.param);
        // Comparing addresses shows that Run hands out the environment's own recordset, the one
        // registered as "rs" plus the command name, and not a copy.
        EXPECT_EQ(&rs, Env().Recordsets(std::string("rs") + c.command).get()) << c.command;
        EXPECT_EQ(rs.State(), data::adStateOpen) << c.command;
        EXPECT_EQ(rs.RecordCount(), c.rows) << c.command;
        EXPECT_EQ(rs.CursorLocation(), data::adUseClient) << c.command;
    }
    // Running a command again reopens the same recordset with the new parameter.
    EXPECT_EQ(Env().Run("tabAlaMsg", "4").RecordCount(), 2);
}

TEST_F(DesignerCommands, GroupIdsArePassedAsText) {
    EXPECT_EQ(Names(Env().Run("IsIn", "2"), "ParentID"), "2");  // Pumps has Motors below it
    EXPECT_EQ(Env().Run("IsIn", "3").RecordCount(), 0);
    // Plant and Valves both hang at the root, yet a single "0" is expected: the query gives one
    // row per parent, not one per child.
    EXPECT_EQ(Names(Env().Run("IsIn", "0"), "ParentID"), "0");
    EXPECT_EQ(Env().Run("tabAlaMsg", "0").RecordCount(), 0);  // no message hangs at the root
    EXPECT_EQ(Names(Env().Run("tabAlaMsg", "2")), "Pump1Fault,Pump2Fault,PumpPressureLow");
    // A text that is no number matches nothing, and never changes the statement.
    EXPECT_EQ(Env().Run("tabAlaMsg", "2 OR 1=1").RecordCount(), 0);
}

TEST_F(DesignerCommands, TheChildQueryIsReadOnly) {
    data::Recordset& rs = Env().Run("IsIn", "1");
    // The assignment itself is refused, without an Update being needed.
    EXPECT_THROW(rs.Fields("ParentID").SetValue(core::Variant(5)), core::Error);
}

TEST_F(DesignerCommands, MessageViewJoinsEachMessageWithItsTextAndWritesThroughIntoBoth) {
    data::Recordset& rs = Env().Run("tabAlaMsg", "4");
    // Both tables have ID, ParentID and Name. The plain names belong to the message, those of the
    // text carry the table prefix.
    EXPECT_EQ(FieldNames(rs),
              "ID,ParentID,Name,ClassID,TextID,TidxTexts.ID,TidxTexts.ParentID,TidxTexts.Name,IdxPID,ParamNames,L1031,"
              "L1033,VarEvent,VarEventBitNo,Priority,LowActive,VarState,VarStateBitNo,VarAck,VarAckBitNo,Parameter2,"
              "Parameter1,Enabled,Comment,Expr1");
    rs.MoveFirst();
    EXPECT_EQ(core::CStr(rs.Fields("Name").Value()), "Valve1Open");
    // Field lookup ignores case: TIdxTexts here and l1033 below are spelled differently from the
    // names in the list above.
    EXPECT_EQ(core::CStr(rs.Fields("TIdxTexts.Name").Value()), "IdxValve1Open");
    EXPECT_EQ(core::CStr(rs.Fields("l1033").Value()), "Valve 1 open");
    EXPECT_EQ(core::CLng(rs.Fields("Expr1").Value()), core::CLng(rs.Fields("TextID").Value()));
    // The two edits belong to different tables, Comment to TalaMessages and L1031 to TidxTexts,
    // and a single Update has to write both.
    rs.Fields("Comment").SetValue(core::Variant("checked"));
    rs.Fields("L1031").SetValue(core::Variant("Ventil 1 auf"));
    rs.Update();
    EXPECT_EQ(Query("SELECT Comment FROM TalaMessages WHERE Name = 'Valve1Open'"), "checked");
    EXPECT_EQ(Query("SELECT L1031 FROM TidxTexts WHERE Name = 'IdxValve1Open'"), "Ventil 1 auf");
}

using DesignerDeleteEvents = DesignerFixture;

TEST_F(DesignerDeleteEvents, DeletingAMessageTakesExactlyItsText) {
    const long texts = Count("TidxTexts");
    // Has to be read now, because the link is lost together with the message row.
    const std::string textId = Query("SELECT TextID FROM TalaMessages WHERE Name = 'Pump1Fault'");
    data::Recordset& rs = Env().Run("ALAMsg");
    rs.Find("Name = 'Pump1Fault'");
    rs.Delete();
    EXPECT_EQ(Count("TalaMessages", "Name = 'Pump1Fault'"), 0);
    EXPECT_EQ(Count("TidxTexts", "ID = " + textId), 0);
    // The total drops by exactly one, which rules out that texts of other rows went along.
    EXPECT_EQ(Count("TidxTexts"), texts - 1);
}

TEST_F(DesignerDeleteEvents, DeletingAGroupTakesItsRuntimeNameButNotTheTextsOfItsMessages) {
    const long texts = Count("TidxTexts");
    const std::string textId = Query("SELECT TextID FROM TalaGroups WHERE Name = 'Valves'");
    // Makes sure that the group's TextID really leads to its own text. Otherwise the counts below
    // would prove nothing.
    ASSERT_EQ(Query("SELECT Name FROM TidxTexts WHERE ID = " + textId), "grpValves");
    data::Recordset& rs = Env().Run("ALAGrp");
    rs.Find("Name = 'Valves'");
    rs.Delete();
    EXPECT_EQ(Count("TidxTexts", "ID = " + textId), 0);
    EXPECT_EQ(Count("TidxTexts"), texts - 1);
    // Valve1Open is a message of the deleted group, but its text hangs on the message's TextID and
    // not on the group.
    EXPECT_EQ(Count("TidxTexts", "Name = 'IdxValve1Open'"), 1);
}

TEST_F(DesignerDeleteEvents, RowsWithoutAText) {
    // TextID pointing nowhere, and a Null TextID: the row goes, every text stays, no error.
    Exec("UPDATE TalaMessages SET TextID = 99999 WHERE Name = 'PlantStart';"
         "UPDATE TalaMessages SET TextID = NULL WHERE Name = 'PlantStop';"
         "UPDATE TalaGroups SET TextID = NULL WHERE Name = 'Motors'");
    // Counted after the updates above, which change links but remove no text.
    const long texts = Count("TidxTexts");
    data::Recordset& msg = Env().Run("ALAMsg");
    for (const char* name : {"PlantStart", "PlantStop"}) {
        // Starting again at the first row makes the search independent of where the previous
        // delete left the cursor.
        msg.MoveFirst();
        msg.Find(std::string("Name = '") + name + "'");
        // A search without a hit ends at EOF, and a delete there would say nothing about rows
        // without a text.
        ASSERT_FALSE(msg.EOF());
        EXPECT_NO_THROW(msg.Delete()) << name;
    }
    data::Recordset& grp = Env().Run("ALAGrp");
    grp.Find("Name = 'Motors'");
    EXPECT_NO_THROW(grp.Delete());
    EXPECT_EQ(Count("TalaMessages", "Name IN ('PlantStart', 'PlantStop')"), 0);
    EXPECT_EQ(Count("TalaGroups", "Name = 'Motors'"), 0);
    EXPECT_EQ(Count("TidxTexts"), texts);
}

TEST_F(DesignerDeleteEvents, ARowWhoseDeleteFailsKeepsItsText) {
    const std::string textId = Query("SELECT TextID FROM TalaMessages WHERE Name = 'Valve1Closed'");
    data::Recordset& rs = Env().Run("ALAMsg");
    rs.Find("Name = 'Valve1Closed'");
    // Another program removes the row meanwhile: the delete here fails.
    Exec("DELETE FROM TalaMessages WHERE Name = 'Valve1Closed'");
    // The row was found before it vanished from the file, so the cursor still stands on it and the
    // delete itself has to notice the loss.
    EXPECT_THROW(rs.Delete(), core::Error);
    EXPECT_EQ(Count("TidxTexts", "ID = " + textId), 1);
    // The next delete that succeeds takes its own text only.
    const std::string otherText = Query("SELECT TextID FROM TalaMessages WHERE Name = 'Valve1Open'");
    rs.MoveFirst();
    rs.Find("Name = 'Valve1Open'");
    rs.Delete();
    // If the text noted for the failed delete were still remembered, the successful delete would
    // remove it here as well.
    EXPECT_EQ(Count("TidxTexts", "ID = " + textId), 1);
    EXPECT_EQ(Count("TidxTexts", "ID = " + otherText), 0);
}

TEST_F(DesignerDeleteEvents, AddingAndChangingRowsDeletesNoText) {
    const long texts = Count("TidxTexts");
    data::Recordset& rs = Env().Run("ALAMsg");
    // The two lists pair up by position: ParentID gets 1 and Name gets Extra. TextID is not given,
    // and Comment follows as a separate edit before Update writes the row.
    rs.AddNew(core::Variant(core::Array::FromList({core::Variant("ParentID"), core::Variant("Name")})),
              core::Variant(core::Array::FromList({core::Variant(1), core::Variant("Extra")})));
    rs.Fields("Comment").SetValue(core::Variant("x"));
    rs.Update();
    EXPECT_EQ(Count("TidxTexts"), texts);
    EXPECT_EQ(Query("SELECT Comment FROM TalaMessages WHERE Name = 'Extra'"), "x");
}
