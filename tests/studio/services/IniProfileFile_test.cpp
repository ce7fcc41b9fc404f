#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "TempDir.h"
#include "core/Error.h"
#include "studio/services/IniProfileFile.h"

using studio::IniProfileFile;

namespace {

// One lookup in a file of the given content. An empty expected text means that the key exists with
// an empty value, which must not be mistaken for a missing key.
struct ReadCase {
    const char* name;
    const char* file;
    const char* section;
    const char* key;
    const char* expected;  // "<default>" when the default comes back
};

const ReadCase kReads[] = {
    {"exact", "[A]\nk=v\n", "A", "k", "v"},
    {"section ignores case", "[Fpnalarmdbserver]\nk=v\n", "FPNALARMDBSERVER", "k", "v"},
    {"key ignores case", "[A]\nTDBMColOrders=,1,2\n", "A", "tdbmcolorders", ",1,2"},
    {"non-ASCII key folds", "[A]\nÄNDERUNG=9\n", "A", "änderung", "9"},
    {"blanks around names and value", "  [ A ]  \n  k  =  v w  \n", "A", "k", "v w"},
    {"quotes removed", "[A]\nk=\"  v \"\n", "A", "k", "  v "},
    {"single quotes removed", "[A]\nk='v'\n", "A", "k", "v"},
    {"unmatched quote kept", "[A]\nk=\"v\n", "A", "k", "\"v"},
    {"first key wins", "[A]\nk=1\nK=2\n", "A", "k", "1"},
    {"first section wins", "[A]\nx=1\n[B]\nk=b\n[a]\nk=2\n", "A", "k", "<default>"},
    {"key of another section", "[A]\nx=1\n[B]\nk=b\n", "A", "k", "<default>"},
    {"comment is no key", "[A]\n;k=1\n", "A", "k", "<default>"},
    {"empty value", "[A]\nk=\n", "A", "k", ""},
    {"value keeps =", "[A]\nk=a=b\n", "A", "k", "a=b"},
    {"CRLF lines", "[A]\r\nk=v\r\n", "A", "k", "v"},
    {"byte-order mark", "\xEF\xBB\xBF[A]\nk=v\n", "A", "k", "v"},
    {"no such section", "[A]\nk=v\n", "B", "k", "<default>"},
    {"Windows-1252 file", "[A]\nk=Gr\xFC\xDF" "e \x80\n", "A", "k", "Grüße €"},
    {"Windows-1252 key", "[A]\nL\xE4nge=5\n", "A", "LÄNGE", "5"},
    // TAB, vertical tab and form feed are blanks, as spaces are.
    {"tabs around names and value", "[A]\n\tk\t=\tv w\t\n", "A", "k", "v w"},
    {"vertical tabs around names and value", "[A]\n\vk\v=\vv\v\n", "A", "k", "v"},
    {"form feeds around names and value", "[A]\n\fk\f=\fv\f\n", "A", "k", "v"},
    {"tabs around a section", "\t[\tA\t]\t\nk=v\n", "A", "k", "v"},
    {"tab before a comment", "[A]\n\t;k=1\n", "A", "k", "<default>"},
    {"tab inside a value kept", "[A]\nk=a\tb\n", "A", "k", "a\tb"},
    {"tab inside quotes kept", "[A]\nk=\"\ta\t\"\n", "A", "k", "\ta\t"},
    // A lone CR ends a line, as CR LF and LF do.
    {"CR lines", "[A]\rk=v\rx=1\r", "A", "k", "v"},
    {"CR lines, no last break", "[A]\rx=1\rk=v", "A", "k", "v"},
    {"mixed line ends", "[A]\r\nj=1\rk=v\nx=2", "A", "k", "v"},
    {"CR before a section", "[A]\rx=1\r[B]\rk=b\r", "A", "k", "<default>"},
    {"CR CR LF", "[A]\r\r\nk=v\r\r\n", "A", "k", "v"},
};

}  // namespace

