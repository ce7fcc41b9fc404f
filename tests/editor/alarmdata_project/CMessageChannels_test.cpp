/*
 * Checks how CMessageChannels turns the rows of TalaMessageChannels into default column settings,
 * grid columns and caption look-ups. The tests work on a database in a temporary folder of their
 * own: the sample project with five definitions, a project built from given names and types, or a
 * database that lacks the tables. Init comes first; after it AddToCInit writes the defaults into a
 * CInit tree, while AddToGrid appends the columns and also makes their captions known to
 * IsChannelCol and ColDataType. An in-memory settings file, a recording callback and a small form
 * with a grid serve in place of the editor's window.
 */
#include "alarmdata/CMessageChannels.h"
#include "foundation/MResources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "foundation/CInit.h"
#include "foundation/CInitItem.h"
#include "foundation/SettingsFile.h"
#include "forms/Form.h"
#include "grid/DataGrid.h"
#include "studio/project/ProjectDatabase.h"
#include "studio/project/SampleProject.h"

namespace pnalarm {
namespace {

// A settings file in memory: keys of one section, ignoring case.
class MemorySettings : public SettingsFile {
public:
    // The comparator makes the look-up ignore case, so a value stored under Columns("FACTOR")
    // answers a request for Columns("Factor").
    std::map<std::string, std::string, core::TextLessCmp> keys;
    // Section and file name are ignored, so whatever file name LoadInits is given reads this one
    // map. An absent key yields the caller's default, while a key stored with empty text yields
    // that empty text.
    std::string ReadValue(std::string_view, std::string_view key, std::string_view defaultValue,
                          std::string_view) override {
        auto it = keys.find(std::string(key));
        return it == keys.end() ? std::string(defaultValue) : it->second;
    }
    void WriteValue(std::string_view, std::string_view key, std::string_view value, std::string_view) override {
        keys[std::string(key)] = std::string(value);
    }
};

// The leaves below items as "path=value" lines.
void Leaves(const CInitItems& items, const std::string& prefix, std::string& out) {
    for (const auto& item : items) {
        std::string path = prefix.empty() ? item->Name : prefix + "." + item->Name;
        // An item with children is only descended into, so a value of its own would not show up in
        // the output.
        if (item->itms.Count() == 0)
            out += path + "=" + CInit::ValueToString(item->val) + "\n";
        else
            Leaves(item->itms, path, out);
    }
}

std::string Leaves(const CInit& ini) {
    std::string out;
    Leaves(ini.Items(), "", out);
    return out;
}

// Captions and types of the columns AddToGrid appends, as "Caption:type Caption:type".
struct Columns {
    std::string added;
    // The callback captures this object's address, so the Columns object must stay alive and in
    // place for as long as the callback is used.
    CMessageChannels::AddColumn Adder() {
        return [this](const std::string& caption, long type) {
            added += (added.empty() ? "" : " ") + caption + ":" + std::to_string(type);
        };
    }
};

class ChannelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, which is why the pattern is a writable
        // string and is copied to dir only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "pnchannels-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // The database file lies in dir, so the connection is closed before the folder is removed.
        if (cnn.State() == data::adStateOpen) cnn.Close();
        std::filesystem::remove_all(dir);
    }
    void OpenSample() {
        studio::CreateSampleProject(dir + "/sample.pns");
        studio::OpenProjectDatabase(cnn, dir + "/sample.pns");
    }
    // A new project whose free parameters have these names and types.
    void OpenWith(const std::vector<std::pair<std::string, core::Variant>>& channels) {
        // The type is a Variant so that a test can store Null as well as a number. The rows go in
        // one by one, and the order of the list becomes the table order that the expectations rely
        // on.
        studio::CreateProjectDatabase(dir + "/own.pns");
        studio::OpenProjectDatabase(cnn, dir + "/own.pns");
        for (const auto& [name, type] : channels)
            cnn.Execute("INSERT INTO TalaMessageChannels (Description, DataType) VALUES (?, ?)", {name, type});
    }
    // Starts with an empty recorder, so the text shows what this one call appended. As a side
    // effect ch now knows exactly these captions, which several tests use without looking at the
    // returned text.
    std::string GridAfterAddToGrid() {
        Columns cols;
        ch.AddToGrid(cols.Adder());
        return cols.added;
    }

    std::string dir;
    data::Connection cnn;
    CMessageChannels ch;
};

