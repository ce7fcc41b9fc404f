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
    rs->SetAbsolutePosition(2);
    EXPECT_EQ(rs->Fields("ID").Value().Debug(), "Long:4");
    EXPECT_THROW(rs->SetAbsolutePosition(3), core::Error);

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
    EXPECT_EQ(names, "ID,ParentID,Name,TextID,Texts.ID,Texts.ParentID,Texts.Name,L1031,L1033,Weight,Expr1");
    EXPECT_EQ(rs.Fields("TEXTS.name").Value().Debug(), "String:grpMotors");
    EXPECT_EQ(rs.Fields("name").Value().Debug(), "String:Motors");
    EXPECT_EQ(rs.Fields("Groups.Name").Value().Debug(), "String:Motors");  // by its table as well
    EXPECT_EQ(rs.Fields("expr1").Value().Debug(), "Long:3");
    EXPECT_EQ(rs.Fields().Item("l1033").Value().Debug(), "String:en Motors");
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
        long expected = c.rows[0] ? static_cast<long>(std::count(c.rows, c.rows + strlen(c.rows), ',') + 1) : 0;
        EXPECT_EQ(rs->RecordCount(), expected);
        EXPECT_EQ(DataFixture::Rows(*rs), c.rows);
    }
}

TEST(Recordset, BadFilterRaisesAndKeepsThePreviousOne) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    rs->SetFilter("ParentID = 1");
    EXPECT_THROW(rs->SetFilter("ParentID = "), core::Error);
    EXPECT_THROW(rs->SetFilter("NoField = 1"), core::Error);
    EXPECT_EQ(rs->Filter().Debug(), "String:ParentID = 1");
    EXPECT_EQ(rs->RecordCount(), 2);
}

TEST(Recordset, FilterSetWhileClosedIsAppliedAtOpen) {
    DataFixture f;
    Recordset rs;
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
    rs->SetFilter(core::Array::FromList({last, first}));
    EXPECT_EQ(DataFixture::Rows(*rs), "1:Pumps,5:pumps2");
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
        rs->MoveFirst();
        core::Variant start;
        if (c.startId) start = core::Variant(c.startId);  // the bookmark of row n is n here
        rs->Find(c.criteria, c.skip, c.direction, start);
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
    rs->Find("ID=2");
    rs->SetSort("Name");
    EXPECT_EQ(rs->Fields("ID").Value().Debug(), "Long:2");
    // Text order ignores case; letters compare by their folded code points.
    EXPECT_EQ(DataFixture::Rows(*rs), "3:Motors,1:Pumps,5:pumps2,2:Valves,4:Ärger");
    rs->SetSort("ParentID DESC, Name ASC");
    EXPECT_EQ(DataFixture::Rows(*rs), "5:pumps2,3:Motors,4:Ärger,1:Pumps,2:Valves");
    rs->SetFilter("ParentID = 0");
    EXPECT_EQ(DataFixture::Rows(*rs), "1:Pumps,2:Valves");
    EXPECT_THROW(rs->SetSort("Nope"), core::Error);
    EXPECT_THROW(rs->SetSort("Name UP"), core::Error);
    rs->SetSort("");
    rs->SetFilter("");
    EXPECT_EQ(DataFixture::Rows(*rs), "1:Pumps,2:Valves,3:Motors,4:Ärger,5:pumps2");
}

TEST(Recordset, BookmarksAreLongRowIdentitiesSharedByClones) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    rs->Find("ID=4");
    core::Variant bm = rs->Bookmark();
    EXPECT_EQ(bm.Type(), core::VarType::Long);
    auto clone = rs->Clone();
    EXPECT_EQ(clone->Fields("ID").Value().Debug(), "Long:1");  // own position
    clone->SetBookmark(bm);
    EXPECT_EQ(clone->Fields("Name").Value().Debug(), "String:Ärger");
    clone->SetFilter("ParentID = 0");  // own filter
    EXPECT_EQ(rs->RecordCount(), 5);
    EXPECT_THROW(clone->SetBookmark(bm), core::Error);  // outside the clone's filter
    // Sorting keeps identities.
    rs->SetSort("Name DESC");
    rs->SetBookmark(bm);
    EXPECT_EQ(rs->Fields("ID").Value().Debug(), "Long:4");
    EXPECT_THROW(rs->SetBookmark(core::Variant(99)), core::Error);
}

