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