TEST(IniProfileFile, ReadsByProfileRules) {
    TempDir dir;
    IniProfileFile ini;
    for (const auto& c : kReads) {
        // Every row reuses t.ini and the same IniProfileFile object, so a value remembered from
        // the previous content would fail here.
        dir.Write("t.ini", c.file);
        std::string got = ini.ReadValue(c.section, c.key, "<default>", dir.File("t.ini"));
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(IniProfileFile, AMissingFileGivesTheDefaultAndWritingCreatesIt) {
    TempDir dir;
    IniProfileFile ini;
    const std::string path = dir.File("PNEditors.ini");
    EXPECT_EQ(ini.ReadValue("FPNALARMDBSERVER", "Width", "100", path), "100");
    EXPECT_FALSE(std::filesystem::exists(path));
    ini.WriteValue("FPNALARMDBSERVER", "Width", core::Variant("120"), path);
    EXPECT_EQ(dir.Read("PNEditors.ini"), "[FPNALARMDBSERVER]\r\nWidth=120\r\n");  // as Windows tools write
    EXPECT_EQ(ini.ReadValue("fpnalarmdbserver", "WIDTH", "100", path), "120");
}

struct WriteCase {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

TEST(IniProfileFile, WritesOneKeyAndKeepsEverythingElse) {
    const WriteCase cases[] = {
        {"update in place among other editors",
         "; studio settings\n[PNVariables]\nWidth=10\n\n[fpnalarmdbserver]\nwidth = 5 \nHeight=7\n\n[PNTrend]\nWidth=3\n",
         "FPNALARMDBSERVER", "WIDTH", "8",
         "; studio settings\n[PNVariables]\nWidth=10\n\n[fpnalarmdbserver]\nwidth=8\nHeight=7\n\n[PNTrend]\nWidth=3\n"},
        {"new key after the section's last line", "[A]\nx=1\n\n[B]\ny=2\n", "a", "z", "3",
         "[A]\nx=1\nz=3\n\n[B]\ny=2\n"},
        {"new section at the end", "[A]\nx=1\n", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
        {"only the first of two keys", "[A]\nk=1\nk=2\n", "A", "K", "9", "[A]\nk=9\nk=2\n"},
        {"CRLF kept", "[A]\r\nx=1\r\n", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
        {"no last line break", "[A]\nx=1", "A", "x", "2", "[A]\nx=2\n"},
        {"new key after a last line without break", "[A]\nx=1", "A", "z", "3", "[A]\nx=1\nz=3\n"},
        {"a line before the last one", "[A]\nx=1\ny=2", "A", "x", "9", "[A]\nx=9\ny=2"},
        {"CR lines kept", "[A]\rx=1\r\r[B]\ry=2\r", "A", "z", "3", "[A]\rx=1\rz=3\r\r[B]\ry=2\r"},
        {"CR line updated", "[A]\rx=1\ry=2\r", "A", "y", "3", "[A]\rx=1\ry=3\r"},
        {"each line keeps its end", "[A]\r\nx=1\ny=2\rw=0\n", "A", "y", "3", "[A]\r\nx=1\ny=3\rw=0\n"},
        {"new line takes the first line's end", "[A]\r\nx=1\n", "A", "y", "2", "[A]\r\nx=1\ny=2\r\n"},
        {"one line without break", "[A]", "A", "k", "v", "[A]\r\nk=v\r\n"},
        {"empty file", "", "A", "k", "v", "[A]\r\nk=v\r\n"},
        {"hand-aligned key updated in place", "[A]\n\tWidth\t=\t5\n\tHeight = 7\n", "A", "Width", "8",
         "[A]\nWidth=8\n\tHeight = 7\n"},
        {"hand-aligned section found", "\t[A]\t\nx=1\n", "a", "x", "2", "\t[A]\t\nx=2\n"},
        {"key name with tabs trimmed", "[A]\nx=1\n", "A", "\tx\v", "2", "[A]\nx=2\n"},
        {"section after a file without last break", "[A]\nx=1", "B", "y", "2", "[A]\nx=1\n[B]\ny=2\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[A]\nx=1\n", "A", "x", "2", "\xEF\xBB\xBF[A]\nx=2\n"},
        {"Windows-1252 becomes UTF-8", "[A]\nname=M\xFCller\n", "A", "x", "\xC3\xA4", "[A]\nname=Müller\nx=ä\n"},
    };
    TempDir dir;
    IniProfileFile ini;
    for (const auto& c : cases) {
        dir.Write("t.ini", c.before);
        ini.WriteValue(c.section, c.key, core::Variant(c.value), dir.File("t.ini"));
        EXPECT_EQ(dir.Read("t.ini"), c.after) << c.name;
    }
}

TEST(IniProfileFile, BadNamesAndValuesAreRefusedAndTheFileStaysAsItWas) {
    TempDir dir;
    IniProfileFile ini;
    const std::string path = dir.File("t.ini");
    dir.Write("t.ini", "[A]\nx=1\n");
    struct Bad {
        const char* section;
        const char* key;
        core::Variant value;
    } bad[] = {
        {"A", "", core::Variant("v")},        {"", "k", core::Variant("v")},       {"A]", "k", core::Variant("v")},
        {"A", "k=x", core::Variant("v")},     {"A", "k", core::Variant("a\nb")},   {"A", "k", core::Variant("a\rb")},
        {"A", "\t", core::Variant("v")},      {"\v", "k", core::Variant("v")},      {"A", ";k", core::Variant("v")},
        {"A", "[k", core::Variant("v")},
        {"A", "k", core::Variant::Null()},
    };
    for (const auto& b : bad) {
        EXPECT_THROW(ini.WriteValue(b.section, b.key, b.value, path), core::Error) << b.section << "/" << b.key;
        EXPECT_EQ(dir.Read("t.ini"), "[A]\nx=1\n");
    }
    // No temporary file is left behind either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(IniProfileFile, AFolderThatIsNotThereIsAClearError) {
    TempDir dir;
    IniProfileFile ini;
    try {
        ini.WriteValue("A", "k", core::Variant("v"), dir.File("missing/t.ini"));
        FAIL() << "no error";
    } catch (const core::Error& e) {
        // 75 is the classic Basic number for a path or file access error.
        EXPECT_EQ(e.Number, 75);
        EXPECT_NE(e.Description.find("missing/t.ini"), std::string::npos) << e.Description;
    }
    // Reading a folder as a file is an error, not a silent default.
    EXPECT_THROW(ini.ReadValue("A", "k", "d", dir.Path()), core::Error);
}

namespace {
// Identifies the file on disk, so that replacing it can be told from leaving it alone. A missing
// file is reported as a failure and gives 0, because st starts zeroed.
ino_t InodeOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) ADD_FAILURE() << "no file " << path;
    return st.st_ino;
}
}  // namespace

// An unload writes every setting again, most of them unchanged: a value the file already holds
// costs no rewrite (the file is not replaced), a changed one still is.
TEST(IniProfileFile, AnUnchangedValueLeavesTheFileAlone) {
    TempDir dir;
    IniProfileFile ini;
    const std::string path = dir.File("PNEditors.ini");
    dir.Write("PNEditors.ini", "; kept\n[A]\nk = \"v\"\nn=1\n[B]\nx=2\n");
    const std::string before = dir.Read("PNEditors.ini");
    ino_t inode = InodeOf(path);

    // The number 1 counts as unchanged against the text 1 in the file.
    ini.WriteValue("A", "n", 1L, path);
    EXPECT_EQ(InodeOf(path), inode);
    EXPECT_EQ(dir.Read("PNEditors.ini"), before);

    // The same value in another spelling is written as the new line.
    ini.WriteValue("a", "K", "v", path);
    // The quoted and the plain v read back the same, yet the text of the line differs, so the file
    // is replaced.
    EXPECT_NE(InodeOf(path), inode);
    EXPECT_EQ(dir.Read("PNEditors.ini"), "; kept\n[A]\nk=v\nn=1\n[B]\nx=2\n");

    inode = InodeOf(path);
    ini.WriteValue("A", "n", 2L, path);
    EXPECT_NE(InodeOf(path), inode);
    EXPECT_EQ(ini.ReadValue("A", "n", "", path), "2");
    EXPECT_EQ(ini.ReadValue("B", "x", "", path), "2");
}

// The settings of an editor unload: 220 keys written, then written again unchanged.
TEST(IniProfileFile, WritingTheSettingsOfAnUnload) {
    TempDir dir;
    IniProfileFile ini;
    const std::string path = dir.File("PNEditors.ini");
    auto round = [&](const char* what) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 220; ++i)
            ini.WriteValue("FPNALARMDBSERVER", "Key" + std::to_string(i), "Value " + std::to_string(i), path);
        // The time is only printed and not checked, so a slow machine cannot fail the test.
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("220 keys, %s: %.1f ms\n", what, ms);
    };
    round("new");
    const ino_t inode = InodeOf(path);
    round("unchanged");
    // 220 unchanged writes must leave the very file that the first round produced.
    EXPECT_EQ(InodeOf(path), inode);
    for (int i : {0, 119, 219})
        EXPECT_EQ(ini.ReadValue("FPNALARMDBSERVER", "key" + std::to_string(i), "", path), "Value " + std::to_string(i));
}

namespace {
// The text as UTF-16 with its byte-order mark (little or big end first).
std::string Utf16(const std::u16string& text, bool bigEndian = false) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : text) {
        char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}
}  // namespace

