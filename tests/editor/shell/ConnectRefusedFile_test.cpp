// A file the editor refuses at its start stays byte for byte as it was, and the person is told why.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "EntryFixture.h"
#include "alarmdata/MAlarmDB.h"
#include "forms/Runtime.h"

namespace {

// Binary mode keeps line ends and control bytes as they are, which a byte comparison needs. An
// empty file gives an empty string.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(EntryFixture, ARefusedProjectFileIsLeftByteForByteAsItWas) {
    struct Case {
        const char* name;
        // Creates the file at the given path. It runs before the editor sees the file, and the two
        // copying cases leave the sample project itself as it is.
        std::function<void(const std::string&)> make;
        const char* says;
    };
    const Case cases[] = {
        {"Empty.pns", [](const std::string& f) { std::ofstream(f, std::ios::binary); }, "holds no tables"},
        {"Foreign.pns",
         [](const std::string& f) {
             // A valid SQLite file that belongs to some other program: it has a table, so the
             // refusal must name a missing one instead of saying there are none.
             sqlite3* other = nullptr;
             sqlite3_open(f.c_str(), &other);
             sqlite3_exec(other, "CREATE TABLE Recipes (ID INTEGER PRIMARY KEY, Name TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(other);
         },
         "the table 'TalaGroups' is missing"},
        // The free-parameter tables are the editor's too.
        {"NoChannels.pns",
         [&](const std::string& f) {
             std::filesystem::copy_file(db, f);
             ExecSql(f, "DROP TABLE TalaMessageChannels");
         },
         "the table 'TalaMessageChannels' is missing"},
        {"NoOutput.pns",
         [&](const std::string& f) {
             std::filesystem::copy_file(db, f);
             ExecSql(f, "DROP TABLE TalaMessageOutput");
         },
         "the table 'TalaMessageOutput' is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = env.File(c.name);
        c.make(file);
        const std::string before = Bytes(file);
        Connect(file);
        const std::size_t first = modal.Boxes().size();
        // One click brings two boxes, and both must be announced beforehand. The reason and the
        // file's path are in the first, at index first.
        modal.ExpectBox(forms::vbOK);
        modal.ExpectBox(forms::vbOK);
        host->Click("ALA0");
        ASSERT_EQ(modal.Boxes().size(), first + 2);
        const std::string& said = modal.Boxes()[first].prompt;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_NE(said.find(file), std::string::npos) << said;
        EXPECT_FALSE(connect->Started());
        EXPECT_EQ(pnalarm::AlarmDataEnv(), nullptr);
        // The comparison comes after disconnecting, so a change written while the file is being
        // closed would count too.
        Disconnect();
        // EXPECT_TRUE keeps the raw file content out of the failure output, which EXPECT_EQ would
        // print.
        EXPECT_TRUE(Bytes(file) == before) << "the refused file was changed";
        // SQLite keeps its write-ahead log beside the database under this suffix, so the refused
        // file must not gain such a companion either.
        EXPECT_FALSE(std::filesystem::exists(file + "-wal"));
        host = studio::StudioHost::Create();  // the next case in a studio of its own
    }
}
