/*
 * Runs Connection and its recordsets against real SQLite files: opening and failing to open, bound
 * values, closing, nested transactions and a write across two tables. DataFixture provides an open
 * connection, the path of its file and helpers that read tables as text. Most tests change rows
 * through a connection or recordset and then read the stored table, so that what a recordset shows
 * and what the file holds are both checked. ErrorOf reduces a raised core::Error to its number.
 */
#include "data/Connection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "DataFixture.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/ConnectionString.h"

using namespace data;

namespace {

// Gives 0 if nothing was raised; the description is then left as it was.
long ErrorOf(const std::function<void()>& f, std::string* description = nullptr) {
    try {
        f();
    } catch (const core::Error& e) {
        if (description) *description = e.Description;
        return e.Number;
    }
    return 0;
}

}  // namespace

TEST(Connection, OpensWithTheConnectionStringOfTheEditor) {
    DataFixture f;
    f.cnn.Close();
    EXPECT_EQ(f.cnn.State(), adStateClosed);
    Connection cnn;
    // The provider name is accepted although the file is a SQLite database, so existing connection
    // texts keep working.
    cnn.Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + f.path + ";Mode=Read|Write|Share Deny None;", "", "", -1);
    EXPECT_EQ(cnn.State(), adStateOpen);
    EXPECT_EQ(cnn.DataSource(), f.path);
    auto rs = cnn.Execute("PRAGMA journal_mode");
    // In write-ahead mode readers and a writer do not block each other, which matters when several
    // programs share the file.
    EXPECT_EQ(rs->Fields(0).Value().Debug(), "String:wal");
    cnn.Close();
    // The file itself is fine, so the error can only come from the provider name.
    EXPECT_EQ(ErrorOf([&] { cnn.Open("Provider=Other.Provider;Data Source=" + f.path); }), dataerr::ProviderNotFound);
}

TEST(Connection, APathWithSemicolonWorksWhenQuoted) {
    DataFixture f;
    // Without quotes the path would end at the semicolon and the rest would be read as the option
    // Mode=Read.
    std::string odd = f.path + ";Mode=Read.pns";
    // Closed before copying: in write-ahead mode recent changes may still be in a side file, which
    // a copy of the main file would miss.
    f.cnn.Close();
    std::filesystem::copy_file(f.path, odd);
    Connection cnn;
    cnn.Open(ConnectionString::Build({{"Provider", "Microsoft.Jet.OLEDB.4.0"}, {"Data Source", odd}, {"Mode", "Read|Write"}}));
    EXPECT_EQ(cnn.DataSource(), odd);
    cnn.Execute("UPDATE Groups SET Name = 'x' WHERE ID = 1");  // opened writable, the Mode inside the path is no option
    cnn.Close();
    std::filesystem::remove(odd);
}