TEST_F(ChannelsTest, InitOpensTheDefinitionsAndTheValueTable) {
    OpenSample();
    EXPECT_TRUE(ch.Init(cnn));
    EXPECT_TRUE(ch.Initialized());
    ASSERT_NE(ch.rsChannels(), nullptr);
    EXPECT_EQ(ch.rsChannels()->State(), data::adStateOpen);
    EXPECT_EQ(ch.rsChannels()->RecordCount(), 5);
    EXPECT_EQ(ch.rsChannels()->Index(), "ID");
    ASSERT_NE(ch.rsOutput(), nullptr);
    EXPECT_EQ(ch.rsOutput()->State(), data::adStateOpen);
    EXPECT_EQ(ch.rsOutput()->Index(), "ChannelData");

    // Closing drops the value table alone. The definitions stay open because the caption look-ups
    // still move through them.
    ch.CloseOutputRecordset();
    EXPECT_EQ(ch.rsOutput(), nullptr);
    ch.CloseOutputRecordset();  // again: nothing left to close
    EXPECT_EQ(ch.rsChannels()->State(), data::adStateOpen);
}

TEST_F(ChannelsTest, AFailedInitLeavesEveryOperationNeutral) {
    // A database without the free-parameter tables.
    cnn.OpenFile(dir + "/empty.pns", true);
    cnn.Execute("CREATE TABLE Other (ID INTEGER PRIMARY KEY)");
    EXPECT_FALSE(ch.Init(cnn));
    EXPECT_FALSE(ch.Initialized());

    // After a failed Init the operations do nothing instead of raising an error: the tree stays
    // empty, no column is appended and the look-ups answer as for an unknown caption.
    CInit ini;
    ch.AddToCInit(ini);
    EXPECT_EQ(Leaves(ini), "");
    EXPECT_EQ(GridAfterAddToGrid(), "");
    EXPECT_FALSE(ch.IsChannelCol("Pressure"));
    EXPECT_EQ(ch.ColDataType("Pressure"), CMessageChannels::kNoType);
    ch.CloseOutputRecordset();
}

TEST_F(ChannelsTest, AddToCInitWritesTheDefaultsOfEveryColumnInTableOrder) {
    OpenSample();
    ASSERT_TRUE(ch.Init(cnn));
    CInit ini;
    ini.LoadInitText("tdbM.Splits(1).Columns(\"Name\").Width=2000\r\nSaveOnExit=True\r\n");
    ch.AddToCInit(ini);
    // The new keys join the tdbM.Splits(1) node that the loaded text already created. They
    // therefore come out after the Name column but before SaveOnExit, although they were added
    // later than both. Five definitions with three keys each give 15 lines between the two.
    std::string expected = "tdbM.Splits(1).Columns(\"Name\").Width=2000\n";
    for (const char* name : {"Pressure", "Factor", "Note", "Manual", "Symbol"})
        expected += std::string("tdbM.Splits(1).Columns(\"") + name + "\").Width=3000\n" +
                    "tdbM.Splits(1).Columns(\"" + name + "\").AllowSizing=True\n" +
                    "tdbM.Splits(1).Columns(\"" + name + "\").Visible=True\n";
    expected += "SaveOnExit=True\n";
    EXPECT_EQ(Leaves(ini), expected);
    // The default width is held as a number and not as text; the next test shows that a stored
    // value which is no number does not replace it.
    EXPECT_EQ(ini.ReadAValueFromCInits(CMessageChannels::ColumnKey("Pressure", "Width"), 0).Type(),
              core::VarType::Integer);
}

TEST_F(ChannelsTest, StoredSettingsWinOverTheDefaults) {
    OpenSample();
    ASSERT_TRUE(ch.Init(cnn));
    MemorySettings file;
    file.keys["tdbM.Splits(1).Columns(\"Pressure\").Width"] = "4500";
    file.keys["tdbM.Splits(1).Columns(\"FACTOR\").Visible"] = "False";
    file.keys["tdbM.Splits(1).Columns(\"Note\").Width"] = "wide";  // not a number: ignored
    CInit ini;
    ini.SetSettingsFile(&file);
    // The defaults must be in the tree before LoadInits so that stored values can replace them:
    // Pressure goes from 3000 to 4500, Note keeps 3000 because "wide" is refused, and Symbol keeps
    // its defaults because nothing is stored for it.
    ch.AddToCInit(ini);  // before the file is read, as the window's load does
    ini.LoadInits("PNEditors.ini");
    EXPECT_EQ(core::CStr(ini.ReadAValueFromCInits(CMessageChannels::ColumnKey("Pressure", "Width"), 0)), "4500");
    EXPECT_EQ(core::CStr(ini.ReadAValueFromCInits(CMessageChannels::ColumnKey("Factor", "Visible"), 0)), "False");
    EXPECT_EQ(core::CStr(ini.ReadAValueFromCInits(CMessageChannels::ColumnKey("Note", "Width"), 0)), "3000");
    EXPECT_EQ(core::CStr(ini.ReadAValueFromCInits(CMessageChannels::ColumnKey("Symbol", "AllowSizing"), 0)), "True");
}

