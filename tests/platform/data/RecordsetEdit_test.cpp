// Editing through a recordset: write-back, new rows, deletes, resync, conflicts.
#include "data/Recordset.h"

#include <functional>
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "core/Convert.h"
#include "core/Error.h"

using namespace data;

TEST(RecordsetEdit, EditingWritesThroughAndTracksEditMode) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    rs->Find("ID=2");
    EXPECT_EQ(rs->EditMode(), adEditNone);
    // The assignment stays in the recordset: Value gives the new text, UnderlyingValue and
    // OriginalValue the one read from the table, and the table itself still has Valves until
    // Update.
    rs->Fields("Name").SetValue("Gates");
    EXPECT_EQ(rs->EditMode(), adEditInProgress);
    EXPECT_EQ(rs->Fields("Name").Value().Debug(), "String:Gates");
    EXPECT_EQ(rs->Fields("Name").UnderlyingValue().Debug(), "String:Valves");
    EXPECT_EQ(rs->Fields("Name").OriginalValue().Debug(), "String:Valves");
    EXPECT_EQ(f.Table("Groups"), "1:Pumps,2:Valves,3:Motors,4:Ärger,5:pumps2");
    rs->Update();
    EXPECT_EQ(rs->EditMode(), adEditNone);
    EXPECT_EQ(rs->Fields("Name").UnderlyingValue().Debug(), "String:Gates");
    EXPECT_EQ(f.Table("Groups"), "1:Pumps,2:Gates,3:Motors,4:Ärger,5:pumps2");
    rs->Update();  // nothing pending: nothing happens

    // Update with names and values assigns and writes in one call. The text 7 is converted to the
    // column's type and reads back as Double:7.
    rs->Update(core::Array::FromList({core::Variant("Weight"), core::Variant("Enabled")}),
               core::Array::FromList({core::Variant("7"), core::Variant(true)}));
    EXPECT_EQ(rs->Fields("Weight").Value().Debug(), "Double:7");
    EXPECT_EQ(f.Table("Groups", "Weight"), "1:0,2:7,3:3,4:4.5,5:6");
    // Prefixing typeof shows what is really stored: booleans are integers, -1 for True and 0 for
    // False.
    EXPECT_EQ(f.Table("Groups", "typeof(Enabled) || Enabled"), "1:integer-1,2:integer-1,3:integer-1,4:integer0,5:integer-1");
    // A value that cannot be converted leaves no edit pending. The call after it is refused
    // because names and values have to pair up.
    EXPECT_THROW(rs->Update(core::Variant("Weight"), core::Variant("heavy")), core::Error);
    EXPECT_EQ(rs->EditMode(), adEditNone);
    EXPECT_THROW(rs->Update(core::Array::FromList({core::Variant("Weight")}), core::Array::FromList({})), core::Error);
}

TEST(RecordsetEdit, TextLongerThanItsFieldIsRefusedAndNothingIsLost) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    try {
        // The limit is checked at the assignment, not at Update, so a refused value never starts
        // an edit. The message names both the field and its limit of 20.
        rs->Fields("Name").SetValue(std::string(21, 'x'));
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, dataerr::DataTooLong);
        EXPECT_NE(e.Description.find("'Name'"), std::string::npos) << e.Description;
        EXPECT_NE(e.Description.find("20"), std::string::npos) << e.Description;
    }
    EXPECT_EQ(rs->EditMode(), adEditNone);
    // Each of these letters takes two bytes in UTF-8, so the text has 40 bytes but 20 characters
    // and just fits: the limit counts characters.
    rs->Fields("Name").SetValue(std::string("ÄÖÜäöüßéèêÄÖÜäöüßéèê"));  // 20 letters, more bytes
    rs->Update();
    EXPECT_EQ(f.Value("Groups", 1, "Name"), "String:ÄÖÜäöüßéèêÄÖÜäöüßéèê");
    rs->Fields("Memo").SetValue(std::string(5000, 'm'));  // memo: no limit here
    rs->Update();
    rs->Fields("Memo").SetValue("00123");  // stays text
    rs->Update();
    // Stored as a number the value would lose its leading zeros; text00123 shows both the storage
    // type and the digits.
    EXPECT_EQ(f.Value("Groups", 1, "typeof(Memo) || Memo"), "String:text00123");
}