TEST(Connection, BadFilesGiveClearErrorsNamingTheFile) {
    DataFixture f;
    std::string dir = std::filesystem::path(f.path).parent_path().string();
    std::string junk = dir + "/junk.pns";
    std::ofstream(junk) << "this is no database, just some text that is long enough to look like a header.........";
    std::string locked = dir + "/locked.pns";
    sqlite3* holder = nullptr;
    sqlite3_open(locked.c_str(), &holder);
    // The transaction stays open on purpose. Its exclusive lock keeps other connections out of the
    // file until the ROLLBACK after the loop.
    sqlite3_exec(holder, "CREATE TABLE t(a); BEGIN EXCLUSIVE; INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr);

    struct Case {
        std::string file;
        long number;
        const char* says;
    };
    const Case cases[] = {
        {dir + "/missing.pns", dataerr::FileNotFound, "does not exist"},
        {junk, dataerr::NotADatabase, "is not a project database"},
        {locked, dataerr::DatabaseLocked, "locked by another program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Connection cnn;
        // Keeps the locked case short; the lock is not released while the loop runs, so waiting
        // longer would change nothing.
        cnn.SetBusyTimeout(50);
        std::string text;
        EXPECT_EQ(ErrorOf([&] { cnn.OpenFile(c.file); }, &text), c.number);
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_NE(text.find(c.file), std::string::npos) << text;
        // A failed open must leave the connection closed, not half open.
        EXPECT_EQ(cnn.State(), adStateClosed);
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_FALSE(std::filesystem::exists(dir + "/missing.pns"));  // never created by a failed open

    std::string text;
    // Groups exists, so the error has to name the other table, and the file it is missing from.
    EXPECT_EQ(ErrorOf([&] { f.cnn.RequireTables({"Groups", "TalaMessages"}); }, &text), dataerr::TableMissing);
    EXPECT_NE(text.find("TalaMessages"), std::string::npos);
    EXPECT_NE(text.find(f.path), std::string::npos);
    // Table names are matched without regard to case; an exception here would fail the test.
    f.cnn.RequireTables({"groups", "TEXTS"});
}

TEST(Connection, ExecuteBindsValuesAndRunsOneStatementOnly) {
    DataFixture f;
    long affected = 0;
    // The value contains SQL that would end the statement if it were pasted into the text. Bound
    // to the placeholder it is stored literally, as the check below shows.
    f.cnn.Execute("UPDATE Groups SET Name = ? WHERE ParentID = ?", {core::Variant("x'); DROP TABLE Groups; --"), core::Variant("2")},
                  &affected);
    EXPECT_EQ(affected, 1);
    EXPECT_EQ(f.Value("Groups", 5, "Name"), "String:x'); DROP TABLE Groups; --");
    // Refused as a whole: Texts still has its rows, and the counts further down need rows of
    // Groups, so the first DELETE must not have run either.
    EXPECT_NE(ErrorOf([&] { f.cnn.Execute("DELETE FROM Groups; DELETE FROM Texts"); }), 0);
    EXPECT_EQ(f.Table("Texts").size() > 0, true);
    auto rs = f.cnn.Execute("SELECT count(*) AS n FROM Groups WHERE Name = :name", {core::Variant("PUMPS")});
    EXPECT_EQ(rs->Fields("n").Value().Debug(), "Long:1");  // text compares ignore case in SQL too
    rs = f.cnn.Execute("SELECT count(*) AS n FROM Groups WHERE Name = ?", {core::Variant("ärger")});
    EXPECT_EQ(rs->Fields("n").Value().Debug(), "Long:1");  // beyond ASCII
    EXPECT_EQ(ErrorOf([&] { f.cnn.Execute("SELEC nonsense"); }), dataerr::DataStoreError);
}

TEST(Connection, CloseClosesItsRecordsetsAndOpenReusesThem) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    auto clone = rs->Clone();
    // Left unsaved on purpose. Closing the connection throws the edit away, and the last line of
    // the test still finds Pumps.
    rs->Fields("Name").SetValue("pending");
    f.cnn.Close();
    EXPECT_EQ(rs->State(), adStateClosed);
    EXPECT_EQ(clone->State(), adStateClosed);
    EXPECT_EQ(rs->EditMode(), adEditNone);
    // The connection is closed at this point, so the recordset has nothing to open on.
    EXPECT_THROW(rs->Open(), core::Error);
    f.cnn.OpenFile(f.path);
    rs->Open();  // the recordset keeps its connection object
    EXPECT_EQ(rs->RecordCount(), 5);
    EXPECT_EQ(f.Value("Groups", 1, "Name"), "String:Pumps");
}

TEST(Connection, TransactionsNestAsSavepointsAndRollbackRereadsOpenRecordsets) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    rs->SetFilter("ParentID = 1");
    // Returns the nesting level reached: 1 is the real transaction, 2 a savepoint inside it.
    EXPECT_EQ(f.cnn.BeginTrans(), 1);
    // Saved at level 1, before the savepoint, so the row must survive the inner rollback.
    rs->AddNew(core::Array::FromList({core::Variant("ParentID"), core::Variant("Name")}),
               core::Array::FromList({core::Variant(1), core::Variant("Outer")}));
    EXPECT_EQ(f.cnn.BeginTrans(), 2);
    rs->MoveFirst();
    // Deletes row 3, so the following MoveFirst lands on row 4, the next one that passes the
    // filter.
    rs->Delete();
    rs->MoveFirst();
    rs->Fields("Name").SetValue("Inner");
    rs->Update();
    EXPECT_EQ(DataFixture::Rows(*rs), "4:Inner,6:Outer");
    f.cnn.RollbackTrans();  // level 2 undone: Motors is back, Ärger has its name
    EXPECT_EQ(f.cnn.TransactionLevel(), 1);
    EXPECT_EQ(DataFixture::Rows(*rs), "3:Motors,4:Ärger,6:Outer");
    f.cnn.CommitTrans();
    // Read from the table itself: the commit kept the outer change and nothing of the inner level.
    EXPECT_EQ(f.Table("Groups"), "1:Pumps,2:Valves,3:Motors,4:Ärger,5:pumps2,6:Outer");

    // The clone does not take over the filter: after the rollback it lists all six rows, while rs
    // shows only those with ParentID 1.
    auto clone = rs->Clone();
    f.cnn.BeginTrans();
    rs->MoveFirst();
    rs->Fields("Name").SetValue("Gone");
    rs->Update();
    // Adds a row that the rollback takes away again; both recordsets must forget it.
    rs->AddNew(core::Variant("Name"), core::Variant("New"));
    f.cnn.RollbackTrans();
    EXPECT_EQ(DataFixture::Rows(*rs), "3:Motors,4:Ärger,6:Outer");  // never shows a row that is gone
    EXPECT_EQ(DataFixture::Rows(*clone), "1:Pumps,2:Valves,3:Motors,4:Ärger,5:pumps2,6:Outer");
    EXPECT_EQ(f.Table("Groups"), "1:Pumps,2:Valves,3:Motors,4:Ärger,5:pumps2,6:Outer");
    // Every level has been ended by now, so there is nothing left to commit or roll back.
    EXPECT_EQ(ErrorOf([&] { f.cnn.CommitTrans(); }), dataerr::NoTransaction);
    EXPECT_EQ(ErrorOf([&] { f.cnn.RollbackTrans(); }), dataerr::NoTransaction);
}

TEST(Connection, AJoinWriteFailingHalfwayChangesNothing) {
    DataFixture f;
    Recordset rs;
    // Fills the placeholder in the query, so it has to be set before Open.
    rs.SetParameters({core::Variant("1")});
    rs.Open("SELECT Groups.ID AS ID, Groups.Name AS Name, Texts.* FROM Texts, Groups "
            "WHERE (Groups.TextID = Texts.ID) AND (Groups.ParentID = ?)",
            f.cnn);
    // Changes the row behind the recordset's back, after it was read. The later write to Texts
    // then no longer finds the row with the values it remembers.
    f.Other("UPDATE Texts SET L1031 = 'theirs' WHERE ID = 3");
    // The two edits belong to different tables, so one Update has to write to both.
    rs.Fields("Name").SetValue("MotorsNew");
    rs.Fields("L1031").SetValue("mine");
    EXPECT_EQ(ErrorOf([&] { rs.Update(); }), dataerr::RowNotFound);
    // The write to Groups could have succeeded by itself; the old name shows that both writes
    // stand or fall together.
    EXPECT_EQ(f.Value("Groups", 3, "Name"), "String:Motors");
    EXPECT_EQ(f.Value("Texts", 3, "L1031"), "String:theirs");
    rs.CancelUpdate();
}