TEST_F(ChannelsTest, AddToGridAppendsOneColumnPerDefinitionAndTheLookupsKnowThem) {
    OpenSample();
    ASSERT_TRUE(ch.Init(cnn));
    // Before the first AddToGrid no caption is known.
    EXPECT_FALSE(ch.IsChannelCol("Pressure"));
    EXPECT_EQ(ch.ColDataType("Pressure"), CMessageChannels::kNoType);

    EXPECT_EQ(GridAfterAddToGrid(), "Pressure:0 Factor:1 Note:2 Manual:3 Symbol:4");
    // The comparison ignores case but not blanks: "pressure" is found and "Pressure " is not. The
    // grid's own captions Name and Comment must be unknown here, since callers tell the two kinds
    // of column apart by this answer.
    struct Case { const char* caption; bool channel; long type; } cases[] = {
        {"Pressure", true, 0}, {"pressure", true, 0}, {"FACTOR", true, 1}, {"note", true, 2},
        {"Manual", true, 3},   {"sYMBOL", true, 4},   {"Name", false, -1}, {"Comment", false, -1},
        {"", false, -1},       {"Pressure ", false, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ch.IsChannelCol(c.caption), c.channel) << c.caption;
        EXPECT_EQ(ch.ColDataType(c.caption), c.type) << c.caption;
    }
    // The look-up leaves the definitions on the row it found.
    ch.ColDataType("manual");
    EXPECT_EQ(core::CStr(ch.rsChannels()->Fields("Description").Value()), "Manual");
    // A caption that is no free parameter does not move the current row, so rsChannels still
    // stands on Manual from the look-up before.
    ch.ColDataType("Comment");
    EXPECT_EQ(core::CStr(ch.rsChannels()->Fields("Description").Value()), "Manual");
}

TEST_F(ChannelsTest, EachAddToGridStartsAfreshFromTheTable) {
    OpenSample();
    ASSERT_TRUE(ch.Init(cnn));
    GridAfterAddToGrid();
    // The row is deleted through the connection and not through ch, so the next AddToGrid has to
    // read the table again and forget the captions of the previous call.
    cnn.Execute("DELETE FROM TalaMessageChannels WHERE Description = ?", {core::Variant("Factor")});
    EXPECT_EQ(GridAfterAddToGrid(), "Pressure:0 Note:2 Manual:3 Symbol:4");
    EXPECT_FALSE(ch.IsChannelCol("Factor"));
    cnn.Execute("DELETE FROM TalaMessageChannels");
    // With no rows left there is nothing to append, yet the old captions must still be cleared.
    EXPECT_EQ(GridAfterAddToGrid(), "");
    EXPECT_FALSE(ch.IsChannelCol("Pressure"));
}

TEST_F(ChannelsTest, AProjectWithoutFreeParameters) {
    // Unlike a failed Init, the tables exist here and merely hold no rows, so Init succeeds.
    OpenWith({});
    ASSERT_TRUE(ch.Init(cnn));
    CInit ini;
    ch.AddToCInit(ini);
    EXPECT_EQ(Leaves(ini), "");
    EXPECT_EQ(GridAfterAddToGrid(), "");
    EXPECT_FALSE(ch.IsChannelCol("Pressure"));
}

