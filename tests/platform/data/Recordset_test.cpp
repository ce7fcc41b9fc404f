/*
 * Runs the recordset against a fresh fixture database in each test and compares typed values, row
 * lists and error numbers with literal results. Rows are written as "ID:Name" in the order the
 * recordset walks them, so one string checks filter, sort and content together. Several tests put
 * a clone beside its original: both work on the same rows and see each other's edits, yet position
 * and filter belong to each one. The last tests cover listeners that raise, or destroy another
 * recordset, in the middle of a notice.
 */
#include "data/Recordset.h"

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "core/Convert.h"
#include "core/Error.h"

using namespace data;

TEST(Recordset, OpensTableInIdOrderWithTypedFields) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    EXPECT_EQ(rs->State(), adStateOpen);
    EXPECT_EQ(rs->RecordCount(), 5);
    EXPECT_EQ(DataFixture::Rows(*rs), "1:Pumps,2:Valves,3:Motors,4:Ärger,5:pumps2");
    // Rows has walked the recordset, so the position is set back to row 1 before its fields are
    // read.
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields("enabled").Value().Debug(), "Boolean:True");
    EXPECT_EQ(rs->Fields("Weight").Value().Debug(), "Double:0");
    EXPECT_EQ(rs->Fields("ParentID").Value().Debug(), "Long:0");
    EXPECT_EQ(rs->Fields("Icon").Value().Debug(), "Null");
    EXPECT_EQ(rs->Fields("Name").Type(), adVarWChar);
    EXPECT_EQ(rs->Fields("Name").DefinedSize(), 20);
    EXPECT_EQ(rs->Fields("Memo").Type(), adLongVarWChar);
    EXPECT_EQ(rs->Fields("Enabled").Type(), adBoolean);
    EXPECT_EQ(rs->Fields("Icon").Type(), adLongVarBinary);
    EXPECT_EQ(rs->Fields(0).Name(), "ID");
    EXPECT_EQ(rs->Fields().Count(), 8);
}

TEST(Recordset, MovesAndReportsBofEofAndPosition) {
    DataFixture f;
    // Rows 3 and 4 match. The walk goes 3, 4, EOF, back to 4, then 3, then BOF.
    auto rs = f.Open("SELECT ID, Name FROM Groups WHERE ParentID = 1");
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_FALSE(rs->BOF());
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    rs->MoveLast();
    EXPECT_EQ(rs->Fields("Name").Value().Debug(), "String:Ärger");
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF());
    EXPECT_EQ(rs->AbsolutePosition(), adPosEOF);
    try {
        // Stepping onto EOF is allowed, but stepping on from there raises. MovePrevious below
        // still gets back from EOF to the last row.
        rs->MoveNext();
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, dataerr::BofOrEof);
    }
    EXPECT_THROW(rs->Fields("Name").Value(), core::Error);
    rs->MovePrevious();
    EXPECT_EQ(rs->Fields("ID").Value().Debug(), "Long:4");
    rs->Move(-1);
    EXPECT_EQ(rs->Fields("ID").Value().Debug(), "Long:3");
    rs->Move(-1);
    EXPECT_TRUE(rs->BOF());
    // Positions count from 1 and can be set from BOF. With two rows, 2 is the last valid one and 3
    // raises.
    rs->SetAbsolutePosition(2);
    EXPECT_EQ(rs->Fields("ID").Value().Debug(), "Long:4");
    EXPECT_THROW(rs->SetAbsolutePosition(3), core::Error);

    // An empty result is at BOF and EOF at once. MoveFirst is harmless there, but a bookmark needs
    // a current row.
    auto none = f.Open("SELECT ID FROM Groups WHERE ID > 99");
    EXPECT_TRUE(none->EOF());
    EXPECT_TRUE(none->BOF());
    EXPECT_EQ(none->RecordCount(), 0);
    none->MoveFirst();  // allowed on an empty recordset
    EXPECT_THROW(none->Bookmark(), core::Error);
}

