/*
 * Checks the settings store without a window: how text becomes a typed value and back, how a
 * dotted path is cut into parts, and how those parts become nested items. Paths are split first,
 * each part is then read as a member with an optional argument, and the tree keeps one node per
 * part. The later tests write, read and delete by path and load default text line by line. The
 * decimal separator is shared state, so tests that change it put it back.
 */
#include "foundation/CInit.h"

#include <gtest/gtest.h>

#include "core/Error.h"
#include "core/Locale.h"
#include "foundation/CInitItem.h"
#include "foundation/InitPath.h"

namespace pnalarm {
namespace {

using core::Variant;

// A leaf shows its type and value and an inner node shows its children, so path a.b with 1 reads
// "a(b=Long:1)". The inner node's own value does not show.
std::string Tree(const CInitItems& items) {
    std::string out;
    for (const auto& i : items) {
        out += (out.empty() ? "" : ",") + i->Name;
        if (i->itms.Count() > 0) out += "(" + Tree(i->itms) + ")";
        else out += "=" + i->val.Debug();
    }
    return out;
}

// TearDown also runs when the test body throws, so a changed separator cannot leak into later
// tests.
class SeparatorTest : public ::testing::Test {
protected:
    void TearDown() override { core::Locale::Reset(); }
};

TEST(CInitValues, StringToValue) {
    // Three spellings of each Boolean count and tRUE stays text. Leading blanks are dropped, but a
    // trailing one is kept and makes "True " a text. A number needs a digit in front: "12abc"
    // gives 12 and "1 2" gives 12, while "-1" and ".5" stay text.
    struct Case { const char* text; const char* value; } cases[] = {
        {"True", "Boolean:True"}, {"TRUE", "Boolean:True"}, {"true", "Boolean:True"}, {"  False", "Boolean:False"},
        {"false", "Boolean:False"}, {"FALSE", "Boolean:False"}, {"tRUE", "String:tRUE"}, {"True ", "String:True "},
        {"12abc", "Double:12"}, {"1e3", "Double:1000"}, {"1 2", "Double:12"}, {"0", "Double:0"},
        {"-1", "String:-1"}, {".5", "String:.5"}, {",12,13", "String:,12,13"}, {" Arial", "String:Arial"},
        {"", "String:"}, {"   ", "String:"},
    };
    core::Locale::SetDecimalSeparator('.');
    for (const auto& c : cases) EXPECT_EQ(CInit::StringToValue(c.text).Debug(), c.value) << '"' << c.text << '"';
    // A comma is read as the decimal point too, here with the regional separator set to a point.
    EXPECT_EQ(CInit::StringToValue("8,25"), Variant(8.25));
    EXPECT_EQ(CInit::StringToValue("3000,189"), Variant(3000.189));
    EXPECT_EQ(CInit::StringToValue("780.0945"), Variant(780.0945));
    core::Locale::SetDecimalSeparator(',');  // the reading does not depend on regional settings
    EXPECT_EQ(CInit::StringToValue("780.0945"), Variant(780.0945));
    core::Locale::Reset();
}

TEST_F(SeparatorTest, ValueToStringFollowsRegionalSettings) {
    core::Locale::SetDecimalSeparator(',');
    EXPECT_EQ(CInit::ValueToString(8.25), "8,25");
    EXPECT_EQ(CInit::ValueToString(1574.929), "1574,929");
    EXPECT_EQ(CInit::ValueToString(true), "True");
    EXPECT_EQ(CInit::ValueToString(false), "False");
    // A text passes through unchanged: "8.25" keeps its point although the separator is a comma.
    EXPECT_EQ(CInit::ValueToString("8.25"), "8.25");
    EXPECT_EQ(CInit::ValueToString(Variant(-120)), "-120");
    EXPECT_EQ(CInit::ValueToString(Variant()), "");
    core::Locale::SetDecimalSeparator('.');
    EXPECT_EQ(CInit::ValueToString(8.25), "8.25");
}

TEST(CInitPaths, SplitKeepsQuotedNamesWhole) {
    auto joined = [](std::string_view path) {
        std::string out;
        // The brackets make empty parts visible: "a..b" has three parts, and an empty path still
        // has one.
        for (const auto& p : SplitInitPath(path)) out += "[" + p + "]";
        return out;
    };
    EXPECT_EQ(joined("tdbM.Splits(1).Columns(\"Comment\").Width"), "[tdbM][Splits(1)][Columns(\"Comment\")][Width]");
    // The dot between the quotes belongs to the column name and does not split.
    EXPECT_EQ(joined("tdbM.Splits(1).Columns(\"a.b\").Width"), "[tdbM][Splits(1)][Columns(\"a.b\")][Width]");
    EXPECT_EQ(joined("a..b"), "[a][][b]");
    EXPECT_EQ(joined(""), "[]");
    // This name contains the very characters that end a quoted argument and start a new part.
    // Doubling its quotes keeps the path at three parts.
    const std::string tricky = "x\").Columns(\"Name";
    EXPECT_EQ(QuoteInitName(tricky), "\"x\"\").Columns(\"\"Name\"");
    EXPECT_EQ(joined("tdbM.Columns(" + QuoteInitName(tricky) + ").Width"),
              "[tdbM][Columns(\"x\"\").Columns(\"\"Name\")][Width]");
}

TEST(CInitPaths, PartsReadAsMemberAndArgument) {
    auto part = [](std::string_view p) {
        InitPathPart r = ParseInitPathPart(p);
        // A bar is put in only when there is an argument, so "Columns()" with an empty text
        // differs from plain "Width".
        return r.member + (r.hasArgument ? "|" + r.argument.Debug() : "");
    };
    EXPECT_EQ(part("Width"), "Width");
    EXPECT_EQ(part("Splits(1)"), "Splits|Integer:1");
    EXPECT_EQ(part("Splits(1,6)"), "Splits|Integer:2");  // a decimal comma, rounded to even
    EXPECT_EQ(part("Columns(\"Name\")"), "Columns|String:Name");
    EXPECT_EQ(part("Columns( \"a.b\")"), "Columns|String:a.b");
    EXPECT_EQ(part("Columns(\"x\"\").Columns(\"\"Name\")"), "Columns|String:x\").Columns(\"Name");
    // The first and last characters of a text argument are dropped without a look at whether they
    // are quotes, so Name becomes am.
    EXPECT_EQ(part("Columns(Name)"), "Columns|String:am");
    EXPECT_EQ(part("Columns()"), "Columns|String:");
    // A number argument must fit a 16-bit Integer, which ends at 32767.
    EXPECT_THROW(ParseInitPathPart("Splits(99999)"), core::Error);
}

TEST(CInitTree, WriteAndReadByPath) {
    CInit s;
    s.WriteAValueToCInits("TDBMColOrders", ",12,13");
    EXPECT_EQ(s.ReadAValueFromCInits("TDBMColOrders", 0), Variant(",12,13"));
    s.WriteAValueToCInits("tdbM.Font.Size", 8.0);
    s.WriteAValueToCInits("tdbM.Font.Size", 9.0);
    // The second write to the same path replaces 8 with 9 and adds no second node.
    EXPECT_EQ(Tree(s.Items()), "TDBMColOrders=String:,12,13,tdbM(Font(Size=Double:9))");
    s.WriteAValueToCInits("tdbM.Splits(0).Columns(\"Name\").Width", 3000.0);
    // Case is ignored in plain parts and inside the quoted name alike.
    EXPECT_EQ(s.ReadAValueFromCInits("TDBM.splits(0).columns(\"NAME\").width", 0), Variant(3000.0));
    EXPECT_EQ(s.ReadAValueFromCInits("tdbM", 7), Variant(""));  // inner nodes hold an empty text
    EXPECT_EQ(s.ReadAValueFromCInits("tdbM.Nope", 7), Variant(7));
}

TEST(CInitTree, EmptyPartsAreSkippedWhenReading) {
    CInit s;
    s.WriteAValueToCInits("a.b", 1);
    EXPECT_EQ(s.ReadAValueFromCInits("a..b", 0), Variant(1));
    EXPECT_EQ(s.ReadAValueFromCInits(".a.b.", 0), Variant(1));
    EXPECT_TRUE(s.ParamExist("a..b"));
    // An empty path names no part that could be missing, so it counts as present.
    EXPECT_TRUE(s.ParamExist(""));
    EXPECT_TRUE(s.ParamExist("A.B"));
    EXPECT_FALSE(s.ParamExist("a.c"));
    // Applying walks every part: an empty part names nothing, so nothing is applied.
    s.SetInitToControl("a..b");
}

TEST(CInitTree, QuotedNamesAreOneNode) {
    CInit s;
    s.WriteAValueToCInits("tdbM.Splits(1).Columns(\"A.B\").Width", 500.0);
    s.WriteAValueToCInits("tdbM.Splits(1).Columns(\"x\"\").Columns(\"\"Name\").Width", 600.0);
    s.WriteAValueToCInits("tdbM.Splits(1).Columns(\"Name\").Width", 700.0);
    // Three columns must appear as siblings. A split inside a quoted name would show as an extra
    // level.
    EXPECT_EQ(Tree(s.Items()),
              "tdbM(Splits(1)(Columns(\"A.B\")(Width=Double:500),"
              "Columns(\"x\"\").Columns(\"\"Name\")(Width=Double:600),Columns(\"Name\")(Width=Double:700)))");
}

TEST(CInitTree, DeleteRemovesInnerNodesLeftEmpty) {
    CInit s;
    for (const char* p : {"Width", "AllowSizing", "Visible"})
        s.WriteAValueToCInits(std::string("tdbM.Splits(1).Columns(\"P\").") + p, 1);
    s.WriteAValueToCInits("tdbM.Splits(1).Columns(\"Comment\").Width", 2);
    s.DeleteAValueInCInits("tdbM.Splits(1).Columns(\"P\").Width");
    s.DeleteAValueInCInits("tdbM.Splits(1).Columns(\"P\").AllowSizing");
    // Visible is still there, so the column node must stay after two of its three keys are gone.
    EXPECT_TRUE(s.ParamExist("tdbM.Splits(1).Columns(\"P\")"));
    s.DeleteAValueInCInits("tdbM.Splits(1).Columns(\"p\").Visible");
    // Removal climbs until a node still has children: column P goes, but Splits(1) stays because
    // of Comment. When that last key goes below, the climb reaches the top and the tree is empty.
    EXPECT_EQ(Tree(s.Items()), "tdbM(Splits(1)(Columns(\"Comment\")(Width=Long:2)))");
    s.DeleteAValueInCInits("tdbM.Splits(1).Columns(\"Comment\").Width");
    EXPECT_EQ(Tree(s.Items()), "");
}

TEST(CInitTree, DeleteOfMissingKeys) {
    CInit s;
    s.WriteAValueToCInits("a.b", 1);
    s.DeleteAValueInCInits("x.b");  // a missing inner part: nothing happens
    EXPECT_THROW(s.DeleteAValueInCInits("a.c"), core::Error);
    EXPECT_EQ(Tree(s.Items()), "a(b=Long:1)");
    s.DeleteAValueInCInits("a");  // a whole subtree
    EXPECT_EQ(Tree(s.Items()), "");
}

TEST(CInitGrammar, LinesOfTheDefaultText) {
    CInit s;
    // Lines with no equals sign, with two of them, or with no name before it are skipped. "Ends="
    // gives an empty text, and " Key " keeps its blanks as part of the name.
    s.LoadInitText(
        "Me.Width=6000\r\n\r\ntdbM.Font.Name= Arial\r\nA=B=C\r\nNoEquals\r\n=5\r\nEnds=\r\n"
        " Key =x\r\nTDBMColOrders=,12,13\r\nLast=True\r\n");
    // The length is given because a plain C string would stop at the first NUL. Ten characters are
    // the eight of the line, the written NUL and the literal's own terminator. Loading again adds
    // to the tree and keeps the earlier keys.
    s.LoadInitText(std::string("Tail=1\r\n\0", 10));  // the NUL after the last line is no line
    EXPECT_EQ(Tree(s.Items()),
              "Me(Width=Double:6000),tdbM(Font(Name=String:Arial)),Ends=String:, Key =String:x,"
              "TDBMColOrders=String:,12,13,Last=Boolean:True,Tail=Double:1");
}

TEST(CInitFileAccess, FailsLoudlyWithoutASettingsFile) {
    // SetSettingsFile is not called, so reading, saving and writing a single key must throw rather
    // than do nothing.
    CInit s;
    s.WriteAValueToCInits("a", 1);
    EXPECT_THROW(s.LoadInits("x.ini"), core::Error);
    EXPECT_THROW(s.SaveInits("x.ini"), core::Error);
    EXPECT_THROW(s.WriteToIni("a", 1), core::Error);
}

}  // namespace
}  // namespace pnalarm