TEST_F(ChannelsTest, NamesWithDotsQuotesAndLettersKeyOnlyTheirOwnColumn) {
    // The names contain the characters that separate parts of a settings key: a dot, quotes, and
    // even a whole Columns("x").Width. The last one starts with a UTF-8 encoded umlaut.
    OpenWith({{"a", 0}, {"a.b", 1}, {"say \"hi\"", 2}, {"Columns(\"x\").Width", 3}, {"\xC3\x96lstand", 4}});
    ASSERT_TRUE(ch.Init(cnn));
    CInit ini;
    ch.AddToCInit(ini);
    // One column node each, below tdbM.Splits(1).
    const CInitItem* split = ini.Items().ItemByKey("tdbM")->itms.ItemByKey("Splits(1)");
    ASSERT_NE(split, nullptr);
    std::string nodes;
    for (const auto& c : split->itms) nodes += c->Name + "(" + std::to_string(c->itms.Count()) + ") ";
    // A quote inside a name is doubled in the key, so say "hi" becomes Columns("say ""hi"""). Dots
    // and brackets between the outer quotes then do not split the path, and each name stays one
    // node with its three settings.
    EXPECT_EQ(nodes,
              "Columns(\"a\")(3) Columns(\"a.b\")(3) Columns(\"say \"\"hi\"\"\")(3) "
              "Columns(\"Columns(\"\"x\"\").Width\")(3) Columns(\"\xC3\x96lstand\")(3) ");

    // Changing or deleting one column's keys leaves the others alone.
    ini.WriteAValueToCInits(CMessageChannels::ColumnKey("a.b", "Width"), 1200);
    for (const char* ending : {"Width", "AllowSizing", "Visible"})
        ini.DeleteAValueInCInits(CMessageChannels::ColumnKey("say \"hi\"", ending));
    EXPECT_EQ(core::CStr(ini.ReadAValueFromCInits(CMessageChannels::ColumnKey("a", "Width"), 0)), "3000");
    EXPECT_EQ(core::CStr(ini.ReadAValueFromCInits(CMessageChannels::ColumnKey("a.b", "Width"), 0)), "1200");
    EXPECT_FALSE(ini.ParamExist(CMessageChannels::ColumnKey("say \"hi\"", "Width")));
    EXPECT_EQ(core::CStr(ini.ReadAValueFromCInits(CMessageChannels::ColumnKey("Columns(\"x\").Width", "Visible"), 0)),
              "True");
    // Deleting the last of a column's three keys removes its node too, which takes the count from
    // five to four.
    EXPECT_EQ(split->itms.Count(), 4);

    EXPECT_EQ(GridAfterAddToGrid(), "a:0 a.b:1 say \"hi\":2 Columns(\"x\").Width:3 \xC3\x96lstand:4");
    EXPECT_TRUE(ch.IsChannelCol("A.B"));
    EXPECT_TRUE(ch.IsChannelCol("\xC3\xB6LSTAND"));  // letter case beyond ASCII
    EXPECT_EQ(ch.ColDataType("SAY \"HI\""), 2);
    // The part of "a.b" after the dot is not a name by itself.
    EXPECT_FALSE(ch.IsChannelCol("b"));
}

TEST_F(ChannelsTest, UnusualTypeCodesComeBackAsStored) {
    OpenWith({{"Seven", 7}, {"Untyped", core::Variant::Null()}});
    ASSERT_TRUE(ch.Init(cnn));
    EXPECT_EQ(GridAfterAddToGrid(), "Seven:7 Untyped:-1");
    EXPECT_EQ(ch.ColDataType("Seven"), 7);
    // A Null type and an unknown caption both give kNoType, which is -1, so only IsChannelCol can
    // tell whether the column exists.
    EXPECT_EQ(ch.ColDataType("Untyped"), CMessageChannels::kNoType);
    EXPECT_TRUE(ch.IsChannelCol("Untyped"));
}

TEST_F(ChannelsTest, ASecondNameEqualApartFromLetterCaseIsSkippedAndToldOnce) {
    // Chooses the German texts before anything asks for the message, because the expected wording
    // below is German.
    InitResources(1031);
    OpenWith({{"Flow", 0}, {"Level", 1}, {"FLOW", 2}});
    ASSERT_TRUE(ch.Init(cnn));
    Columns cols;
    ch.AddToGrid(cols.Adder());
    EXPECT_EQ(cols.added, "Flow:0 Level:1");  // no column for the second name
    // The look-up finds the first of the two rows, type 0, and not the type 2 of the skipped
    // "FLOW".
    EXPECT_EQ(ch.ColDataType("flow"), 0);
    EXPECT_EQ(ch.TakeSkippedNamesMessage(),
              "Die freien Parameter \"Flow\" und \"FLOW\" unterscheiden sich nur in der Gro\xC3\x9F-/Kleinschreibung. "
              "\"FLOW\" wird nicht angezeigt; benennen Sie einen der beiden um.");
    // The next grid build skips it again without a second message.
    ch.AddToGrid(cols.Adder());
    EXPECT_EQ(ch.TakeSkippedNamesMessage(), "");
}