TEST(Recordset, FieldsByNameIgnoreCaseAndClashingJoinNamesAreQualified) {
    DataFixture f;
    Recordset rs;
    rs.SetParameters({core::Variant("1")});
    rs.Open("SELECT Groups.ID AS ID, Groups.ParentID AS ParentID, Groups.Name AS Name, Groups.TextID, Texts.*, "
            "Groups.Weight, Texts.ID AS Expr1 FROM Texts, Groups WHERE (Groups.TextID = Texts.ID) AND (Groups.ParentID = ?)",
            f.cnn);
    std::string names;
    for (long i = 0; i < rs.Fields().Count(); ++i) names += (i ? "," : "") + rs.Fields(i).Name();
    // A Texts column gets its prefix only where its name is already taken by Groups. L1031 and
    // L1033 clash with nothing and stay plain.
    EXPECT_EQ(names, "ID,ParentID,Name,TextID,Texts.ID,Texts.ParentID,Texts.Name,L1031,L1033,Weight,Expr1");
    EXPECT_EQ(rs.Fields("TEXTS.name").Value().Debug(), "String:grpMotors");
    EXPECT_EQ(rs.Fields("name").Value().Debug(), "String:Motors");
    EXPECT_EQ(rs.Fields("Groups.Name").Value().Debug(), "String:Motors");  // by its table as well
    EXPECT_EQ(rs.Fields("expr1").Value().Debug(), "Long:3");
    EXPECT_EQ(rs.Fields().Item("l1033").Value().Debug(), "String:en Motors");
    // Eleven fields give the indexes 0 to 10, so 11 is the first one past the end.
    EXPECT_THROW(rs.Fields(11), core::Error);
    EXPECT_THROW(rs.Fields(-1), core::Error);
}

TEST(Recordset, MissingParameterOrUnknownFieldGivesClearErrors) {
    DataFixture f;
    Recordset rs;
    try {
        rs.Open("SELECT * FROM Groups WHERE ParentID = ?", f.cnn);
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_NE(e.Description.find("expects 1 parameter"), std::string::npos) << e.Description;
    }
    // The failed Open leaves the recordset closed but keeps its source and connection, which the
    // Open without arguments below relies on.
    EXPECT_EQ(rs.State(), adStateClosed);
    rs.SetParameters({core::Variant("1")});  // text parameter against a numeric column
    rs.Open();
    EXPECT_EQ(DataFixture::Rows(rs), "3:Motors,4:Ärger");
    try {
        rs.Fields("Nope");
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, dataerr::ItemNotFound);
        EXPECT_NE(e.Description.find("Nope"), std::string::npos);
    }
    Recordset missing;
    try {
        missing.Open("`NoSuchTable`", f.cnn);
        ADD_FAILURE();
    } catch (const core::Error& e) {
        // The message must name both the missing table and the database path, so that a wrong path
        // can be told from a wrong name.
        EXPECT_NE(e.Description.find("NoSuchTable"), std::string::npos) << e.Description;
        EXPECT_NE(e.Description.find(f.path), std::string::npos) << e.Description;
    }
}

TEST(Recordset, FilterFormsAndExactRecordCount) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    struct Case {
        const char* filter;
        const char* rows;
    };
    // The cases run on one recordset, so each filter must replace the one before it and not narrow
    // it further. Text compares without case, also beyond ASCII ('ärger' finds Ärger), and * is
    // the wildcard. "Icon = Null" matches rows whose Icon is null, unlike the same comparison in
    // SQL. An unquoted value such as @New@ is taken as plain text and here matches nothing.
    const Case cases[] = {
        {"ParentID =1", "3:Motors,4:Ärger"},
        {"ParentID = 0", "1:Pumps,2:Valves"},
        {"ID = 5", "5:pumps2"},
        {"Name = 'PUMPS'", "1:Pumps"},
        {"Name = 'ärger'", "4:Ärger"},
        {"Name LIKE 'pump*'", "1:Pumps,5:pumps2"},
        {"Name LIKE '*o*'", "3:Motors"},
        {"ParentID = 1 AND Name = 'Motors'", "3:Motors"},
        {"ParentID = 0 OR ID = 5", "1:Pumps,2:Valves,5:pumps2"},
        {"Enabled = True", "1:Pumps,3:Motors,5:pumps2"},
        {"Weight > 2 AND Weight <= 4.5", "3:Motors,4:Ärger"},
        {"Icon = Null", "1:Pumps,2:Valves,3:Motors,4:Ärger,5:pumps2"},
        {"Icon <> Null", ""},
        {"Name=@New@", ""},
        {"", "1:Pumps,2:Valves,3:Motors,4:Ärger,5:pumps2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        rs->SetFilter(c.filter);
        // Commas plus one gives the row count: "3:Motors,4:Ärger" has one comma, so 2. An empty
        // string has no first character and counts as 0. This works as long as no name in the
        // fixture contains a comma.
        long expected = c.rows[0] ? static_cast<long>(std::count(c.rows, c.rows + strlen(c.rows), ',') + 1) : 0;
        EXPECT_EQ(rs->RecordCount(), expected);
        EXPECT_EQ(DataFixture::Rows(*rs), c.rows);
    }
}