TEST(Recordset, CloneOutlivesItsOriginalsCloseAndOpen) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    auto clone = rs->Clone();
    rs->Close();
    f.cnn.Execute("DELETE FROM Groups WHERE ID = 5");
    rs->Open();
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_EQ(clone->RecordCount(), 5);  // keeps its own rows
    clone->MoveLast();
    EXPECT_EQ(clone->Fields("Name").Value().Debug(), "String:pumps2");
    clone->Close();
    EXPECT_EQ(rs->RecordCount(), 4);
}

TEST(Recordset, EditingWritesThroughAndTracksEditMode) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    rs->Find("ID=2");
    EXPECT_EQ(rs->EditMode(), adEditNone);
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

    rs->Update(core::Array::FromList({core::Variant("Weight"), core::Variant("Enabled")}),
               core::Array::FromList({core::Variant("7"), core::Variant(true)}));
    EXPECT_EQ(rs->Fields("Weight").Value().Debug(), "Double:7");
    EXPECT_EQ(f.Table("Groups", "Weight"), "1:0,2:7,3:3,4:4.5,5:6");
    EXPECT_EQ(f.Table("Groups", "typeof(Enabled) || Enabled"), "1:integer-1,2:integer-1,3:integer-1,4:integer0,5:integer-1");
    EXPECT_THROW(rs->Update(core::Variant("Weight"), core::Variant("heavy")), core::Error);
    EXPECT_EQ(rs->EditMode(), adEditNone);
    EXPECT_THROW(rs->Update(core::Array::FromList({core::Variant("Weight")}), core::Array::FromList({})), core::Error);
}

TEST(Recordset, TextLongerThanItsFieldIsRefusedAndNothingIsLost) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    try {
        rs->Fields("Name").SetValue(std::string(21, 'x'));
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, dataerr::DataTooLong);
        EXPECT_NE(e.Description.find("'Name'"), std::string::npos) << e.Description;
        EXPECT_NE(e.Description.find("20"), std::string::npos) << e.Description;
    }
    EXPECT_EQ(rs->EditMode(), adEditNone);
    rs->Fields("Name").SetValue(std::string("ÄÖÜäöüßéèêÄÖÜäöüßéèê"));  // 20 letters, more bytes
    rs->Update();
    EXPECT_EQ(f.Value("Groups", 1, "Name"), "String:ÄÖÜäöüßéèêÄÖÜäöüßéèê");
    rs->Fields("Memo").SetValue(std::string(5000, 'm'));  // memo: no limit here
    rs->Update();
    rs->Fields("Memo").SetValue("00123");  // stays text
    rs->Update();
    EXPECT_EQ(f.Value("Groups", 1, "typeof(Memo) || Memo"), "String:text00123");
}

TEST(Recordset, AddNewWithArraysStoresAtOnceAndKnowsItsAutonumber) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    rs->SetFilter("ParentID = 2");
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

TEST(Recordset, AddNewThenAssignmentsThenUpdateOrCancel) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    rs->MoveLast();
    rs->AddNew();
    EXPECT_EQ(rs->EditMode(), adEditAdd);
    EXPECT_FALSE(rs->EOF());
    EXPECT_EQ(rs->Fields("Name").Value().Debug(), "Null");
    rs->Fields("Name").SetValue("Fresh");
    rs->CancelUpdate();
    EXPECT_EQ(rs->Fields("ID").Value().Debug(), "Long:5");
    EXPECT_EQ(rs->RecordCount(), 5);
    rs->AddNew();
    rs->Fields("Name").SetValue("Fresh");
    rs->Fields("ParentID").SetValue(3);
    rs->MoveFirst();  // moving off saves the new row
    EXPECT_EQ(f.Value("Groups", 6, "ParentID || Name"), "String:3Fresh");
    EXPECT_EQ(rs->RecordCount(), 6);
}

TEST(Recordset, MovingOffAPendingEditSavesIt) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    struct Move {
        const char* name;
        std::function<void(Recordset&)> run;
    };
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
        rs->SetSort("");
        rs->SetFilter("");
        rs->MoveFirst();
        std::string name = "Saved" + std::to_string(++n);
        rs->Fields("Name").SetValue(name);
        m.run(*rs);
        EXPECT_EQ(rs->EditMode(), adEditNone);
        EXPECT_EQ(f.Value("Groups", 1, "Name"), "String:" + name);
    }
}

