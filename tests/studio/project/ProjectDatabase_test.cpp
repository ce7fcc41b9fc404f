/*
 * Creates project databases on disk with the studio's functions and reads them back through SQL
 * and recordsets. Each test works in its own temporary directory, and most compare a whole query
 * result as one string built by Rows. The tests cover the empty project, refused input, the linked
 * sample data and a generated project of a given size. The recordset part opens data the way the
 * editor does, so it also checks field names, updates over a join and index searches.
 */
#include "studio/project/ProjectDatabase.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/Convert.h"
#include "core/Error.h"
#include "data/Connection.h"
#include "studio/project/ProjectGenerator.h"
#include "studio/project/SampleProject.h"

using namespace data;

namespace {

// The message view command as the editor stores it.
const char* kMessageView =
    "SELECT TalaMessages.ID AS ID,TalaMessages.ParentID as ParentID, TalaMessages.Name as Name, TalaMessages.ClassID, "
    "TalaMessages.TextID, TidxTexts.*,  TalaMessages.VarEvent, TalaMessages.`VarEventBitNo`, TalaMessages.Priority, "
    "TalaMessages.LowActive, TalaMessages.VarState, TalaMessages.`VarStateBitNo`, TalaMessages.VarAck, "
    "TalaMessages.`VarAckBitNo`, TalaMessages.Parameter2, TalaMessages.Parameter1, TalaMessages.Enabled, "
    "TalaMessages.Comment, TidxTexts.ID AS Expr1 FROM TidxTexts, TalaMessages WHERE (TalaMessages.TextID = TidxTexts.ID ) "
    "AND(TalaMessages.ParentID = ?)";

// Gives each test a fresh directory and a path in it. The file itself does not exist until the
// test creates it.
class ProjectFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a local array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/pn_project_XXXXXX";
        dir = mkdtemp(tmpl);
        path = (dir / "project.pns").string();
    }
    void TearDown() override {
        // The connection is closed before its file is deleted. The error code overload keeps a
        // failed clean-up from throwing.
        cnn.Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Returns the result as text, with "|" between fields and ";" between rows, and "" when there
    // are no rows. Row order matters in comparisons, so queries with several rows mostly carry an
    // ORDER BY.
    std::string Rows(const std::string& sql, const std::vector<core::Variant>& params = {}) {
        auto rs = cnn.Execute(sql, params);
        std::string out;
        for (; !rs->EOF(); rs->MoveNext()) {
            std::string row;
            for (long i = 0; i < rs->Fields().Count(); ++i) row += (i ? "|" : "") + core::CStr(rs->Fields(i).Value());
            out += (out.empty() ? "" : ";") + row;
        }
        return out;
    }
    std::filesystem::path dir;
    std::string path;
    Connection cnn;
};

}  // namespace

TEST_F(ProjectFixture, NewProjectHasTheTablesTypesAndSeedRows) {
    studio::CreateProjectDatabase(path, {1031, 1033});
    studio::OpenProjectDatabase(cnn, path);
    // Every text column declares TEXT, so that SQLite keeps "00123" as text.
    EXPECT_EQ(Rows("SELECT m.name || '.' || p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                   "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%' AND p.type NOT LIKE '%TEXT%' AND p.type NOT IN "
                   "('LONG', 'DOUBLE', 'BIT', 'LONGBINARY', 'INTEGER', 'VARIANTBLOB') LIMIT 5"),
              "");
    // Each language given to CreateProjectDatabase becomes a column named "L" plus its number,
    // after the fixed columns and in the order given.
    EXPECT_EQ(Rows("SELECT name FROM pragma_table_info('TidxTexts')"), "ID;ParentID;Name;IdxPID;ParamNames;L1031;L1033");
    EXPECT_EQ(Rows("SELECT name FROM pragma_table_info('TalaMessageOutput') WHERE name LIKE 'L%'"), "L1031;L1033");
    EXPECT_EQ(Rows("SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite%' ORDER BY name"),
              "TalaGroups_ParentID;TalaMessageChannels_ID;TalaMessageOutput_ChannelData;TalaMessages_ParentID;"
              "TidxGroups_ParameterType;TidxTexts_ParentID");
    EXPECT_EQ(Rows("SELECT LCID FROM TcfgLanguages ORDER BY ID"), "1031;1033");
    // The project language is the first language the project was made with.
    EXPECT_EQ(Rows("SELECT Section, Name, Value FROM TcfgSettings"), "Global|LCID|1031");
    // These two roots have the fixed IDs 1 and 2, and the text groups of messages and classes hang
    // below them. The query after this relies on that when it asks for ParentID 2.
    EXPECT_EQ(Rows("SELECT ID, Name, Type, Parameter FROM TidxGroups WHERE Type IN (-11, -10) ORDER BY Type"),
              "1|Messages|-11|0;2|MessageClasses|-10|0");
    EXPECT_EQ(Rows("SELECT ID, Name FROM TalaMessageClasses ORDER BY ID"), "1|Alarm;2|Warning");
    // The sign texts of a class lie in its text group below the -10 root.
    EXPECT_EQ(Rows("SELECT t.Name FROM TalaMessageClasses c, TidxTexts t, TidxGroups g "
                   "WHERE c.ID = 1 AND t.ID IN (c.Sign1, c.Sign2, c.Sign3, c.Sign4) AND g.ID = t.ParentID AND g.ParentID = 2 "
                   "ORDER BY t.ID"),
              "Alarm gekommen;Alarm gekommen quittiert;Alarm gegangen;Alarm quittiert gegangen");
    EXPECT_EQ(Rows("SELECT count(*) FROM TalaGroups"), "0");
}

