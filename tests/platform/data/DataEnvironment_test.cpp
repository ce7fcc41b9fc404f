/*
 * Exercises an environment that keeps named commands, each with its own recordset, over the
 * fixture's database. Commands are added first and the connection is opened afterwards; running a
 * command then fills the recordset that already belongs to it. The same objects are reached by
 * command name, by recordset name and through the late-bound GetMember and CallMember.
 */
#include "data/DataEnvironment.h"

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "core/Convert.h"
#include "core/Error.h"

using namespace data;

namespace {

// The base class is built first, so the file at path exists before env opens it on its own
// connection. On the way out env is destroyed before the base destructor removes the folder.
struct EnvFixture : DataFixture {
    DataEnvironment env{"Main"};
    EnvFixture() {
        env.AddCommand("Grp", adCmdTable, "`Groups`");
        env.AddCommand("Children", adCmdText, "SELECT DISTINCT ParentID FROM Groups WHERE ParentID = :Param1");
        env.AddCommand("Txt", adCmdTable, "`Texts`");
        env.Connection().OpenFile(path);
    }
};

}  // namespace

TEST(DataEnvironment, CommandsOwnTheirRecordsetsByNameIgnoringCase) {
    EnvFixture f;
    auto rs = f.env.Recordsets("RSGRP");
    EXPECT_EQ(rs->Source(), "`Groups`");  // readable before the first open
    EXPECT_EQ(rs->State(), adStateClosed);
    auto ran = f.env.Execute("grp");
    EXPECT_EQ(ran.get(), rs.get());  // opened in place
    EXPECT_EQ(rs->RecordCount(), 5);
    f.env.Connection().Execute("INSERT INTO Groups (Name) VALUES ('More')");
    f.env.Execute("Grp");  // running it again closes and reopens it
    EXPECT_EQ(rs->RecordCount(), 6);
    // Motors and Ärger both have parent 1, and DISTINCT folds them into one row. The text "1"
    // still matches the numeric column.
    auto children = f.env.Execute("Children", {core::Variant("1")});
    EXPECT_EQ(children->RecordCount(), 1);
    EXPECT_EQ(children->Fields("ParentID").Value().Debug(), "Long:1");
    std::string names;
    // The list comes in the order in which the commands were added; three letters of each source
    // are enough to tell them apart.
    for (const auto& r : f.env.Recordsets()) names += r->Source().substr(0, 3) + ";";
    EXPECT_EQ(names, "`Gr;SEL;`Te;");
    EXPECT_THROW(f.env.Recordsets("rsNope"), core::Error);
    EXPECT_THROW(f.env.Execute("Nope"), core::Error);
    EXPECT_THROW(f.env.AddCommand("GRP", adCmdTable, "`Groups`"), core::Error);
}

TEST(DataEnvironment, DataMemberOpensAClosedRecordsetAndLateBoundNamesWork) {
    EnvFixture f;
    auto rs = f.env.DataMember("Txt");
    EXPECT_EQ(rs->State(), adStateOpen);
    EXPECT_EQ(f.env.DataMember("txt").get(), rs.get());
    auto viaName = f.env.GetMember("rsTXT", {}).As<Recordset>();
    EXPECT_EQ(viaName.get(), rs.get());
    // The environment's own name leads to its connection, not to a recordset.
    EXPECT_EQ(f.env.GetMember("Main", {}).As<Connection>().get(), &f.env.Connection());
    std::vector<core::Variant> args{core::Variant("0")};
    auto children = f.env.CallMember("Children", args).As<Recordset>();
    EXPECT_EQ(children->RecordCount(), 1);
    // Closing the connection also closes the recordsets opened through it, while the pointers held
    // here stay usable.
    f.env.Connection().Close();
    EXPECT_EQ(rs->State(), adStateClosed);
    EXPECT_EQ(children->State(), adStateClosed);
}