TEST(Recordset, BadFilterRaisesAndKeepsThePreviousOne) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    rs->SetFilter("ParentID = 1");
    // Two kinds of failure: a condition without a value, and a well-formed one on a field that
    // does not exist. Both must leave the old filter text and its two rows in force.
    EXPECT_THROW(rs->SetFilter("ParentID = "), core::Error);
    EXPECT_THROW(rs->SetFilter("NoField = 1"), core::Error);
    EXPECT_EQ(rs->Filter().Debug(), "String:ParentID = 1");
    EXPECT_EQ(rs->RecordCount(), 2);
}

TEST(Recordset, FilterSetWhileClosedIsAppliedAtOpen) {
    DataFixture f;
    Recordset rs;
    // With no rows yet, the filter can be checked for form but not run. It is applied at Open and
    // also survives Close and a second Open.
    rs.SetFilter("ParentID = 1");
    EXPECT_THROW(rs.SetFilter("ParentID ="), core::Error);  // checked even while closed
    rs.Open("`Groups`", f.cnn);
    EXPECT_EQ(DataFixture::Rows(rs), "3:Motors,4:Ärger");
    rs.Close();
    rs.Open();
    EXPECT_EQ(rs.RecordCount(), 2);
}

TEST(Recordset, FilterByBookmarksAndConstants) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    rs->MoveLast();
    core::Variant last = rs->Bookmark();
    rs->MoveFirst();
    core::Variant first = rs->Bookmark();
    // The bookmarks are passed last row first, yet the rows come out in recordset order: the array
    // says which rows to show, not how to arrange them.
    rs->SetFilter(core::Array::FromList({last, first}));
    EXPECT_EQ(DataFixture::Rows(*rs), "1:Pumps,5:pumps2");
    // The constants go in as numbers, which keeps them apart from filter text. No edit is pending,
    // so this one shows no rows, and adFilterNone brings all five back.
    rs->SetFilter(core::Variant(static_cast<int>(adFilterPendingRecords)));
    EXPECT_EQ(rs->RecordCount(), 0);
    rs->SetFilter(core::Variant(static_cast<int>(adFilterNone)));
    EXPECT_EQ(rs->RecordCount(), 5);
}

TEST(Recordset, FindForwardBackwardWithSkipAndStart) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    struct Case {
        const char* criteria;
        long skip;
        long direction;
        int startId;  // 0: from the current row (the first)
        const char* found;  // ID, or EOF / BOF
    };
    // The search begins on the start row itself, so "Name LIKE 'pump*'" from row 1 finds 1. A skip
    // of 1 begins one row further on and finds 5. Backward from row 4 with skip 1, "ParentID=1"
    // begins at row 3 and stops there. A search that fails ends at EOF going forward and at BOF
    // going backward.
    const Case cases[] = {
        {"ID=3", 0, adSearchForward, 0, "3"},
        {"ID = 3", 0, adSearchForward, 0, "3"},
        {"Name=pumps2", 0, adSearchForward, 0, "5"},
        {"Name= Motors", 0, adSearchForward, 0, "3"},
        {"Name LIKE 'pump*'", 1, adSearchForward, 0, "5"},
        {"Name LIKE 'pump*'", 0, adSearchForward, 0, "1"},
        {"ID=1", 0, adSearchForward, 2, "EOF"},
        {"ID=1", 0, adSearchBackward, 4, "1"},
        {"ParentID=1", 0, adSearchBackward, 5, "4"},
        {"ParentID=1", 1, adSearchBackward, 4, "3"},
        {"ID=9", 0, adSearchBackward, 5, "BOF"},
        {"Name=@New@", 0, adSearchForward, 0, "EOF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criteria);
        // The previous case may have ended at EOF or BOF, and a Find without a start bookmark
        // needs a current row.
        rs->MoveFirst();
        core::Variant start;
        if (c.startId) start = core::Variant(c.startId);  // the bookmark of row n is n here
        rs->Find(c.criteria, c.skip, c.direction, start);
        // The ends are tested first because reading a field without a current row raises.
        std::string got = rs->EOF() ? "EOF" : rs->BOF() ? "BOF" : core::CStr(rs->Fields("ID").Value());
        EXPECT_EQ(got, c.found);
    }
    rs->MoveLast();
    rs->MoveNext();
    EXPECT_THROW(rs->Find("ID=1"), core::Error);  // no current row and no start
    EXPECT_THROW(rs->Find("ID=="), core::Error);
}