TEST_F(ProjectFixture, LanguagesGiveOneColumnEachAndBadInputIsRefused) {
    studio::CreateProjectDatabase(path, {1033, 1036, 1031});
    cnn.OpenFile(path);
    EXPECT_EQ(Rows("SELECT name FROM pragma_table_info('TidxTexts') WHERE name LIKE 'L%'"), "L1033;L1036;L1031");
    EXPECT_EQ(Rows("SELECT Value FROM TcfgSettings WHERE Name = 'LCID'"), "1033");
    cnn.Close();
    std::string text;
    try {
        // The file from the first call is still there, and it must be refused rather than
        // overwritten.
        studio::CreateProjectDatabase(path);
    } catch (const core::Error& e) {
        text = e.Description;
    }
    EXPECT_NE(text.find("exists already"), std::string::npos);
    EXPECT_THROW(studio::CreateProjectDatabase((dir / "b.pns").string(), {}), core::Error);
    // A language given twice would need two columns of the same name. The call fails and leaves no
    // file behind, as the next line checks.
    EXPECT_THROW(studio::CreateProjectDatabase((dir / "c.pns").string(), {1031, 1031}), core::Error);
    EXPECT_FALSE(std::filesystem::exists(dir / "c.pns"));
}

TEST_F(ProjectFixture, OpeningAFileWithoutTheProjectTablesIsRefused) {
    {
        // The inner block ends this connection before the same file is opened as a project.
        Connection other;
        other.OpenFile(path, true);
        other.Execute("CREATE TABLE TalaGroups (ID INTEGER PRIMARY KEY)");
    }
    try {
        studio::OpenProjectDatabase(cnn, path);
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_NE(e.Description.find("TalaMessages"), std::string::npos) << e.Description;
        EXPECT_NE(e.Description.find(path), std::string::npos) << e.Description;
    }
    // A refused file must not leave the caller with an open connection.
    EXPECT_EQ(cnn.State(), adStateClosed);
}