TEST(Recordset, CloseRaisesWhileAnEditIsPending) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    rs->Fields("Name").SetValue("Pending");
    try {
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

TEST(Recordset, DeleteRemovesTheCurrentRowAndRaisesAtEof) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    auto clone = rs->Clone();
    clone->MoveLast();
    rs->Find("ID=2");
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

TEST(Recordset, WillChangeRecordComesBeforeTheDeleteWithTheRowReadable) {
    DataFixture f;
    auto groups = f.Open("`Groups`");
    auto texts = f.Open("`Texts`");
    std::vector<std::string> seen;
    groups->SetWillChangeRecord([&](long reason, long count, long& status, Recordset& rs) {
        seen.push_back(std::to_string(reason) + "/" + std::to_string(count) + "/" + std::to_string(status));
        if (reason != adRsnDelete) return;
        // The handler uses another recordset, as the delete events do.
        texts->SetFilter("");
        texts->MoveFirst();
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
    groups->MoveFirst();
    EXPECT_THROW(groups->Delete(), core::Error);
    EXPECT_EQ(f.Table("Groups"), "1:Pumps,2:Valves,4:Ärger,5:pumps2");
}

TEST(Recordset, RequeryRereadsAndInvalidatesOldBookmarks) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    rs->SetFilter("ParentID = 1");
    f.Other("INSERT INTO Groups (ParentID, Name) VALUES (1, 'Late')");
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->Requery();
    EXPECT_EQ(DataFixture::Rows(*rs), "3:Motors,4:Ärger,6:Late");  // the filter stays
    rs->MoveFirst();
    rs->Fields("Name").SetValue("x");
    EXPECT_THROW(rs->Requery(), core::Error);
    rs->CancelUpdate();
}

TEST(Recordset, ResyncCurrentOrAllDropsTheEditAndRereads) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    rs->Find("ID=2");
    rs->Fields("Name").SetValue("Mine");
    f.Other("UPDATE Groups SET Name = 'Theirs' WHERE ID = 2");
    f.Other("UPDATE Groups SET Name = 'Other' WHERE ID = 3");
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
    EXPECT_THROW(rs->Resync(adAffectCurrent, adResyncAllValues), core::Error);
    rs->MoveFirst();
    f.Other("DELETE FROM Groups WHERE ID = 1");
    EXPECT_THROW(rs->Resync(adAffectCurrent, adResyncAllValues), core::Error);
}

TEST(Recordset, ChangedByAnotherConnectionGivesRowCannotBeLocated) {
    DataFixture f;
    auto rs = f.Open("`Groups`");
    f.Other("UPDATE Groups SET Name = 'Theirs' WHERE ID = 1");
    rs->Fields("Name").SetValue("Mine");
    try {
        rs->Update();
        ADD_FAILURE();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, dataerr::RowNotFound);
        EXPECT_NE(e.Description.find("Row cannot be located for updating"), std::string::npos);
    }
    EXPECT_EQ(f.Value("Groups", 1, "Name"), "String:Theirs");
    EXPECT_EQ(rs->EditMode(), adEditInProgress);  // the caller decides: cancel and resync
    rs->CancelUpdate();
    rs->Resync(adAffectCurrent, adResyncAllValues);
    rs->Fields("Name").SetValue("Mine");
    rs->Update();
    EXPECT_EQ(f.Value("Groups", 1, "Name"), "String:Mine");
    // A change of another field than the one edited does not conflict.
    f.Other("UPDATE Groups SET Weight = 99 WHERE ID = 1");
    rs->Fields("Name").SetValue("Again");
    rs->Update();
    EXPECT_EQ(f.Value("Groups", 1, "Name || Weight"), "String:Again99.0");
}

TEST(Recordset, ReadOnlyRecordsetsRefuseEdits) {
    DataFixture f;
    auto rs = f.cnn.Execute("SELECT ID, Name FROM Groups WHERE ParentID = ?", {core::Variant(0)});
    EXPECT_EQ(DataFixture::Rows(*rs), "1:Pumps,2:Valves");
    rs->MoveFirst();
    rs->Find("ID=2");
    EXPECT_THROW(rs->Fields("Name").SetValue("x"), core::Error);
    EXPECT_THROW(rs->Delete(), core::Error);
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 2);
    auto counted = f.cnn.Execute("SELECT count(*) AS n FROM Groups");
    EXPECT_THROW(counted->Fields("n").SetValue(3), core::Error);
}

TEST(Recordset, ListenersHearResetsMovesAndRowChanges) {
    DataFixture f;
    Recordset rs;
    std::vector<std::string> heard;
    long id = rs.AddListener([&](const RecordsetEvent& e) {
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
    EXPECT_EQ(heard, (std::vector<std::string>{"Reset", "Moved", "RowChanged:Long:2", "RowDeleted:Long:5", "RowAdded:Long:6",
                                               "Reset", "Reset"}));
    rs.RemoveListener(id);
    rs.Open();
    EXPECT_EQ(heard.size(), 7u);
}