TEST(Recordset, SortByOneOrMoreFieldsKeepsTheCurrentRow) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    // Stands on row 2 before sorting, so that the check below can tell a kept row from a reset to
    // the first one, which would be 3.
    rs->Find("ID=2");
    rs->SetSort("Name");
    EXPECT_EQ(rs->Fields("ID").Value().Debug(), "Long:2");
    // Text order ignores case; letters compare by their folded code points.
    EXPECT_EQ(DataFixture::Rows(*rs), "3:Motors,1:Pumps,5:pumps2,2:Valves,4:Ärger");
    // ParentID 2 comes first with row 5, then 1 with Motors before Ärger, then 0 with Pumps before
    // Valves. The second key decides only among equal parents.
    rs->SetSort("ParentID DESC, Name ASC");
    EXPECT_EQ(DataFixture::Rows(*rs), "5:pumps2,3:Motors,4:Ärger,1:Pumps,2:Valves");
    // The filter is laid over the sort and does not cancel it.
    rs->SetFilter("ParentID = 0");
    EXPECT_EQ(DataFixture::Rows(*rs), "1:Pumps,2:Valves");
    EXPECT_THROW(rs->SetSort("Nope"), core::Error);
    EXPECT_THROW(rs->SetSort("Name UP"), core::Error);
    // Clearing sort and filter restores the order in which the table was opened.
    rs->SetSort("");
    rs->SetFilter("");
    EXPECT_EQ(DataFixture::Rows(*rs), "1:Pumps,2:Valves,3:Motors,4:Ärger,5:pumps2");
}

TEST(Recordset, BookmarksAreLongRowIdentitiesSharedByClones) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    // Moves the original off its first row, so that the clone starting at ID 1 proves that it does
    // not inherit the position.
    rs->Find("ID=4");
    core::Variant bm = rs->Bookmark();
    EXPECT_EQ(bm.Type(), core::VarType::Long);
    auto clone = rs->Clone();
    EXPECT_EQ(clone->Fields("ID").Value().Debug(), "Long:1");  // own position
    clone->SetBookmark(bm);
    EXPECT_EQ(clone->Fields("Name").Value().Debug(), "String:Ärger");
    clone->SetFilter("ParentID = 0");  // own filter
    EXPECT_EQ(rs->RecordCount(), 5);
    // Row 4 has ParentID 1. It still exists in the shared rows, but the clone's filter hides it,
    // so its bookmark cannot be made current there.
    EXPECT_THROW(clone->SetBookmark(bm), core::Error);  // outside the clone's filter
    // Sorting keeps identities.
    rs->SetSort("Name DESC");
    // The bookmark was taken before the sort and must still lead to row 4, so it cannot be a
    // position in the view.
    rs->SetBookmark(bm);
    EXPECT_EQ(rs->Fields("ID").Value().Debug(), "Long:4");
    // No row has the identity 99.
    EXPECT_THROW(rs->SetBookmark(core::Variant(99)), core::Error);
}

TEST(Recordset, CloneOutlivesItsOriginalsCloseAndOpen) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    auto clone = rs->Clone();
    rs->Close();
    f.cnn.Execute("DELETE FROM Groups WHERE ID = 5");
    // Opening again reads a new set of rows without ID 5. The clone holds on to the old set, which
    // therefore must not be freed or refilled by the original.
    rs->Open();
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_EQ(clone->RecordCount(), 5);  // keeps its own rows
    clone->MoveLast();
    EXPECT_EQ(clone->Fields("Name").Value().Debug(), "String:pumps2");
    // Closing the clone must not close or empty the original either.
    clone->Close();
    EXPECT_EQ(rs->RecordCount(), 4);
}