// A settings file saved as UTF-16 with its byte-order mark (as Windows editors often save one) is
// read, and written back as UTF-16 in the same byte order.
TEST(IniProfileFile, ReadsAndKeepsUtf16Files) {
    TempDir dir;
    IniProfileFile ini;
    const std::string path = dir.File("PNEditors.ini");
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big endian" : "little endian");
        dir.Write("PNEditors.ini", Utf16(u"; Größe\r\n[FPNALARMDBSERVER]\r\nName=Grüße \U0001F600\r\nWidth=100\r\n", bigEndian));
        EXPECT_EQ(ini.ReadValue("fpnalarmdbserver", "name", "<default>", path), "Grüße \U0001F600");
        EXPECT_EQ(ini.ReadValue("FPNALARMDBSERVER", "Width", "<default>", path), "100");
        ini.WriteValue("FPNALARMDBSERVER", "Width", core::Variant("120 €"), path);
        ini.WriteValue("Ä", "k", core::Variant("\U0001F600"), path);
        EXPECT_EQ(dir.Read("PNEditors.ini"),
                  Utf16(u"; Größe\r\n[FPNALARMDBSERVER]\r\nName=Grüße \U0001F600\r\nWidth=120 €\r\n[Ä]\r\nk=\U0001F600\r\n",
                        bigEndian));
        EXPECT_EQ(ini.ReadValue("FPNALARMDBSERVER", "Width", "<default>", path), "120 €");
    }
}

