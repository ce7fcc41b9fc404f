// A file the caller refuses is left byte for byte as it was: nothing is written before its tables
// have been checked.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "core/Error.h"
#include "data/Connection.h"
#include "data/Types.h"

using namespace data;

namespace {

// Reads the whole file in binary mode, so no line-ending translation can hide a changed byte when
// two snapshots are compared.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Builds the file with the plain sqlite3 API rather than Connection, so nothing Connection sets up
// on opening is already in it. The handle is closed before returning, so the snapshot taken
// afterwards sees the finished file.
void MakeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace

TEST(ConnectionRefusal, AFileWithoutTheTablesAskedForIsRefusedAndLeftAsItWas) {
    DataFixture f;
    const std::string dir = std::filesystem::path(f.path).parent_path().string();
    struct Case {
        std::string file;
        const char* sql;  // nullptr: a file of zero bytes
        long number;
        const char* says;
    };
    // The first missing table in the order asked for is the one reported: foreign.pns lacks both
    // and is refused for 'Groups', partial.pns has 'Groups' and is refused for 'Texts'.
    const Case cases[] = {
        {dir + "/empty.pns", nullptr, dataerr::NotADatabase, "holds no tables"},
        {dir + "/foreign.pns", "CREATE TABLE Recipes (ID INTEGER PRIMARY KEY, Name TEXT); INSERT INTO Recipes VALUES (1, 'x')",
         dataerr::TableMissing, "the table 'Groups' is missing"},
        {dir + "/partial.pns", "CREATE TABLE Groups (ID INTEGER PRIMARY KEY)", dataerr::TableMissing,
         "the table 'Texts' is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.sql) MakeDatabase(c.file, c.sql);
        else std::ofstream(c.file, std::ios::binary);
        const std::string before = Bytes(c.file);
        Connection cnn;
        // If OpenFile accepts the file, text stays empty and the searches for the expected message
        // below fail, so no separate failure call is needed.
        long number = 0;
        std::string text;
        try {
            cnn.OpenFile(c.file, false, false, {"Groups", "Texts"});
        } catch (const core::Error& e) {
            number = e.Number;
            text = e.Description;
        }
        EXPECT_EQ(number, c.number);
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_NE(text.find(c.file), std::string::npos) << text;
        EXPECT_EQ(cnn.State(), adStateClosed);
        // Switching a database to WAL rewrites its header, so this comparison would also catch a
        // journal mode set before the check.
        EXPECT_TRUE(Bytes(c.file) == before) << "the refused file was changed";
        EXPECT_FALSE(std::filesystem::exists(c.file + "-wal"));
    }
}

TEST(ConnectionRefusal, AnEmptyFileOpenedWithoutATableCheckStaysEmptyUntilWritten) {
    DataFixture f;
    const std::string file = std::filesystem::path(f.path).parent_path().string() + "/nothing.pns";
    std::ofstream(file, std::ios::binary);
    Connection cnn;
    // Without a list of tables the zero-byte file opens, since SQLite takes it for a database with
    // nothing in it.
    cnn.OpenFile(file);
    EXPECT_EQ(cnn.State(), adStateOpen);
    cnn.Close();
    EXPECT_EQ(std::filesystem::file_size(file), 0u);

    // A project that passes the check is shared as before (WAL journal).
    Connection project;
    project.OpenFile(f.path, false, false, {"Groups", "Texts"});
    auto rs = project.Execute("PRAGMA journal_mode");
    EXPECT_EQ(rs->Fields(0).Value().Debug(), "String:wal");
}