TEST(Recordset, FiltersAndFindsSeeEditsAddsAndDeletesOfSharedRows) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    auto clone = rs->Clone();
    // Filtering once before the edits matters: anything the recordset remembers about which rows
    // have ParentID 1 must be brought up to date by the clone's changes below.
    rs->SetFilter("ParentID = 1");  // equality filters look rows up by value
    EXPECT_EQ(DataFixture::Rows(*rs), "3:Motors,4:Ärger");
    clone->Find("ID=3");
    clone->Fields("ParentID").SetValue(2);
    clone->Update();
    // AddNew with field and value lists needs no Update here: the row is found as 6:Late by the
    // next filter.
    clone->AddNew(core::Array::FromList({core::Variant("ParentID"), core::Variant("Name")}),
                  core::Array::FromList({core::Variant(2), core::Variant("Late")}));
    // The new row is current and lies behind ID 1, so the search has to run backward.
    clone->Find("ID=1", 0, adSearchBackward);
    clone->Delete();
    rs->SetFilter("ParentID = 2");
    // Row 3 has moved here from parent 1, row 5 was here from the start and row 6 is new.
    EXPECT_EQ(DataFixture::Rows(*rs), "3:Motors,5:pumps2,6:Late");
    rs->SetFilter("ParentID = 1");
    EXPECT_EQ(DataFixture::Rows(*rs), "4:Ärger");
    rs->SetFilter("ParentID = 0");
    EXPECT_EQ(DataFixture::Rows(*rs), "2:Valves");
    rs->SetFilter("Name = 'LATE'");
    EXPECT_EQ(DataFixture::Rows(*rs), "6:Late");
    rs->SetFilter("");
    rs->MoveFirst();
    rs->Find("ID=6");
    EXPECT_EQ(rs->Fields("Name").Value().Debug(), "String:Late");
    rs->MoveFirst();
    rs->Find("ID=1");
    // Row 1 was deleted through the clone, so the search runs from row 2 to the end without a
    // match.
    EXPECT_TRUE(rs->EOF());
}

TEST(Recordset, BoundControlsReadRowsByBookmarkWithoutMoving) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    rs->SetSort("Name DESC");
    rs->SetFilter("ParentID <= 1");
    std::string listed;
    // Reads through bookmarks in view order. By name descending the order is 4, 2, 5, 1, 3, and
    // the filter drops row 5 because its ParentID is 2. Column 0 is the ID, which equals the
    // bookmark here.
    for (const auto& bm : rs->ViewBookmarks()) listed += core::CStr(rs->ValueAt(bm, 0)) + "=" + bm.Debug() + " ";
    EXPECT_EQ(listed, "4=Long:4 2=Long:2 1=Long:1 3=Long:3 ");
    EXPECT_EQ(rs->Fields("ID").Value().Debug(), "Long:4");  // still on the first row
    rs->Fields("Name").SetValue("Edited");
    // Column 2 is Name. Row 4 is being edited and not yet saved, while row 3 is read without
    // leaving that edit.
    EXPECT_EQ(rs->ValueAt(core::Variant(4), 2).Debug(), "String:Edited");  // the pending value shows
    EXPECT_EQ(rs->ValueAt(core::Variant(3), 2).Debug(), "String:Motors");
    EXPECT_THROW(rs->ValueAt(core::Variant(42), 2), core::Error);
    rs->CancelUpdate();
}

TEST(Recordset, AListenerThatFailsDoesNotUndoTheChange) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    int calls = 0;
    // Closing the connection closes the recordset, which tells this listener. The exception raised
    // in it must not escape from Close or stop either object from ending up closed.
    rs->AddListener([&](const RecordsetEvent&) {
        ++calls;
        rs->RecordCount();  // raises once the connection is closed
    });
    f.cnn.Close();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rs->State(), adStateClosed);
    EXPECT_EQ(f.cnn.State(), adStateClosed);
}

TEST(Recordset, AListenerMayDropAnotherRecordsetOfTheSameRowsWhileBeingTold) {
    // A bound control that lets go of its reading clone when a row goes must not leave the
    // notice walking a recordset that no longer exists.
    DataFixture f;
    auto rs = f.Open("`Groups`");
    // A shared_ptr held by the test alone, so that the reset in the listener below really destroys
    // the clone during the notice.
    std::shared_ptr<Recordset> reader = rs->Clone();
    std::vector<std::string> heard;
    rs->AddListener([&](const RecordsetEvent& e) {
        if (e.EventKind == RecordsetEvent::Kind::RowDeleted) {
            heard.push_back("deleted " + core::CStr(e.Bookmark));
            reader.reset();
        }
    });
    // Records a line only if the clone is still told of the deletion after it has been dropped.
    // The expected list has no such line.
    reader->AddListener([&](const RecordsetEvent& e) {
        if (e.EventKind == RecordsetEvent::Kind::RowDeleted) heard.push_back("reader told");
    });
    rs->MoveFirst();
    rs->Delete();
    EXPECT_FALSE(reader);
    // The row is gone from the table as well: dropping the clone halfway did not disturb the
    // deletion.
    EXPECT_EQ(f.Table("Groups"), "2:Valves,3:Motors,4:Ärger,5:pumps2");
    // The original is told first; the reader it dropped is not told afterwards.
    EXPECT_EQ(heard, std::vector<std::string>{"deleted 1"});
}