TEST_F(ProjectFixture, SampleProjectLinksGroupsMessagesAndTexts) {
    studio::CreateSampleProject(path);
    studio::OpenProjectDatabase(cnn, path);
    // The next query follows these groups into the texts. Pumps has ParentID 1, so its text group
    // hangs below group 6, whose Parameter is 1, the text group of Plant. Motors in turn hangs
    // below 7, the one of Pumps.
    EXPECT_EQ(Rows("SELECT ID, ParentID, Name FROM TalaGroups ORDER BY ID"), "1|0|Plant;2|1|Pumps;3|2|Motors;4|0|Valves");
    // Each group's text group hangs below its parent's (or the -11 root) and holds its runtime name.
    EXPECT_EQ(Rows("SELECT g.Name, tg.ParentID, p.Parameter, t.Name, t.L1033 FROM TalaGroups g, TidxGroups tg, TidxTexts t, "
                   "TidxGroups p WHERE tg.Type = -1 AND tg.Parameter = g.ID AND t.ID = g.TextID AND t.ParentID = tg.ID "
                   "AND p.ID = tg.ParentID ORDER BY g.ID"),
              "Plant|1|0|grpPlant|Plant;Pumps|6|1|grpPumps|Pumps;Motors|7|2|grpMotors|Motors;Valves|1|0|grpValves|Valves");
    EXPECT_EQ(Rows("SELECT ID, Name FROM TalaMessageClasses ORDER BY ID"), "1|Alarm;2|Warning;3|Info");
    EXPECT_EQ(Rows("SELECT Description, DataType FROM TalaMessageChannels ORDER BY ID"),
              "Pressure|0;Factor|1;Note|2;Manual|3;Symbol|4");
    EXPECT_EQ(Rows("SELECT DISTINCT ChannelID FROM TalaMessageOutput ORDER BY ChannelID"), "1;2;3;4");
    EXPECT_EQ(Rows("SELECT hex(L1031), hex(L1033) FROM TalaMessageOutput WHERE ID = 1"), "0C00000000|0C00000000");
    EXPECT_EQ(Rows("SELECT hex(L1033) FROM TalaMessageOutput WHERE ChannelID = 2"), "000000000000F83F00");
    EXPECT_EQ(Rows("SELECT count(*) FROM TpdbVars WHERE StructID = (SELECT ID FROM TpdbStructs WHERE Name = 'Pump')"), "3");

    Recordset view;
    // The value fills the "?" of the command and so must be set before Open. It selects the
    // messages of group 2, Pumps, although it is given as a string and ParentID is a number.
    view.SetParameters({core::Variant("2")});
    view.Open(kMessageView, cnn);
    EXPECT_EQ(view.RecordCount(), 3);
    // Both tables have an ID, so the one that comes from TidxTexts.* carries its table name. It is
    // number 5 because five message columns stand before it.
    EXPECT_EQ(view.Fields(5).Name(), "TidxTexts.ID");
    EXPECT_EQ(view.Fields("TIdxTexts.Name").Value().Debug(), "String:IdxPump1Fault");
    EXPECT_EQ(view.Fields("L1031").Value().Debug(), "String:Pumpe 1 Störung");
    EXPECT_EQ(view.Fields("LowActive").Value().Debug(), "Boolean:False");
    EXPECT_EQ(view.Fields(view.Fields().Count() - 1).Name(), "Expr1");
    view.Fields("Name").SetValue("Pump1Trip");
    view.Fields("L1033").SetValue("Pump 1 tripped");
    // A single Update writes to both joined tables: Name goes to the message and L1033 to its
    // text. The query below finds the row by 'pump1trip', so comparing names ignores case.
    view.Update();
    EXPECT_EQ(Rows("SELECT m.Name, t.L1033 FROM TalaMessages m, TidxTexts t WHERE m.TextID = t.ID AND m.Name = 'pump1trip'"),
              "Pump1Trip|Pump 1 tripped");

    Recordset channels;
    channels.SetCursorLocation(adUseServer);
    // Seek works on an index of a table opened directly, so the index is chosen before Open. The
    // name given here is the part after the table name: "ID" for TalaMessageChannels_ID.
    channels.SetIndex("ID");
    channels.Open("TalaMessageChannels", cnn, adOpenKeyset, adLockOptimistic, adCmdTableDirect);
    channels.Seek(core::Variant(3), adSeekFirstEQ);
    EXPECT_EQ(channels.Fields("datatype").Value().Debug(), "Long:2");
    Recordset output;
    output.SetCursorLocation(adUseServer);
    output.SetIndex("ChannelData");
    output.Open("TalaMessageOutput", cnn, adOpenKeyset, adLockOptimistic, adCmdTableDirect);
    // This index covers more than one column, so the search key is an array with one value for
    // each column, the channel (3) first.
    output.Seek(core::Array::FromList({core::Variant(3), core::Variant(1)}), adSeekFirstEQ);
    EXPECT_EQ(output.Fields("L1031").Value().Debug(), "Bytes:5");
}

TEST_F(ProjectFixture, GeneratorBuildsTheRequestedSize) {
    // The four numbers are groups, messages, languages and channels. The 200 output rows checked
    // below are not among them; the generator decides on those itself.
    studio::GenerateProject(path, {25, 500, 3, 4});
    cnn.OpenFile(path);
    EXPECT_EQ(Rows("SELECT (SELECT count(*) FROM TalaGroups), (SELECT count(*) FROM TalaMessages), "
                   "(SELECT count(*) FROM TcfgLanguages), (SELECT count(*) FROM TalaMessageChannels), "
                   "(SELECT count(*) FROM TalaMessageOutput)"),
              "25|500|3|4|200");
    EXPECT_EQ(Rows("SELECT count(*) FROM TalaGroups WHERE ParentID = 0"), "10");
    // The left join keeps messages without a text row, so the count of 0 rules out both a missing
    // text and an empty L1036 column.
    EXPECT_EQ(Rows("SELECT count(*) FROM TalaMessages m LEFT JOIN TidxTexts t ON t.ID = m.TextID WHERE t.L1036 IS NULL"), "0");
}