TEST(RecordsetEdit, AddNewWithArraysStoresAtOnceAndKnowsItsAutonumber) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    rs->SetFilter("ParentID = 2");
    // AddNew with names and values stores the row in the same call and makes it the current one.
    // RecordCount below is 2 because the new row passes the filter on ParentID along with row 5.
    rs->AddNew(core::Array::FromList({core::Variant("ParentID"), core::Variant("Name")}),
               core::Array::FromList({core::Variant(2), core::Variant("@New@")}));
    EXPECT_EQ(rs->EditMode(), adEditNone);
    EXPECT_EQ(rs->Fields("ID").Value().Debug(), "Long:6");
    EXPECT_EQ(f.cnn.LastInsertId(), 6);
    EXPECT_EQ(rs->Fields("Enabled").Value().Debug(), "Boolean:False");  // the table's default, read back
    EXPECT_EQ(f.Table("Groups"), "1:Pumps,2:Valves,3:Motors,4:Ärger,5:pumps2,6:@New@");
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->Fields("Name").SetValue("Gate");
    rs->Update();
    EXPECT_EQ(f.Value("Groups", 6, "Name"), "String:Gate");
    // A failing add leaves nothing pending and nothing stored.
    EXPECT_THROW(rs->AddNew(core::Variant("Name"), core::Variant(std::string(30, 'n'))), core::Error);
    EXPECT_EQ(rs->EditMode(), adEditNone);
    EXPECT_EQ(rs->Fields("ID").Value().Debug(), "Long:6");
}

TEST(RecordsetEdit, AddNewThenAssignmentsThenUpdateOrCancel) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    rs->MoveLast();
    // AddNew without arguments only opens a pending row with Null fields. It counts as the current
    // row, so EOF is false, but it reaches the table only with Update or a move.
    rs->AddNew();
    EXPECT_EQ(rs->EditMode(), adEditAdd);
    EXPECT_FALSE(rs->EOF());
    EXPECT_EQ(rs->Fields("Name").Value().Debug(), "Null");
    rs->Fields("Name").SetValue("Fresh");
    rs->CancelUpdate();
    // Cancelling drops the new row and returns to the row that was current before AddNew, here the
    // last.
    EXPECT_EQ(rs->Fields("ID").Value().Debug(), "Long:5");
    EXPECT_EQ(rs->RecordCount(), 5);
    rs->AddNew();
    rs->Fields("Name").SetValue("Fresh");
    rs->Fields("ParentID").SetValue(3);
    rs->MoveFirst();  // moving off saves the new row
    EXPECT_EQ(f.Value("Groups", 6, "ParentID || Name"), "String:3Fresh");
    EXPECT_EQ(rs->RecordCount(), 6);
}

TEST(RecordsetEdit, MovingOffAPendingEditSavesIt) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    struct Move {
        const char* name;
        std::function<void(Recordset&)> run;
    };
    // Each of these leaves the current row or rebuilds the view, so each has to write the pending
    // edit first.
    const Move moves[] = {
        {"MoveNext", [](Recordset& r) { r.MoveNext(); }},
        {"MoveFirst", [](Recordset& r) { r.MoveFirst(); }},
        {"Find", [](Recordset& r) { r.Find("ID=3"); }},
        {"Bookmark", [](Recordset& r) { r.SetBookmark(core::Variant(4)); }},
        {"Filter", [](Recordset& r) { r.SetFilter("ID > 0"); }},
        {"Sort", [](Recordset& r) { r.SetSort("Name"); }},
    };
    int n = 0;
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        // Earlier rounds leave a sort and a filter behind, so both are set again before the edit
        // starts. Done after SetValue, these calls would save the edit themselves and prove
        // nothing about m.run.
        rs->SetSort("");
        rs->SetFilter("");
        rs->MoveFirst();
        // A new name in each round, Saved1 to Saved6, keeps the value stored by the round before
        // from passing the check.
        std::string name = "Saved" + std::to_string(++n);
        rs->Fields("Name").SetValue(name);
        m.run(*rs);
        EXPECT_EQ(rs->EditMode(), adEditNone);
        EXPECT_EQ(f.Value("Groups", 1, "Name"), "String:" + name);
    }
}

TEST(RecordsetEdit, CloseRaisesWhileAnEditIsPending) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    rs->Fields("Name").SetValue("Pending");
    try {
        // Unlike a move, Close does not save a pending edit; it raises and leaves the recordset
        // open, so the caller has to settle the edit first.
        rs->Close();
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, dataerr::NotAllowed);
    }
    EXPECT_EQ(rs->State(), adStateOpen);
    rs->CancelUpdate();
    EXPECT_EQ(rs->Fields("Name").Value().Debug(), "String:Pumps");
    rs->Close();
    EXPECT_EQ(rs->State(), adStateClosed);
    EXPECT_THROW(rs->Close(), core::Error);
    EXPECT_EQ(f.Value("Groups", 1, "Name"), "String:Pumps");
}

