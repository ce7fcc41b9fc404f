/*
 * Checks the text table that is looked up by number and language, the parser of its source file,
 * and the filter that decides which typed characters a field accepts. InitResources builds the
 * table for a language, AddResourceTexts adds to it and GetResourceText reads it. Table and
 * language outlive a single call, so the fixture unloads them after each test. The filter tests
 * change the decimal separator and reset it themselves.
 */
#include "foundation/MResources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/Error.h"
#include <string>
#include <utility>
#include <vector>

#include "core/Locale.h"
#include "foundation/MResourceTable.h"

namespace pnalarm {
namespace {

// Opens in binary mode so that line ends and UTF-8 bytes reach the parser as they are stored. A
// file that cannot be opened gives an empty string.
std::string ReadSource(const std::string& rel) {
    std::ifstream in(std::string(PN_SOURCE_DIR) + "/" + rel, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class ResourcesTest : public ::testing::Test {
protected:
    // Without this the table of one test would still be there in the next, and the lookup before
    // any init would find texts.
    void TearDown() override { UnloadResources(); }
};

TEST_F(ResourcesTest, LookupBeforeInitGivesMissingText) {
    EXPECT_EQ(GetResourceText(11), "Resource 11 not found");
    EXPECT_EQ(GetResourceText(999), "Resource 999 not found");
}

TEST_F(ResourcesTest, TableHoldsEveryNumberOfTheSourceFileInBothLanguages) {
    const auto rows = ParseResourceTable(ReadSource("resources/texts.tsv"));
    // The count is asserted first: with no rows the loop below would compare nothing and pass.
    ASSERT_EQ(rows.size(), 239u);
    for (int lcid : {1031, 1033}) {
        InitResources(lcid);
        for (const auto& r : rows)
            EXPECT_EQ(GetResourceText(r.id), lcid == 1031 ? r.german : r.english) << r.id << " in " << lcid;
    }
}

TEST_F(ResourcesTest, TableHoldsExactlyTheEditorsNumbers) {
    // Both ends of a range are included: {10, 12} stands for 10, 11 and 12.
    const std::pair<int, int> ranges[] = {
        {10, 12}, {30, 32}, {101, 111}, {150, 177}, {180, 180}, {191, 195}, {199, 199}, {201, 214},
        {220, 246}, {250, 253}, {260, 262}, {281, 290}, {301, 305}, {401, 417}, {421, 422}, {424, 425},
        {430, 437}, {501, 505}, {507, 509}, {516, 517}, {521, 523}, {701, 711}, {715, 727}, {901, 902},
        {1001, 1014}, {1017, 1022}, {1101, 1104}, {1201, 1207}, {1401, 1401}, {1500, 1503}, {1505, 1514},
        {1520, 1520}, {1530, 1531}, {1540, 1542}, {1550, 1550}, {1560, 1562}};
    std::vector<int> expected;
    for (auto [from, to] : ranges)
        for (int id = from; id <= to; ++id) expected.push_back(id);
    std::vector<int> actual;
    for (const auto& r : ResourceTableRows()) actual.push_back(r.id);
    // Comparing the vectors also checks the order, so the table has to be ascending and free of
    // duplicates. A new text needs its number here and in the count.
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(actual.size(), 239u);
}

TEST_F(ResourcesTest, EveryNumberHasAWordingInBothLanguagesUnlessMeantEmpty) {
    // 180 and 199 are empty in English only; 1505-1509 are empty in both.
    for (const auto& r : ResourceTableRows()) {
        bool emptyBoth = r.id >= 1505 && r.id <= 1509;
        // Comparing two flags works both ways: a missing wording fails, and so does a wording
        // where none is meant. German 199 counts as present because it consists of three blanks.
        EXPECT_EQ(r.german.empty(), emptyBoth) << r.id;
        EXPECT_EQ(r.english.empty(), emptyBoth || r.id == 180 || r.id == 199) << r.id;
    }
}

TEST_F(ResourcesTest, LanguageFollowsStudioLanguage) {
    struct Case { int lcid; const char* text11; } cases[] = {
        {1033, "Cancel"}, {1031, "Abbrechen"}, {1036, "Abbrechen"}};
    for (const auto& c : cases) {
        // Unloading forgets the language of the case before. Only then does 1036 show its own
        // result: German texts, while StudioLanguage still reports 1036.
        UnloadResources();
        InitResources(c.lcid);
        EXPECT_EQ(GetResourceText(11), c.text11) << c.lcid;
        EXPECT_EQ(StudioLanguage(), c.lcid);
    }
}

TEST_F(ResourcesTest, UnknownLanguageKeepsTheLanguageOfTheBuildBefore) {
    // Here nothing is unloaded in between, so 1036 leaves English in use instead of falling back
    // to German.
    InitResources(1033);
    InitResources(1036);
    EXPECT_EQ(GetResourceText(11), "Cancel");
}

TEST_F(ResourcesTest, MissingAndEmptyTexts) {
    InitResources(1033);
    EXPECT_EQ(GetResourceText(999), "Resource 999 not found");
    EXPECT_EQ(GetResourceText(-5), "Resource -5 not found");
    EXPECT_EQ(GetResourceText(2147483647), "Resource 2147483647 not found");
    EXPECT_EQ(GetResourceText(180), "");  // present and empty
    // English texts lie 100000 above their number, so this lookup goes to 200011, where nothing is
    // stored. In German nothing is added, and 100011 is the place of the English text 11.
    EXPECT_EQ(GetResourceText(100011), "Resource 100011 not found");
    InitResources(1031);
    EXPECT_EQ(GetResourceText(100011), "Cancel");  // the English slot's key number, looked up from German
}

TEST_F(ResourcesTest, BlanksAreKept) {
    InitResources(1031);
    EXPECT_EQ(GetResourceText(191), "Func: ");
    EXPECT_EQ(GetResourceText(199), "   ");
    EXPECT_EQ(GetResourceText(262), " - Meldegruppe: ");
    // A \x escape runs on for as long as hex digits follow. It ends here because r is not one; a
    // text going on with a to f would need a split literal.
    EXPECT_EQ(GetResourceText(415), "Archivk\xC3\xBCrzel  ");
    EXPECT_EQ(GetResourceText(155), "&L\xC3\xB6schen     Strg+Entf");
}

TEST_F(ResourcesTest, PictureFilterIsJoinedFromItsPieces) {
    InitResources(1033);
    EXPECT_EQ(GetResourceText(1550),
              "Bitmaps (*.bmp;*.dib)|*.bmp;*.dib|GIF-Picture (*.gif)|*.gif|JPEG-Picture (*.jpg)|*.jpg"
              "|Metafiles (*.wmf;*.emf)|*.wmf;*.emf|Symbols (*.ico;*.cur)|*.ico;*.cur");
}

TEST_F(ResourcesTest, FirstAddWins) {
    InitResources(1033);
    AddResourceTexts(10, {"X", "Y"});
    EXPECT_EQ(GetResourceText(10), "OK");
    AddResourceTexts(2000, {"Neu", "New", "third"});  // a third slot is stored under id + 200000
    EXPECT_EQ(GetResourceText(2000), "New");
    // English adds 100000, so 102000 leads to 202000, the place of the third text of 2000.
    EXPECT_EQ(GetResourceText(102000), "third");
    // 2147400000 + 100000 is 2147500000, above the int limit of 2147483647; the lookup answers as
    // for a missing text.
    EXPECT_EQ(GetResourceText(2147400000), "Resource 2147400000 not found");  // id + offset overflows
}

TEST_F(ResourcesTest, AnAddThatOverflowsIsSkipped) {
    AddResourceTexts(2147400000, {"a", "b", "c"});
    // The first text needs no offset and is stored. The places of the other two would pass the int
    // limit, so they are left out without an error.
    EXPECT_EQ(GetResourceText(2147400000), "a");
}

TEST_F(ResourcesTest, AddBeforeInitCreatesTheTable) {
    AddResourceTexts(5000, {"Hallo", "Hello"});
    // With no language chosen yet, the first text, German, answers.
    EXPECT_EQ(GetResourceText(5000), "Hallo");
    InitResources(1031);  // a build starts from an empty table
    EXPECT_EQ(GetResourceText(5000), "Resource 5000 not found");
}

TEST(ResourceTableFormat, MalformedLinesAreRefusedWithTheLineNumber) {
    // A fourth column is accepted.
    EXPECT_EQ(ParseResourceTable("10\tOK\tOK\tnote\n").size(), 1u);
    for (const char* bad : {"10\tOK\n", "x1\ta\tb\n", "\ta\tb\n"}) {
        try {
            ParseResourceTable(std::string("11\ta\tb\n") + bad);
            ADD_FAILURE() << bad;
        } catch (const core::Error& e) {
            EXPECT_NE(e.Description.find("line 2"), std::string::npos) << e.Description;
        }
    }
}

// Key filter -------------------------------------------------------------------------------------

std::string Allowed(int kind, const std::string& keys) {
    std::string out;
    // Taken as unsigned char, so codes above 127 do not turn negative when widened. A refused key
    // becomes ~, which keeps the result as long as the input; input must not contain ~ itself.
    for (unsigned char c : keys)
        out += CheckKeyAscii(kind, static_cast<std::int16_t>(c)) ? static_cast<char>(c) : '~';
    return out;
}

TEST(CheckKeyAscii, EachKindAllowsItsCharacters) {
    core::Locale::SetDecimalSeparator(',');
    // Each expected string lines up with this one, character by character. Kind 3 tells case
    // apart: a and e pass, A and E do not. Kind 5 lets the comma through only because it is the
    // separator set above.
    const std::string probe = "5aA\"# \\:/*?<>|.,+-eE_z";
    struct Case { int kind; const char* allowed; } cases[] = {
        {0, "5aA~~ \\:/*?<>|.,+-eE_z"},
        {1, "5aA~~~\\:/*?<>|.,+-eE_z"},
        {2, "5~~~~~~~~~~~~~~~~~~~~~"},
        {3, "5a~~~~~~~~~~~~~~~~e~~~"},
        {4, "5~~~~~~~~~~~~~~~+-~~~~"},
        {5, "5~~~~~~~~~~~~~~,+-eE~~"},
        {6, "5aA~~~~~~~~~~~~~~~eE_z"},
        {7, "5aA~~~~~~~~~~~.~~~eE_z"},
        {8, "5aA~#~~~~~~~~~.,+-eE_z"},
        {9, "5aA~#~\\:~~~~~~.,+-eE_z"},
        {10, "~~~~~~~~~~~~~~~~~~~~~~"},
        {-1, "~~~~~~~~~~~~~~~~~~~~~~"},
    };
    for (const auto& c : cases) EXPECT_EQ(Allowed(c.kind, probe), c.allowed) << "kind " << c.kind;
    core::Locale::Reset();
}

TEST(CheckKeyAscii, DecimalSeparatorFollowsRegionalSettings) {
    core::Locale::SetDecimalSeparator('.');
    EXPECT_EQ(Allowed(5, ".,"), ".~");
    core::Locale::SetDecimalSeparator(',');
    EXPECT_EQ(Allowed(5, ".,"), "~,");
    core::Locale::Reset();
}

TEST(CheckKeyAscii, ControlKeys) {
    // Backspace passes every kind; Enter, Ctrl+C, Ctrl+V, Ctrl+X pass only the refuse-list kinds.
    const std::string controls = {'\b', '\r', '\x03', '\x16', '\x18'};
    for (int kind : {0, 1, 8, 9}) EXPECT_EQ(Allowed(kind, controls), controls) << kind;
    // 42 and -3 are not among the kinds with characters of their own, yet backspace still passes.
    for (int kind : {2, 3, 4, 5, 6, 7, 42, -3}) EXPECT_EQ(Allowed(kind, controls), "\b~~~~") << kind;
}

TEST(CheckKeyAscii, CodesBeyondAsciiPassOnlyRefuseLists) {
    // An accepted key comes back as its own code, a refused one as 0.
    for (int kind : {0, 1, 8, 9}) EXPECT_EQ(CheckKeyAscii(kind, 228), 228) << kind;  // a-umlaut
    for (int kind : {2, 6, 7}) EXPECT_EQ(CheckKeyAscii(kind, 228), 0) << kind;
}

}  // namespace
}  // namespace pnalarm