TEST_F(ChannelsTest, AFailingColumnEndsTheWalkAndReachesTheCaller) {
    OpenSample();
    ASSERT_TRUE(ch.Init(cnn));
    std::string added;
    try {
        ch.AddToGrid([&](const std::string& caption, long) {
            // Note is the third definition, so the exception arrives after two columns were
            // appended. It must pass through AddToGrid with its number unchanged.
            if (caption == "Note") throw core::Error(6, "Overflow");
            added += caption + " ";
        });
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, 6);
    }
    EXPECT_EQ(added, "Pressure Factor ");
    // A caption becomes known only once its column was appended: Factor's callback returned,
    // Note's threw. The look-ups thus never name a column that the grid lacks.
    EXPECT_TRUE(ch.IsChannelCol("Factor"));
    EXPECT_FALSE(ch.IsChannelCol("Note"));
}

// The message grid with two splits and its own columns before the free parameters.
class FGrid : public forms::Form {
public:
    // The form's Add creates the grid and tdbM is just a reference to it. A second split is added
    // because the free parameters are placed through split 1.
    FGrid() : Form("frmtabGrid"), tdbM(Add<grid::DataGrid>("tdbM")) {
        tdbM.AddSplit(1);
        for (const char* field : {"Name", "Comment"}) {
            // Passing the current count as the index appends, so Name gets 0 and Comment gets 1.
            grid::Column& c = tdbM.Splits(1).Columns().Add(tdbM.Splits(1).Columns().Count());
            c.SetDataField(field);
            c.SetCaption(field);
        }
    }
    grid::DataGrid& tdbM;

    // "Caption/DataField[button]" per column; "+" when split 1 shows it.
    std::string Columns() {
        std::string s;
        for (const auto& c : tdbM.Splits(1).Columns().Items())
            s += (s.empty() ? "" : " ") + c->Caption() + "/" + c->DataField() + (c->HasCellButton() ? "[button]" : "") +
                 (c->Visible() ? "+" : "");
        return s;
    }
};

TEST_F(ChannelsTest, OnTheMessageGridTheColumnsComeAfterTheGridsOwnUnboundAndHidden) {
    OpenSample();
    ASSERT_TRUE(ch.Init(cnn));
    auto frm = forms::New<FGrid>();
    ch.AddToGrid(frm->tdbM);
    // Nothing after the slash means the column is bound to no data field, and a missing "+" means
    // it is hidden. Manual and Symbol, types 3 and 4, get a cell button; types 0 to 2 do not.
    EXPECT_EQ(frm->Columns(),
              "Name/Name Comment/Comment Pressure/ Factor/ Note/ Manual/[button] Symbol/[button]");
    EXPECT_EQ(frm->tdbM.Splits(0).Columns().Count(), 7);  // the splits share one collection
    // Two columns of the grid's own plus five free parameters make seven, so the last one has the
    // zero-based index 6.
    EXPECT_EQ(frm->tdbM.Splits(1).Columns("Symbol").ColIndex(), 6);
    EXPECT_NE(frm->tdbM.Splits(1).Columns("Manual").ButtonPicture(), nullptr);
    EXPECT_EQ(frm->tdbM.Splits(1).Columns("Manual").Items().Presentation(), grid::presComboBox);
    EXPECT_EQ(frm->tdbM.Splits(1).Columns("Note").Items().Presentation(), grid::presNormal);
    EXPECT_TRUE(ch.IsChannelCol("symbol"));
}

TEST_F(ChannelsTest, AGridWithoutASecondSplitIsAnErrorForTheCaller) {
    OpenSample();
    ASSERT_TRUE(ch.Init(cnn));
    auto frm = forms::New<FGrid>();
    // Leaves split 0 alone, so asking for split 1 fails with the subscript error.
    frm->tdbM.RemoveSplit(1);
    try {
        ch.AddToGrid(frm->tdbM);
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, core::err::SubscriptOutOfRange);
    }
    // The error comes before the first column is appended, so no caption has become known.
    EXPECT_FALSE(ch.IsChannelCol("Pressure"));
}

}  // namespace
}  // namespace pnalarm