TEST(RecordsetEdit, DeleteRemovesTheCurrentRowAndRaisesAtEof) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    auto clone = rs->Clone();
    clone->MoveLast();
    rs->Find("ID=2");
    // After Delete the position stays on the removed row: it is not EOF, but reading a field
    // raises. MoveNext and MovePrevious then go to the neighbours, 3 after deleting 2 and 4 after
    // deleting 5.
    rs->Delete();
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_FALSE(rs->EOF());
    EXPECT_THROW(rs->Fields("Name").Value(), core::Error);  // on the deleted row
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("ID").Value().Debug(), "Long:3");
    EXPECT_EQ(f.Table("Groups"), "1:Pumps,3:Motors,4:Ärger,5:pumps2");
    EXPECT_EQ(clone->RecordCount(), 4);  // shares the rows
    EXPECT_EQ(DataFixture::Rows(*clone), "1:Pumps,3:Motors,4:Ärger,5:pumps2");
    rs->MoveLast();
    rs->Delete();
    rs->MovePrevious();
    EXPECT_EQ(rs->Fields("ID").Value().Debug(), "Long:4");
    rs->MoveLast();
    rs->MoveNext();
    try {
        rs->Delete();
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, dataerr::BofOrEof);
    }
    EXPECT_EQ(f.Table("Groups"), "1:Pumps,3:Motors,4:Ärger");
}

TEST(RecordsetEdit, WillChangeRecordComesBeforeTheDeleteWithTheRowReadable) {
    DataFixture f;
    auto groups = f.Open("`Groups`");
    auto texts = f.Open("`Texts`");
    std::vector<std::string> seen;
    // The handler notes every call before it looks at the reason, so a second notification for the
    // same delete would show up in seen. The single entry 2/1/1 is the reason adRsnDelete, one
    // record, and the status as it came in.
    groups->SetWillChangeRecord([&](long reason, long count, long& status, Recordset& rs) {
        seen.push_back(std::to_string(reason) + "/" + std::to_string(count) + "/" + std::to_string(status));
        if (reason != adRsnDelete) return;
        // The handler uses another recordset, as the delete events do.
        texts->SetFilter("");
        texts->MoveFirst();
        // Works only while the row is still readable, hence the call before the delete: TextID
        // names the row of Texts that goes with it. If Find meets no such row, texts is at EOF and
        // nothing is deleted.
        texts->Find("ID=" + core::CStr(rs.Fields("TextID").Value()));
        if (!texts->EOF()) {
            texts->Delete();
            texts->Update();
        }
    });
    groups->Find("ID=3");
    groups->Delete();
    EXPECT_EQ(seen, std::vector<std::string>{"2/1/1"});
    EXPECT_EQ(f.Table("Groups"), "1:Pumps,2:Valves,4:Ärger,5:pumps2");
    EXPECT_EQ(f.Table("Texts"), "1:grpPumps,2:grpValves,4:grpÄrger,5:grppumps2");
    // A handler that cancels keeps the row.
    groups->SetWillChangeRecord([](long, long, long& status, Recordset&) { status = adStatusCancel; });
    // Setting the status to adStatusCancel makes Delete raise, so the caller can tell a vetoed
    // delete from a done one.
    groups->MoveFirst();
    EXPECT_THROW(groups->Delete(), core::Error);
    EXPECT_EQ(f.Table("Groups"), "1:Pumps,2:Valves,4:Ärger,5:pumps2");
}

TEST(RecordsetEdit, RequeryRereadsAndInvalidatesOldBookmarks) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    rs->SetFilter("ParentID = 1");
    f.Other("INSERT INTO Groups (ParentID, Name) VALUES (1, 'Late')");
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->Requery();
    EXPECT_EQ(DataFixture::Rows(*rs), "3:Motors,4:Ärger,6:Late");  // the filter stays
    rs->MoveFirst();
    rs->Fields("Name").SetValue("x");
    // Requery raises on a pending edit, whereas Resync drops it.
    EXPECT_THROW(rs->Requery(), core::Error);
    rs->CancelUpdate();
}

