// Recordsets opened directly on a table with a named index.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "core/Convert.h"
#include "core/Error.h"

using namespace data;

namespace {

// The cursor location and the index are set before Open. "Pair" picks the index Values_Pair, so
// the name is given without its table prefix; "ID" walks by the key column.
std::shared_ptr<Recordset> OpenValues(DataFixture& f, const std::string& index) {
    auto rs = std::make_shared<Recordset>();
    rs->SetCursorLocation(adUseServer);
    rs->SetIndex(index);
    rs->Open("Values", f.cnn, adOpenKeyset, adLockOptimistic, adCmdTableDirect);
    return rs;
}

// Gives the row as "ParentID/ChannelID". The end checks come first because there is no row to read
// fields from at EOF or BOF.
std::string Current(Recordset& rs) {
    if (rs.EOF()) return "EOF";
    if (rs.BOF()) return "BOF";
    return core::CStr(rs.Fields("ParentID").Value()) + "/" + core::CStr(rs.Fields("ChannelID").Value());
}

}  // namespace

// In index order the rows are 1/1 1/2 2/1 2/2 3/1 3/2, and each expected result can be read off
// that line. A key with one part matches on ParentID alone: for 2, FirstEQ stops at 2/1 and LastEQ
// at 2/2. AfterEQ with 1/5 finds no equal row and goes on to 2/1, while a FirstEQ without a match
// ends at EOF.
TEST(RecordsetDirect, SeekOnSingleAndTwoPartKeys) {
    DataFixture f;
    auto rs = OpenValues(f, "Pair");
    struct Case {
        std::vector<core::Variant> key;
        long option;
        const char* found;
    };
    const Case cases[] = {
        {{core::Variant(2), core::Variant(1)}, adSeekFirstEQ, "2/1"},
        {{core::Variant(3), core::Variant(2)}, adSeekFirstEQ, "3/2"},
        {{core::Variant(3), core::Variant(3)}, adSeekFirstEQ, "EOF"},
        {{core::Variant(2)}, adSeekFirstEQ, "2/1"},
        {{core::Variant(2)}, adSeekLastEQ, "2/2"},
        {{core::Variant(2), core::Variant(2)}, adSeekAfter, "3/1"},
        {{core::Variant(1), core::Variant(5)}, adSeekAfterEQ, "2/1"},
        {{core::Variant(2), core::Variant(1)}, adSeekBefore, "1/2"},
        {{core::Variant(9)}, adSeekFirstEQ, "EOF"},
        {{core::Variant("2"), core::Variant("2")}, adSeekFirstEQ, "2/2"},  // text keys against numeric columns
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.found);
        // A key of one part is passed as a plain value, a longer one as an array.
        rs->Seek(c.key.size() == 1 ? c.key[0] : core::Variant(core::Array::FromList(c.key)), c.option);
        EXPECT_EQ(Current(*rs), c.found);
    }
    // Three parts are more than the two columns of the index. The calls after it show that filter,
    // Find and Clone are refused on a recordset opened this way.
    EXPECT_THROW(rs->Seek(core::Array::FromList({core::Variant(1), core::Variant(1), core::Variant(1)})), core::Error);
    EXPECT_THROW(rs->SetFilter("ParentID = 1"), core::Error);
    EXPECT_THROW(rs->Find("ParentID = 1"), core::Error);
    EXPECT_THROW(rs->Clone(), core::Error);
}

TEST(RecordsetDirect, WalksInIndexOrderAndSeesRowsAddedElsewhere) {
    DataFixture f;
    // This row gets ID 7 but sorts first by its pair, so the walk proves index order and not
    // insertion order.
    f.cnn.Execute("INSERT INTO \"Values\" (ParentID, ChannelID) VALUES (1, 0)");
    auto rs = OpenValues(f, "Pair");
    std::string walk;
    for (rs->MoveFirst(); !rs->EOF(); rs->MoveNext()) walk += Current(*rs) + " ";
    EXPECT_EQ(walk, "1/0 1/1 1/2 2/1 2/2 3/1 3/2 ");
    rs->MoveLast();
    rs->MovePrevious();
    EXPECT_EQ(Current(*rs), "3/1");
    // Nothing is held in memory: a row another editor adds is found at once.
    f.Other("INSERT INTO \"Values\" (ParentID, ChannelID) VALUES (7, 7)");
    // Six fixture rows, the 1/0 row and the 7/7 row just added make 8.
    EXPECT_EQ(rs->RecordCount(), 8);
    rs->Seek(core::Array::FromList({core::Variant(7), core::Variant(7)}));
    EXPECT_EQ(Current(*rs), "7/7");
    auto byId = OpenValues(f, "ID");
    // By ID the first row is 1/1, whereas by pair it was 1/0.
    EXPECT_EQ(Current(*byId), "1/1");
    EXPECT_THROW(OpenValues(f, "NoSuchIndex"), core::Error);
}

TEST(RecordsetDirect, AddNewUpdateAndDeleteWriteAtOnce) {
    DataFixture f;
    auto rs = OpenValues(f, "Pair");
    // With field and value arrays the row is stored without a call to Update; its ID 7 follows the
    // six fixture rows.
    rs->AddNew(core::Array::FromList({core::Variant("ParentID"), core::Variant("ChannelID")}),
               core::Array::FromList({core::Variant(5), core::Variant(1)}));
    EXPECT_EQ(Current(*rs), "5/1");
    EXPECT_EQ(rs->Fields("ID").Value().Debug(), "Long:7");
    rs->Fields("L1031").SetValue(core::Bytes{1, 0, 0, 0, 0});
    rs->Update();
    EXPECT_EQ(f.Value("\"Values\"", 7, "hex(L1031)"), "String:0100000000");
    // The row cleanup of the free parameters: look at every L field, delete when all are Null.
    rs->Fields("L1031").SetValue(core::Variant::Null());
    rs->Update();
    bool any = false;
    for (long i = 0; i < rs->Fields().Count(); ++i)
        if (rs->Fields(i).Name().rfind("L", 0) == 0 && !rs->Fields(i).Value().IsNull()) any = true;
    EXPECT_FALSE(any);
    rs->Delete();
    EXPECT_EQ(f.Value("\"Values\"", 7, "ID"), "no row");
    // The position stays on the deleted row, where reading raises until a move leaves it. 5/1 was
    // last in the index, so MoveNext ends at EOF.
    EXPECT_THROW(rs->Fields("ID").Value(), core::Error);
    rs->MoveNext();
    EXPECT_EQ(rs->EOF(), true);
    rs->Seek(core::Array::FromList({core::Variant(1), core::Variant(2)}));
    // ID 2 is the row 1/2 that Seek has just read. The stored byte changes behind the recordset,
    // so the value it remembers no longer matches and Update refuses to write.
    f.Other("UPDATE \"Values\" SET L1031 = x'09' WHERE ID = 2");
    rs->Fields("L1031").SetValue(core::Bytes{3});
    EXPECT_THROW(rs->Update(), core::Error);  // changed meanwhile
    // The refused edit is dropped first, and only then is the row read again.
    rs->CancelUpdate();
    rs->Resync(adAffectCurrent, adResyncAllValues);
    EXPECT_EQ(rs->Fields("L1031").Value().Debug(), "Bytes:1");
}
