// Two editors on one project file: a free-parameter value that the other editor changed since this
// one read it is reported and kept, never overwritten.
#include <gtest/gtest.h>

#include "MessageGridFixture.h"
#include "forms/UserInput.h"
#include "grid/GridInput.h"

using forms::UserInput;

namespace {

class FreeParameterConflicts : public MessageGridFixture {
protected:
    std::string Pressure(const std::string& message) {
        return Sql("SELECT hex(o.L1031) FROM TalaMessageOutput o, TalaMessages m WHERE m.ID = o.ParentID AND "
                   "m.Name = '" + message + "' AND o.ChannelID = 1");
    }
};

TEST_F(FreeParameterConflicts, ACellValueTheOtherEditorChangedIsReportedAndKept) {
    Start();
    ASSERT_EQ(Column("Pressure"), "12,-1,");
    // The other editor stores 7 for the first message after this grid has shown 12.
    Exec("UPDATE TalaMessageOutput SET L1031 = X'0700000000' WHERE ChannelID = 1 AND ParentID = "
         "(SELECT ID FROM TalaMessages WHERE Name = 'Pump1Fault')");
    modal.ExpectBox(forms::vbOK);
    UserInput::EditCell(M(), 0, Col("Pressure"), "99");
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_NE(modal.Boxes()[0].prompt.find("Pressure"), std::string::npos) << modal.Boxes()[0].prompt;
    EXPECT_EQ(Pressure("Pump1Fault"), "0700000000");
    // The grid shows the value now stored; an entry made on it lands.
    EXPECT_EQ(Column("Pressure"), "7,-1,");
    UserInput::EditCell(M(), 0, Col("Pressure"), "99");
    EXPECT_EQ(Pressure("Pump1Fault"), "6300000000");
    EXPECT_EQ(modal.Boxes().size(), 1u);
}

TEST_F(FreeParameterConflicts, AValueTheOtherEditorAddedOrRemovedIsAConflictToo) {
    Start();
    ASSERT_EQ(Column("Pressure"), "12,-1,");
    // The third message had no value when shown; the other editor gives it one and takes the second's away.
    Exec("INSERT INTO TalaMessageOutput (ParentID, ChannelID, L1031) SELECT ID, 1, X'0500000000' FROM TalaMessages "
         "WHERE Name = 'PumpPressureLow'");
    Exec("DELETE FROM TalaMessageOutput WHERE ChannelID = 1 AND ParentID = "
         "(SELECT ID FROM TalaMessages WHERE Name = 'Pump2Fault')");
    modal.ExpectBox(forms::vbOK);
    UserInput::EditCell(M(), 2, Col("Pressure"), "1");
    modal.ExpectBox(forms::vbOK);
    UserInput::EditCell(M(), 1, Col("Pressure"), "2");
    EXPECT_EQ(modal.Boxes().size(), 2u);
    EXPECT_EQ(Pressure("PumpPressureLow"), "0500000000");
    EXPECT_EQ(Pressure("Pump2Fault"), "");
    EXPECT_EQ(Column("Pressure"), "12,,5");
}

}  // namespace