TEST(RecordsetEdit, ResyncCurrentOrAllDropsTheEditAndRereads) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    rs->Find("ID=2");
    rs->Fields("Name").SetValue("Mine");
    f.Other("UPDATE Groups SET Name = 'Theirs' WHERE ID = 2");
    f.Other("UPDATE Groups SET Name = 'Other' WHERE ID = 3");
    // adAffectCurrent rereads one row: the edit is dropped and row 2 shows Theirs, while row 3
    // still shows Motors although the table already has Other.
    rs->Resync(adAffectCurrent, adResyncAllValues);
    EXPECT_EQ(rs->EditMode(), adEditNone);
    EXPECT_EQ(rs->Fields("Name").Value().Debug(), "String:Theirs");
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("Name").Value().Debug(), "String:Motors");
    f.Other("DELETE FROM Groups WHERE ID = 5");
    rs->Resync(adAffectAllChapters, adResyncAllValues);
    EXPECT_EQ(rs->Fields("ID").Value().Debug(), "Long:3");  // stays on its row
    EXPECT_EQ(DataFixture::Rows(*rs), "1:Pumps,2:Theirs,3:Other,4:Ärger");
    rs->MoveLast();
    rs->MoveNext();
    // At EOF there is no row to reread, and in the last check the current row is gone from the
    // table; both raise.
    EXPECT_THROW(rs->Resync(adAffectCurrent, adResyncAllValues), core::Error);
    rs->MoveFirst();
    f.Other("DELETE FROM Groups WHERE ID = 1");
    EXPECT_THROW(rs->Resync(adAffectCurrent, adResyncAllValues), core::Error);
}

TEST(RecordsetEdit, ChangedByAnotherConnectionGivesRowCannotBeLocated) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    f.Other("UPDATE Groups SET Name = 'Theirs' WHERE ID = 1");
    rs->Fields("Name").SetValue("Mine");
    try {
        // The field held Pumps when it was read and holds Theirs now, so Update refuses. The error
        // must leave both the other connection's text and the pending edit in place.
        rs->Update();
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, dataerr::RowNotFound);
        EXPECT_NE(e.Description.find("Row cannot be located for updating"), std::string::npos);
    }
    EXPECT_EQ(f.Value("Groups", 1, "Name"), "String:Theirs");
    EXPECT_EQ(rs->EditMode(), adEditInProgress);  // the caller decides: cancel and resync
    rs->CancelUpdate();
    // Resync makes Theirs the value the next Update checks against; without it the second attempt
    // would fail like the first.
    rs->Resync(adAffectCurrent, adResyncAllValues);
    rs->Fields("Name").SetValue("Mine");
    rs->Update();
    EXPECT_EQ(f.Value("Groups", 1, "Name"), "String:Mine");
    // A change of another field than the one edited does not conflict.
    f.Other("UPDATE Groups SET Weight = 99 WHERE ID = 1");
    rs->Fields("Name").SetValue("Again");
    rs->Update();
    // The other connection's Weight survives because only the edited field is written. SQLite
    // prints the 99 in a DOUBLE column as 99.0.
    EXPECT_EQ(f.Value("Groups", 1, "Name || Weight"), "String:Again99.0");
}

TEST(RecordsetEdit, ReadOnlyRecordsetsRefuseEdits) {
    DataFixture f;
    auto rs = f.cnn.Execute("SELECT ID, Name FROM Groups WHERE ParentID = ?", {core::Variant(0)});
    EXPECT_EQ(DataFixture::Rows(*rs), "1:Pumps,2:Valves");
    rs->MoveFirst();
    rs->Find("ID=2");
    EXPECT_THROW(rs->Fields("Name").SetValue("x"), core::Error);
    EXPECT_THROW(rs->Delete(), core::Error);
    // Moving, Find and Requery still work on a read-only recordset. Requery runs the statement
    // again with its parameter 0, which gives the same two rows.
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 2);
    auto counted = f.cnn.Execute("SELECT count(*) AS n FROM Groups");
    EXPECT_THROW(counted->Fields("n").SetValue(3), core::Error);
}

TEST(RecordsetEdit, ListenersHearResetsMovesAndRowChanges) {
    DataFixture f;
    Recordset rs;
    std::vector<std::string> heard;
    long id = rs.AddListener([&](const RecordsetEvent& e) {
        // Indexed by EventKind, so the order here has to follow the order of the enum.
        static const char* kinds[] = {"Reset", "RowAdded", "RowChanged", "RowDeleted", "Moved"};
        heard.push_back(std::string(kinds[static_cast<int>(e.EventKind)]) + (e.Bookmark.IsEmpty() ? "" : ":" + e.Bookmark.Debug()));
    });
    rs.Open("`Groups`", f.cnn);
    rs.MoveNext();
    rs.Fields("Name").SetValue("x");
    rs.Update();
    auto clone = rs.Clone();
    clone->MoveLast();
    clone->Delete();
    rs.AddNew(core::Variant("Name"), core::Variant("n"));
    rs.Requery();
    rs.Close();
    // The clone's delete is heard because both share their rows, but its MoveLast is not, since
    // each has its own position. The assignment and Update together give one RowChanged, and Close
    // ends with a Reset like Open and Requery.
    EXPECT_EQ(heard, (std::vector<std::string>{"Reset", "Moved", "RowChanged:Long:2", "RowDeleted:Long:5", "RowAdded:Long:6",
                                               "Reset", "Reset"}));
    rs.RemoveListener(id);
    // Open() without arguments uses the source and connection of the earlier Open. The count stays
    // at 7 because the listener is gone.
    rs.Open();
    EXPECT_EQ(heard.size(), 7u);
}


