/*
 * Exercises win32::Registry against a real REGEDIT4 text file, checking both what its methods
 * return and the exact bytes left on disk. The fixture gives each test a private directory and
 * points PN_REGISTRY into it, so a default Registry and one built from m_path work on the same
 * file. Tests either write through the class and inspect the text, or place text by hand and read
 * it through the class. Refused calls are checked by error number, 5 for a bad argument and 75 for
 * a bad file, and by the file staying unchanged. The last test stands apart from the fixture and
 * covers how the default path is chosen.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "win32/Registry.h"

using win32::Registry;

namespace {

// Holds one test's store. SetUp creates the directory but not the file, so a test starts with no
// registry at all until it calls Write or a method that stores something.
class RegistryStore : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer; afterwards
        // tmpl holds the real directory name.
        std::string tmpl = (std::filesystem::temp_directory_path() / "pnreg.XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        m_dir = tmpl;
        m_path = m_dir + "/registry.reg";
        ::setenv("PN_REGISTRY", m_path.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("PN_REGISTRY");
        // With an error_code, remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    // Reads in binary mode so that line ends are compared exactly as stored. A file that does not
    // exist gives an empty text.
    std::string File() const {
        std::ifstream in(m_path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replaces the whole file. The temporary stream is closed at the end of the statement, so the
    // text is on disk before the next call reads it.
    void Write(const std::string& text) const { std::ofstream(m_path, std::ios::binary) << text; }
    std::string Files() const {
        std::string names;
        for (auto& e : std::filesystem::directory_iterator(m_dir)) names += e.path().filename().string() + " ";
        return names;
    }

    std::string m_dir;
    std::string m_path;
};

// Turns a lookup into one comparable text holding type and value, such as "Long:1033", or "-" when
// there is no value. A table of cases can then cover found and missing values alike.
std::string Show(const std::optional<core::Variant>& v) { return v ? v->Debug() : "-"; }

}  // namespace

// Compares the complete file, which fixes the layout: short root names are written in full, each
// missing parent key gets a block of its own, and a blank line ends every block.
TEST_F(RegistryStore, WritesRegedit4Text) {
    Registry reg;
    EXPECT_EQ(reg.Path(), m_path);
    // 1031 is 0x407, stored as dword:00000407, padded to eight digits.
    reg.SetDword("HKLM\\SOFTWARE\\Orvane\\Pelnova\\4.0", "LCID", 1031);
    reg.SetString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane", "Common", "/opt/orvane/common");
    // Quotes and backslashes inside the text are each written with a backslash before them; @ is
    // how REGEDIT4 spells the default value of a key.
    reg.SetString("HKCR\\PNAlarmEditor.Connect", "", "Alarm \"editor\" C:\\path");
    // A key without values must still appear in the file, or it would be gone on the next read.
    reg.CreateKey("HKCU\\Empty");
    EXPECT_EQ(File(), "REGEDIT4\n\n"
                      "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\n"
                      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane]\n"
                      "\"Common\"=\"/opt/orvane/common\"\n\n"
                      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane\\Pelnova]\n\n"
                      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane\\Pelnova\\4.0]\n"
                      "\"LCID\"=dword:00000407\n\n"
                      "[HKEY_CLASSES_ROOT\\PNAlarmEditor.Connect]\n"
                      "@=\"Alarm \\\"editor\\\" C:\\\\path\"\n\n"
                      "[HKEY_CURRENT_USER\\Empty]\n\n");
    EXPECT_EQ(Files(), "registry.reg registry.reg.lock ");  // no temporary file left behind
}

// Lookups ignore case, also for Ä and ä, accept the short and the long root name, and tolerate
// doubled or trailing backslashes. A missing key and a missing value both give no value rather
// than an error.
TEST_F(RegistryStore, ReadsBackByAnySpelling) {
    Registry reg;
    reg.SetDword("HKLM\\SOFTWARE\\Orvane\\Pelnova\\4.0", "LCID", 1033);
    // All 32 bits set: the variant shows it as the signed Long -1, while GetDword returns the same
    // bits unsigned.
    reg.SetDword("HKLM\\SOFTWARE\\Orvane", "Minus", 0xFFFFFFFFu);
    reg.SetString("HKLM\\SOFTWARE\\Orvane\\Pelnova\\4.0\\Projects\\Kläranlage", "Path", "/srv/Kläranlage");
    struct Case {
        const char* key;
        const char* name;
        const char* value;
    } cases[] = {
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane\\Pelnova\\4.0", "LCID", "Long:1033"},
        {"hklm\\software\\orvane\\pelnova\\4.0", "lcid", "Long:1033"},
        {"HKLM\\SOFTWARE\\Orvane\\Pelnova\\4.0\\", "LCID", "Long:1033"},  // trailing backslash
        {"HKLM\\SOFTWARE\\\\Orvane\\Pelnova\\4.0", "LCID", "Long:1033"},
        {"HKLM\\SOFTWARE\\Orvane", "Minus", "Long:-1"},
        {"HKLM\\SOFTWARE\\Orvane\\Pelnova\\4.0\\Projects\\KLÄRANLAGE", "path", "String:/srv/Kläranlage"},
        {"HKLM\\SOFTWARE\\Orvane\\Pelnova\\4.0", "Missing", "-"},
        {"HKLM\\SOFTWARE\\Orvane\\Pelnova\\4.0", "", "-"},
        {"HKLM\\SOFTWARE\\Nobody", "LCID", "-"},
        {"HKCU\\SOFTWARE\\Orvane\\Pelnova\\4.0", "LCID", "-"},
    };
    for (auto& c : cases) EXPECT_EQ(Show(reg.GetValue(c.key, c.name)), c.value) << c.key << " " << c.name;
    EXPECT_EQ(reg.GetDword("HKLM\\SOFTWARE\\Orvane", "Minus"), 0xFFFFFFFFu);

    // A second write keeps the case first written and the place of the value.
    reg.SetDword("hklm\\software\\ORVANE\\pelnova\\4.0", "lcid", 1031);
    // A single name proves that "lcid" replaced the data of "LCID" instead of adding a second
    // value beside it.
    EXPECT_EQ(reg.ValueNames("HKLM\\SOFTWARE\\Orvane\\Pelnova\\4.0"), std::vector<std::string>{"LCID"});
    EXPECT_NE(File().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane\\Pelnova\\4.0]\n\"LCID\"=dword:00000407\n"),
              std::string::npos);
    EXPECT_EQ(reg.SubKeys("HKLM\\SOFTWARE\\Orvane\\Pelnova"), std::vector<std::string>{"4.0"});
    // Asking for the subkeys of a key that does not exist gives an empty list, not an error.
    EXPECT_EQ(reg.SubKeys("HKLM\\SOFTWARE\\Nobody"), std::vector<std::string>{});
}

TEST_F(RegistryStore, TypedReadsRefuseTheOtherType) {
    Registry reg;
    reg.SetString("HKLM\\A", "Text", "12");
    reg.SetDword("HKLM\\A", "Number", 12);
    EXPECT_EQ(reg.GetString("HKLM\\A", "Text"), "12");
    EXPECT_EQ(reg.GetDword("HKLM\\A", "Number"), 12u);
    // Nothing is converted between the types: the text "12" is not readable as a number, nor the
    // number 12 as a text. Callers that accept both use GetValue.
    EXPECT_THROW(reg.GetString("HKLM\\A", "Number"), core::Error);
    EXPECT_THROW(reg.GetDword("HKLM\\A", "Text"), core::Error);
    // A value changes type when written with the other one.
    reg.SetDword("HKLM\\A", "Text", 3);
    EXPECT_EQ(Show(reg.GetValue("HKLM\\A", "Text")), "Long:3");
}

TEST_F(RegistryStore, EscapesRoundTrip) {
    const std::string texts[] = {
        "plain", "", "quote \" inside", "back\\slash\\", "C:\\Program Files\\x.so", "two\nlines\r\n", "tab\there",
        "Umlaute äöü ß", "\\\"", "=\"x\"",
    };
    Registry reg;
    // The text goes into the value name as well as the data, so escaping is tested on both sides
    // of the equals sign.
    for (auto& t : texts) reg.SetString("HKLM\\Escapes\\" + std::string("k"), "name " + t, t);
    // A separate object opened on the same path shows that the texts survive in the file and not
    // just in the object that wrote them.
    Registry other(m_path);
    for (auto& t : texts) EXPECT_EQ(other.GetString("HKLM\\Escapes\\k", "name " + t), t) << t;
    // One name per text: no two names may merge after escaping.
    EXPECT_EQ(other.ValueNames("HKLM\\Escapes\\k").size(), std::size(texts));
}

// Covers input the class does not produce itself: a UTF-8 byte order mark, CRLF line ends,
// comments, hex data continued on a second line, spaces around the equals sign, and the two
// deletion forms, "name"=- for a value and [-key] for a key. Deletions act on what came earlier in
// the file.
TEST_F(RegistryStore, ParsesWhatOtherToolsWrite) {
    Write("\xEF\xBB\xBFREGEDIT4\r\n"
          "\r\n"
          "; a comment\r\n"
          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane]\r\n"
          "\"Common\"=\"C:\\\\Orvane\\\\Common\"\r\n"
          "\"Blob\"=hex:01,02,03,\\\r\n"
          "  04,05\r\n"
          "\"Path\"=\"=hex\\\\\"\r\n"  // a text ending in a backslash does not go on
          "\"Gone\"=\"x\"\r\n"
          "\"Gone\"=-\r\n"
          "@=\"default\"\r\n"
          "\r\n"
          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Old]\r\n"
          "\"x\"=dword:1\r\n"
          "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Old]\r\n"
          "[HKEY_CURRENT_USER\\Spaced]\r\n"
          "\"n\" = \"v\"\r\n");
    Registry reg;
    EXPECT_EQ(reg.GetString("HKLM\\SOFTWARE\\Orvane", "Common"), "C:\\Orvane\\Common");
    EXPECT_EQ(reg.GetString("HKLM\\SOFTWARE\\Orvane", ""), "default");
    EXPECT_EQ(Show(reg.GetValue("HKLM\\SOFTWARE\\Orvane", "Gone")), "-");
    EXPECT_FALSE(reg.KeyExists("HKLM\\SOFTWARE\\Old"));
    EXPECT_EQ(reg.GetString("HKCU\\Spaced", "n"), "v");
    EXPECT_EQ(reg.GetString("HKLM\\SOFTWARE\\Orvane", "Path"), "=hex\\");
    // Names come in file order. "Gone" is absent because its later deletion line removed it, while
    // "Blob" is listed even though its data cannot be read.
    EXPECT_EQ(reg.ValueNames("HKLM\\SOFTWARE\\Orvane"), (std::vector<std::string>{"Common", "Blob", "Path", ""}));
    EXPECT_THROW(reg.GetValue("HKLM\\SOFTWARE\\Orvane", "Blob"), core::Error);  // binary data: not ours to read

    // A write keeps the binary value as it was written.
    reg.SetDword("HKLM\\SOFTWARE\\Orvane", "New", 5);
    // The rewrite turns CRLF into LF but keeps the break inside the hex data and the indent of the
    // second line.
    EXPECT_NE(File().find("\"Blob\"=hex:01,02,03,\\\n  04,05\n"), std::string::npos) << File();
    EXPECT_EQ(Show(Registry().GetValue("HKLM\\SOFTWARE\\Orvane", "New")), "Long:5");
}

// Each text has one defect, and the expected message names the line where it sits. The
// descriptions are matched as parts, since the full text also carries the file path.
TEST_F(RegistryStore, MalformedFileIsReportedAndNeverOverwritten) {
    struct Case {
        const char* text;
        const char* inDescription;
    } cases[] = {
        {"[HKEY_LOCAL_MACHINE\\A]\n", "line 1: the file does not start with REGEDIT4"},
        {"REGEDIT4\n\"x\"=\"y\"\n", "line 2: a value outside a key"},
        {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\n", "line 2: a key line must end with ']'"},
        {"REGEDIT4\n[SOFTWARE\\A]\n", "line 2: Invalid registry key 'SOFTWARE\\A'"},
        {"REGEDIT4\n[HKLM\\A]\n\"x\"=\"a\\qb\"\n", "line 3: unknown escape '\\q'"},
        {"REGEDIT4\n[HKLM\\A]\n\"x\"=\"open\n", "line 3: a quoted text lacks its closing quote"},
        {"REGEDIT4\n[HKLM\\A]\n\"x\"=\"a\" trailing\n", "line 3: unexpected text after a quoted value"},
        {"REGEDIT4\n[HKLM\\A]\n\"x\"=dword:123456789\n", "line 3: a dword needs 1 to 8 hexadecimal digits"},
        {"REGEDIT4\n[HKLM\\A]\n\"x\"=dword:12g\n", "line 3: a dword needs"},
        {"REGEDIT4\n[HKLM\\A]\n\"x\"=word:1\n", "line 3: unknown value data 'word:1'"},
        {"REGEDIT4\n[HKLM\\A]\n\"x\" \"y\"\n", "line 3: expected '=' after the value name"},
        {"REGEDIT4\n[HKLM\\A]\nx=1\n", "line 3: expected a key in [brackets]"},
    };
    for (auto& c : cases) {
        Write(c.text);
        Registry reg;
        // The first attempt reads and the second writes. Both must fail alike, because a write
        // that ignored the parse error would replace the file and lose its contents.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                if (attempt == 0) reg.GetValue("HKLM\\A", "x");
                else reg.SetString("HKLM\\A", "x", "new");
                // Reached only when the call did not throw. ADD_FAILURE records the failure
                // without ending the test, so the remaining cases still run.
                ADD_FAILURE() << "accepted: " << c.text;
            } catch (const core::Error& e) {
                EXPECT_EQ(e.Number, 75) << c.text;
                EXPECT_NE(e.Description.find(m_path), std::string::npos) << e.Description;
                EXPECT_NE(e.Description.find(c.inDescription), std::string::npos) << e.Description;
            }
        }
        EXPECT_EQ(File(), c.text);  // nothing lost
    }
}

// Binary data as REGEDIT4 writes it: hex: or hex(type): and bytes of two hexadecimal digits parted by
// commas, going on over lines that end with a backslash. A value cut short or malformed is refused with
// the file and its first line, and no write goes through: a write would lose the lines it swallows.
TEST_F(RegistryStore, BinaryDataCutShortOrMalformedIsRefusedAndNothingIsLost) {
    const std::string head = "REGEDIT4\n[HKLM\\A]\n\"x\"=\"1\"\n";
    struct Case {
        std::string text;
        const char* inDescription;
    } cases[] = {
        {head + "\"b\"=hex:01,02,\\", "line 4: the binary value continues past the end of the file"},
        {head + "\"b\"=hex:01,02,\\\n", "line 4: the binary value continues past the end of the file"},
        {head + "\"b\"=hex:01,02,\\\r\n", "line 4: the binary value continues past the end of the file"},
        {head + "\"b\"=hex:01,\\\n[HKLM\\B]\n\"y\"=\"2\"\n", "line 4: binary data: a hexadecimal byte expected"},
        {head + "\"b\"=hex:01,\\\n[HKLM\\A]\n\"y\"=\"2\"\n", "line 4: binary data: a hexadecimal byte expected"},
        {head + "\"b\"=hex:01,\\\r\r\n  02\n", "line 4: binary data: a hexadecimal byte expected"},
        {head + "\"b\"=hex:01,02 \\\n  03\n", "line 4: binary data: ',' expected between bytes"},
        {head + "\"b\"=hex:0g\n", "line 4: binary data: ',' expected between bytes"},
        {head + "\"b\"=hex:123\n", "line 4: binary data: ',' expected between bytes"},
        {head + "\"b\"=hex:01,,02\n", "line 4: binary data: a hexadecimal byte expected"},
        {head + "\"b\"=hex:01,\n", "line 4: binary data: a hexadecimal byte expected"},
        {head + "\"b\"=hex(2x):00\n", "line 4: binary data: hex( needs a type of 1 to 8 hexadecimal digits and ')'"},
        {head + "\"b\"=hex():00\n", "line 4: binary data: hex( needs a type of 1 to 8 hexadecimal digits and ')'"},
        {head + "\"b\"=hex(7)00\n", "line 4: binary data: ':' expected after hex"},
        {head + "\"b\"=hexa:00\n", "line 4: binary data: ':' expected after hex"},
    };
    for (auto& c : cases) {
        Write(c.text);
        Registry reg;
        // Reads an intact value, rewrites that value, then writes to an unrelated key. All three
        // must be refused: one bad value makes the whole file unusable, not just the key that
        // holds it.
        for (int attempt = 0; attempt < 3; ++attempt) {
            try {
                if (attempt == 0) reg.GetValue("HKLM\\A", "x");
                else if (attempt == 1) reg.SetString("HKLM\\A", "x", "new");
                else reg.SetDword("HKLM\\Other", "n", 1);
                ADD_FAILURE() << "accepted: " << c.text;
            } catch (const core::Error& e) {
                EXPECT_EQ(e.Number, 75) << c.text;
                EXPECT_NE(e.Description.find(m_path), std::string::npos) << e.Description;
                EXPECT_NE(e.Description.find(c.inDescription), std::string::npos) << e.Description << " for " << c.text;
            }
        }
        EXPECT_EQ(File(), c.text);  // nothing lost
    }
}

// What REGEDIT4 allows in binary data reads, and stays as it was over any number of rewrites.
TEST_F(RegistryStore, BinaryDataInEveryFormStaysOverRewrites) {
    const char* forms[] = {
        "hex:", "hex(0):", "hex(7):41,00,00,00", "hex: 01 , 02", "hex:01,\t02", "hex(b):00,01,02,03,04,05,06,07",
        "hex:01,02,\\\n  03,04", "hex:01,\\\n  02,\\\n  03", "hex(2):25,00,00,00",
    };
    // Each form is placed before "x", so reading "x" also proves that the parser found the right
    // end of the binary value, including forms that run over two or three lines.
    for (const char* form : forms) {
        Write(std::string("REGEDIT4\r\n[HKLM\\A]\r\n\"b\"=") + form + "\r\n\"x\"=\"1\"\r\n");
        Registry reg;
        EXPECT_EQ(reg.GetString("HKLM\\A", "x"), "1") << form;
        reg.SetString("HKLM\\A", "x", "2");
        // The first write may change line ends from CRLF to LF, so the comparison starts from the
        // text after that write and not from the input.
        const std::string once = File();
        EXPECT_NE(once.find(std::string("\"b\"=") + form + "\n"), std::string::npos) << once;
        // Going to "3" and back to "2" forces two more rewrites with the same final values; any
        // drift in the binary text would show as a difference from once.
        reg.SetString("HKLM\\A", "x", "3");
        reg.SetString("HKLM\\A", "x", "2");
        EXPECT_EQ(File(), once) << form;
        EXPECT_EQ(reg.ValueNames("HKLM\\A"), (std::vector<std::string>{"b", "x"})) << form;
    }
}

// A write lands with every other value intact, or raises and leaves the file as it was.
TEST_F(RegistryStore, AWriteThatCouldNotBeReadBackIsRefused) {
    Registry reg;
    reg.SetString("HKLM\\A", "x", "1");
    const std::string before = File();
    // A line break in a key would split its [key] line in the file, so it is refused wherever it
    // stands: in the middle, at the end or right after a backslash.
    for (const char* key : {"HKLM\\A\nB", "HKLM\\A\rB", "HKLM\\A\n", "HKLM\\\nA"}) {
        try {
            reg.SetString(key, "x", "y");
            ADD_FAILURE() << "accepted a key with a line break";
        } catch (const core::Error& e) {
            // 5 marks a bad argument from the caller, as opposed to 75 for a file that cannot be
            // parsed.
            EXPECT_EQ(e.Number, 5);
            EXPECT_NE(e.Description.find("line break"), std::string::npos) << e.Description;
        }
        EXPECT_THROW(reg.CreateKey(key), core::Error);
    }
    // Neither the refused SetString nor the refused CreateKey calls may leave a trace, not even a
    // parent key.
    EXPECT_EQ(File(), before);
    EXPECT_EQ(reg.GetString("HKLM\\A", "x"), "1");

    // Texts holding line breaks and backslashes are written escaped and read back the same,
    // and a rewrite changes nothing else.
    const std::string texts[] = {"\r", "a\r", "\ra", "a\r\nb", "\r\r\n", "\\r", "\\\r", "x\\", "\\\n", "\"\r\""};
    for (auto& t : texts) reg.SetString("HKLM\\CR", "v" + t, t);
    const std::string written = File();
    // Adding a value and deleting it again rewrites the file twice, so the escaped texts must pass
    // through reading and writing without changing.
    reg.SetDword("HKLM\\CR", "n", 1);
    reg.DeleteValue("HKLM\\CR", "n");
    EXPECT_EQ(File(), written);
    // A new Registry for every lookup makes each text come from the file.
    for (auto& t : texts) EXPECT_EQ(Registry(m_path).GetString("HKLM\\CR", "v" + t), t);
}

// A registry tree is at most 512 levels deep: deeper keys are refused, in a call (5) and in the
// file (75, naming the line), instead of overflowing the stack.
TEST_F(RegistryStore, KeysDeeperThan512LevelsAreRefused) {
    // Counts the levels below the root: deep(2) is HKEY_LOCAL_MACHINE\k\k.
    auto deep = [](int levels) {
        std::string key = "HKEY_LOCAL_MACHINE";
        for (int i = 0; i < levels; ++i) key += "\\k";
        return key;
    };
    Registry reg;
    // 512 is the last depth allowed, and it has to work for writing and for reading back.
    reg.SetString(deep(512), "x", "deepest");
    EXPECT_EQ(Registry(m_path).GetString(deep(512), "x"), "deepest");
    const std::string file = File();
    // 513 checks the exact limit; 300000 checks that the refusal comes before any work whose stack
    // use grows with the depth.
    for (int levels : {513, 300000}) {
        try {
            reg.CreateKey(deep(levels));
            ADD_FAILURE() << levels;
        } catch (const core::Error& e) {
            EXPECT_EQ(e.Number, 5);
            // Such a key alone runs to 600018 characters, so a failure prints just the first 200
            // of the description.
            EXPECT_NE(e.Description.find("deeper than 512 levels"), std::string::npos) << e.Description.substr(0, 200);
        }
    }
    EXPECT_EQ(File(), file);
    for (int levels : {513, 300000}) {
        Write("REGEDIT4\n\n[" + deep(levels) + "]\n\"x\"=\"1\"\n");
        try {
            // Asks for a different, shallow key: the file is refused as a whole, whatever key is
            // wanted.
            reg.GetValue("HKLM\\A", "x");
            ADD_FAILURE() << levels;
        } catch (const core::Error& e) {
            EXPECT_EQ(e.Number, 75);
            EXPECT_NE(e.Description.find("line 3: "), std::string::npos) << e.Description.substr(0, 200);
            EXPECT_NE(e.Description.find("deeper than 512 levels"), std::string::npos) << e.Description.substr(0, 200);
        }
    }
}

// A key may come in several blocks of the file (as merged .reg files have it): the values of every
// block are the key's, and a write elsewhere keeps them all.
TEST_F(RegistryStore, RepeatedKeyBlocksKeepEveryValueOverWrites) {
    // HKLM\A comes in two blocks, spelled in different case, with HKLM\B between them. The second
    // block repeats "x" and adds "y".
    Write("REGEDIT4\r\n\r\n[HKLM\\A]\r\n\"x\"=\"1\"\r\n\"b\"=hex:01,\\\r\n  02\r\n\r\n[HKLM\\B]\r\n\"z\"=dword:3\r\n\r\n"
          "[hklm\\a]\r\n\"y\"=\"2\"\r\n\"x\"=\"3\"\r\n");
    Registry reg;
    // "x" keeps the place from its first block although its data comes from the second; "y"
    // follows the values already there.
    const std::vector<std::string> names{"x", "b", "y"};
    EXPECT_EQ(reg.ValueNames("HKLM\\A"), names);
    EXPECT_EQ(reg.GetString("HKLM\\A", "x"), "3");  // the later block's value wins
    // One write creates a new key and the next extends the key lying between the two blocks;
    // neither may disturb the values of HKLM\A.
    reg.SetString("HKLM\\C", "n", "new");
    reg.SetString("HKLM\\B", "z2", "new");
    Registry again(m_path);
    EXPECT_EQ(again.ValueNames("HKLM\\A"), names);
    EXPECT_EQ(again.GetString("HKLM\\A", "x"), "3");
    EXPECT_EQ(again.GetString("HKLM\\A", "y"), "2");
    EXPECT_EQ(again.GetDword("HKLM\\B", "z"), 3u);
    EXPECT_NE(File().find("\"b\"=hex:01,\\\n  02\n"), std::string::npos) << File();
}

TEST_F(RegistryStore, MissingOrEmptyFileIsAnEmptyStore) {
    Registry reg;
    EXPECT_FALSE(reg.KeyExists("HKLM\\SOFTWARE"));
    EXPECT_EQ(Show(reg.GetValue("HKLM\\SOFTWARE", "x")), "-");
    EXPECT_FALSE(std::filesystem::exists(m_path));  // reading creates nothing
    // Blank lines alone count as an empty store, although any other content must start with the
    // REGEDIT4 header.
    Write("\n\n");
    EXPECT_FALSE(reg.KeyExists("HKLM\\SOFTWARE"));
    // Deleting from a key that does not exist reports false instead of throwing.
    EXPECT_FALSE(reg.DeleteValue("HKLM\\SOFTWARE", "x"));
}

TEST_F(RegistryStore, DeleteValueAndSubtree) {
    Registry reg;
    reg.SetString("HKCR\\CLSID\\{1}", "", "one");
    reg.SetString("HKCR\\CLSID\\{1}\\InprocServer32", "", "/lib/one.so");
    // The key {2} is never written directly; it exists as the parent of its InprocServer32 subkey.
    reg.SetString("HKCR\\CLSID\\{2}\\InprocServer32", "", "/lib/two.so");
    EXPECT_TRUE(reg.DeleteValue("HKCR\\CLSID\\{1}", ""));
    // The result tells whether something was removed, so a second deletion gives false.
    EXPECT_FALSE(reg.DeleteValue("HKCR\\CLSID\\{1}", ""));
    EXPECT_TRUE(reg.KeyExists("HKCR\\CLSID\\{1}"));  // the key stays without its value
    EXPECT_TRUE(reg.DeleteKey("hkcr\\clsid\\{1}"));
    // DeleteKey takes the subkeys with it, here reached through a lower-case path, while the
    // sibling {2} stays.
    EXPECT_FALSE(reg.KeyExists("HKCR\\CLSID\\{1}\\InprocServer32"));
    EXPECT_FALSE(reg.DeleteKey("HKCR\\CLSID\\{1}"));
    EXPECT_EQ(reg.SubKeys("HKCR\\CLSID"), std::vector<std::string>{"{2}"});
    EXPECT_EQ(reg.GetString("HKCR\\CLSID\\{2}\\InprocServer32", ""), "/lib/two.so");
    // A root key itself cannot be deleted, only keys below it.
    EXPECT_THROW(reg.DeleteKey("HKEY_CLASSES_ROOT"), core::Error);
}

TEST_F(RegistryStore, InvalidKeyPaths) {
    Registry reg;
    // A path has to begin with a known root: SOFTWARE\Orvane lacks one and HKEY_NOWHERE is not
    // one. Reads and writes reject such paths alike.
    for (const char* key : {"", "\\", "SOFTWARE\\Orvane", "HKEY_NOWHERE\\x"}) {
        try {
            reg.SetString(key, "x", "y");
            ADD_FAILURE() << "accepted key '" << key << "'";
        } catch (const core::Error& e) {
            EXPECT_EQ(e.Number, 5) << key;
        }
        EXPECT_THROW(reg.GetValue(key, "x"), core::Error) << key;
    }
    // The path is rejected before anything is stored, so the file was never created.
    EXPECT_FALSE(std::filesystem::exists(m_path));
    EXPECT_EQ(Registry::RootKeyName(win32::HKEY_LOCAL_MACHINE), "HKEY_LOCAL_MACHINE");
    EXPECT_EQ(Registry::RootKeyName(win32::HKEY_CLASSES_ROOT), "HKEY_CLASSES_ROOT");
    // 7 is not one of the root key handles, so it has no name to return.
    EXPECT_THROW(Registry::RootKeyName(7), core::Error);
}

// One reader lives through the whole test, so each lookup must notice that the file has changed
// since the previous one, whether through another Registry or by a direct edit.
TEST_F(RegistryStore, SeesChangesMadeElsewhere) {
    Registry reader;
    EXPECT_EQ(Show(reader.GetValue("HKLM\\A", "x")), "-");
    Registry(m_path).SetString("HKLM\\A", "x", "first");
    EXPECT_EQ(Show(reader.GetValue("HKLM\\A", "x")), "String:first");
    Write("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n\"x\"=\"edited by hand\"\n");
    EXPECT_EQ(Show(reader.GetValue("HKLM\\A", "x")), "String:edited by hand");
}

TEST_F(RegistryStore, ConcurrentWritersLoseNothing) {
    // Four processes make 25 writes each to a shared file, every process under its own key. A
    // writer working from a copy read before another's update would drop that update, and a count
    // below 25 would reveal it.
    constexpr int kWriters = 4, kValues = 25;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        pid_t pid = ::fork();
        // The child ends with _exit and so never returns into the test: it runs neither TearDown,
        // which would delete the directory the others still use, nor the rest of the tests.
        if (pid == 0) {
            Registry reg(m_path);
            for (int i = 0; i < kValues; ++i)
                reg.SetDword("HKLM\\Writers\\" + std::to_string(w), "v" + std::to_string(i), static_cast<unsigned>(i));
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child that crashed or left with another code fails here, before the counts are looked
        // at.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Registry reg;
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(reg.ValueNames("HKLM\\Writers\\" + std::to_string(w)).size(), static_cast<std::size_t>(kValues));
}

// A write must not reset the permissions of an existing file; a user who restricted it to 0600
// would otherwise find it opened up again.
TEST_F(RegistryStore, KeepsTheFileMode) {
    Registry reg;
    reg.SetString("HKLM\\A", "x", "1");
    ::chmod(m_path.c_str(), 0600);
    reg.SetString("HKLM\\A", "x", "2");
    struct stat st{};
    ASSERT_EQ(::stat(m_path.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// DefaultPath prefers PN_REGISTRY as a complete path, then pelnova/registry.reg below
// XDG_CONFIG_HOME, then the same below .config in HOME. The test changes the environment of the
// whole process, so it has to put it back.
TEST(RegistryPath, FromTheEnvironment) {
    struct Saved {
        std::string name;
        std::optional<std::string> value;
    };
    // The optional keeps a variable that was not set apart from one set to an empty text, so each
    // can be restored to exactly its former state.
    std::vector<Saved> saved;
    for (const char* n : {"PN_REGISTRY", "XDG_CONFIG_HOME", "HOME"}) {
        const char* v = std::getenv(n);
        saved.push_back({n, v ? std::optional<std::string>(v) : std::nullopt});
    }
    ::setenv("HOME", "/home/u", 1);
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    ::setenv("PN_REGISTRY", "/tmp/r.reg", 1);
    EXPECT_EQ(Registry::DefaultPath(), "/tmp/r.reg");
    ::setenv("PN_REGISTRY", "", 1);
    EXPECT_EQ(Registry::DefaultPath(), "/cfg/pelnova/registry.reg");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Registry::DefaultPath(), "/home/u/.config/pelnova/registry.reg");
    // The checks above are EXPECT and not ASSERT, so this loop runs even after a mismatch and
    // later tests see the original environment.
    for (auto& s : saved) {
        if (s.value) ::setenv(s.name.c_str(), s.value->c_str(), 1);
        else ::unsetenv(s.name.c_str());
    }
}