// UTF-16 that is cut short or holds a lone surrogate is read as far as it goes, and never written
// over: the write is refused with the file's name and the file stays as it was.
TEST(IniProfileFile, BrokenUtf16IsNeverWrittenOver) {
    TempDir dir;
    IniProfileFile ini;
    const std::string path = dir.File("t.ini");
    const std::string broken[] = {
        Utf16(u"[A]\r\nk=v\r\n") + "x",                      // an odd number of bytes
        Utf16(u"[A]\r\nk=v\r\nz=") + std::string("\x00\xD8", 2),  // a high surrogate without its pair
        Utf16(u"[A]\r\nk=v\r\nz=") + std::string("\x00\xDC", 2),  // a low surrogate alone
    };
    for (const auto& bytes : broken) {
        dir.Write("t.ini", bytes);
        EXPECT_EQ(ini.ReadValue("A", "k", "<default>", path), "v");
        try {
            ini.WriteValue("A", "k", core::Variant("w"), path);
            ADD_FAILURE() << "written over";
        } catch (const core::Error& e) {
            EXPECT_EQ(e.Number, 75);
            EXPECT_NE(e.Description.find(path), std::string::npos) << e.Description;
            EXPECT_NE(e.Description.find("UTF-16"), std::string::npos) << e.Description;
        }
        EXPECT_EQ(dir.Read("t.ini"), bytes);
    }
}

namespace {
void WriteInPlace(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(bytes.size())), 0);
}
void Replace(const std::string& path, const std::string& bytes) {
    const std::string other = path + ".new";
    std::FILE* f = std::fopen(other.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
}
// In place, then the file's access and modification times set back to what they were.
void WriteInPlaceKeepingTimes(const std::string& path, const std::string& bytes) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    WriteInPlace(path, bytes);
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}
}  // namespace

// Another program may write the settings file at any time: in place or by replacing it, at once after
// our reading (within one tick of the file clock) or long after the file's last change, keeping its
// size and even its modification time. The next read sees what it wrote, and a write of ours keeps
// its change.
TEST(IniProfileFile, AChangeByAnotherWriterIsSeenOnTheNextRead) {
    struct Writer {
        const char* name;
        void (*write)(const std::string&, const std::string&);
    } writers[] = {{"in place", WriteInPlace}, {"replaced", Replace}, {"in place, times kept", WriteInPlaceKeepingTimes}};
    TempDir dir;
    IniProfileFile ini;
    const std::string first = "[A]\nk=1\nj=x\n";
    auto changes = [&](const std::string& name, const Writer& w) {
        const std::string path = dir.File(name);
        EXPECT_EQ(ini.ReadValue("A", "k", "", path), "1");
        EXPECT_EQ(ini.ReadValue("A", "k", "", path), "1");
        w.write(path, "[A]\nk=2\nj=x\n");  // the same size
        EXPECT_EQ(ini.ReadValue("A", "k", "", path), "2");
        w.write(path, "[A]\nk=345\n");
        EXPECT_EQ(ini.ReadValue("A", "k", "", path), "345");
        EXPECT_EQ(ini.ReadValue("A", "j", "<none>", path), "<none>");
        // A write of ours starts from the other writer's text, and the other's next change is seen.
        ini.WriteValue("A", "j", "y", path);
        w.write(path, dir.Read(name) + "[B]\nb=1\n");
        EXPECT_EQ(ini.ReadValue("B", "b", "", path), "1");
        ini.WriteValue("A", "k", "6", path);
        EXPECT_EQ(dir.Read(name), "[A]\nk=6\nj=y\n[B]\nb=1\n");
        std::filesystem::remove(path);
        EXPECT_EQ(ini.ReadValue("A", "k", "<none>", path), "<none>");
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(std::string(w.name) + ", just written");
        dir.Write("new.ini", first);
        changes("new.ini", w);
    }
    // Files last changed a while before they are read (beyond any file system's time granularity).
    for (const Writer& w : writers) dir.Write(std::string(w.name) + ".ini", first);
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    for (const Writer& w : writers) {
        SCOPED_TRACE(std::string(w.name) + ", an old file");
        changes(std::string(w.name) + ".ini", w);
    }
}