TEST(RecordsetEdit, BooleansWrittenAsOneByOtherProgramsAreNoConflict) {
    DataFixture f;
    f.Other("UPDATE Groups SET Enabled = 1 WHERE ID = 1");
    auto rs = f.Open("`Groups`");
    EXPECT_EQ(rs->Fields("Enabled").Value().Debug(), "Boolean:True");
    rs->Fields("Enabled").SetValue(false);
    // The table holds 1 where a True written here would be -1. The check for conflicts has to
    // treat both as True, or this Update would be refused.
    rs->Update();
    EXPECT_EQ(f.Value("Groups", 1, "Enabled + 0"), "Long:0");
    rs->Fields("Icon").SetValue(core::Bytes{1, 2});  // from Null
    rs->Update();
    f.Other("UPDATE Groups SET Icon = NULL WHERE ID = 1");
    rs->Fields("Icon").SetValue(core::Bytes{3});
    EXPECT_THROW(rs->Update(), core::Error);  // was changed back meanwhile
    rs->CancelUpdate();
}

TEST(RecordsetEdit, ResyncKeysReadsOnlyTheRowsNamedAndEveryCloneFollows) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    auto clone = rs->Clone();
    clone->Find("ID=4");
    // Another editor adds one row, changes one and deletes one.
    f.Other("INSERT INTO Groups (ID, ParentID, Name) VALUES (9, 0, 'Gates')");
    f.Other("UPDATE Groups SET Name = 'Fans' WHERE ID = 2");
    f.Other("DELETE FROM Groups WHERE ID = 3");
    f.Other("UPDATE Groups SET Name = 'unseen' WHERE ID = 5");
    // The keys cover each case: 9 is new, 2 changed, 3 deleted, 77 is in neither the table nor the
    // recordset, and 2 comes twice. Row 5 is not named, so it keeps pumps2 although the table says
    // unseen.
    rs->ResyncKeys({core::Variant(9), core::Variant(2), core::Variant(3), core::Variant(77), core::Variant(2)});
    EXPECT_EQ(DataFixture::Rows(*rs), "1:Pumps,2:Fans,4:Ärger,5:pumps2,9:Gates");
    // The clone stays on its row and sees the same rows.
    EXPECT_EQ(clone->Fields("Name").Value().Debug(), "String:Ärger");
    EXPECT_EQ(clone->RecordCount(), 5);
    // A row deleted and back again takes its old place.
    f.Other("INSERT INTO Groups (ID, ParentID, Name) VALUES (3, 1, 'Motors again')");
    rs->ResyncKeys({core::Variant(3)});
    EXPECT_EQ(DataFixture::Rows(*rs), "1:Pumps,2:Fans,3:Motors again,4:Ärger,5:pumps2,9:Gates");
    // After a delete the view without a filter is still every row left.
    rs->MoveFirst();
    rs->Delete();
    rs->SetFilter(core::Variant(std::string()));
    // Six rows less the deleted row 1 gives 5, and the view starts at row 2.
    EXPECT_EQ(rs->RecordCount(), 5);
    EXPECT_EQ(rs->Fields("ID").Value().Debug(), "Long:2");
}

TEST(RecordsetEdit, ResyncKeysRefusesRowsOfSeveralTablesOrWithAPendingEdit) {
    DataFixture f;
    auto joined = f.Open("SELECT Groups.ID, Groups.Name, Texts.L1031 FROM Groups, Texts WHERE Texts.ID = Groups.TextID");
    // One key per row is not enough when a row comes from Groups and Texts together, so the call
    // is refused.
    EXPECT_THROW(joined->ResyncKeys({core::Variant(1)}), core::Error);
    auto rs = f.Open("`Groups`");
    rs->Fields("Name").SetValue("Gates");
    // As with Requery, the call raises on a pending edit, which has to be cancelled or written
    // first.
    EXPECT_THROW(rs->ResyncKeys({core::Variant(1)}), core::Error);
    rs->CancelUpdate();
    EXPECT_EQ(DataFixture::Rows(*rs), "1:Pumps,2:Valves,3:Motors,4:Ärger,5:pumps2");
}
