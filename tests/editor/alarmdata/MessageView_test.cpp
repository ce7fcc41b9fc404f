/*
 * Tests the list of messages that belongs to the selected tree node. SetCurrentNodeKey stores the
 * key, and RequeryMessageTable then turns it into a group ID, reloads the rows of that group and
 * refills the Msg name set from them. The key, the environment and the name set are shared state,
 * so the order of the two calls matters and the fixture clears the key afterwards.
 */
#include <gtest/gtest.h>

#include "DesignerFixture.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDblName.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "core/Convert.h"
#include "data/Recordset.h"
#include "data/Types.h"

using namespace pnalarm;

namespace {

class MessageView : public DesignerFixture {
protected:
    void TearDown() override {
        SetCurrentNodeKey("");
        DesignerFixture::TearDown();
    }
    std::string Names() {
        data::Recordset& view = Env().rstabAlaMsg();
        std::string out;
        if (view.State() != data::adStateOpen) return "closed";
        for (view.MoveFirst(); !view.EOF(); view.MoveNext())
            out += (out.empty() ? "" : ",") + core::CStr(view.Fields("Name").Value());
        return out;
    }
};

TEST_F(MessageView, ShowsTheMessagesOfTheCurrentGroupAndFillsTheNameSet) {
    Exec("INSERT INTO TidxTexts (ID, ParentID, Name) VALUES (900, 0, 'AtRoot')");
    // TextID links the message to text row 900, added just before, because the view also carries
    // the name of the text.
    Exec("INSERT INTO TalaMessages (ID, ParentID, Name, TextID) VALUES (90, 0, 'AtRoot', 900)");
    struct Case { const char* key; const char* names; } cases[] = {
        {"ALAM2", "Pump1Fault,Pump2Fault,PumpPressureLow"},
        {"ALAM4", "Valve1Open,Valve1Closed"},
        {"ALAM0", "AtRoot"},  // the groups root: the messages whose ParentID is 0
        {"ALAM77", ""},
    };
    for (const auto& c : cases) {
        SetCurrentNodeKey(c.key);
        RequeryMessageTable();
        EXPECT_EQ(Names(), c.names) << c.key;
    }
    SetCurrentNodeKey("ALAM2");
    RequeryMessageTable();
    // The set follows the last requery: names of group 2 are held, and Valve1Open of group 4 is
    // free again.
    EXPECT_FALSE(IsNameFree("pump2fault", "Msg"));
    EXPECT_TRUE(IsNameFree("Valve1Open", "Msg"));
    // The text's own name stays reachable beside the message's.
    EXPECT_TRUE(Env().rstabAlaMsg().FieldIndex("TIdxTexts.Name") >= 0);
}

TEST_F(MessageView, RowsWrittenByOthersAppearAfterTheRequery) {
    SetCurrentNodeKey("ALAM4");
    RequeryMessageTable();
    Exec("DELETE FROM TalaMessages WHERE Name = 'Valve1Open'");
    RequeryMessageTable();
    EXPECT_EQ(Names(), "Valve1Closed");
    EXPECT_TRUE(IsNameFree("Valve1Open", "Msg"));
}

TEST_F(MessageView, FailuresAreSkipped) {
    // A key whose number does not fit a Long, and no database at all: nothing is raised.
    SetCurrentNodeKey("ALAM99999999999");
    EXPECT_NO_THROW(RequeryMessageTable());
    SetAlarmDataEnv(nullptr);
    SetCurrentNodeKey("ALAM2");
    EXPECT_NO_THROW(RequeryMessageTable());
    // Puts the environment back. The same key then loads its rows, so a skipped failure does not
    // prevent a later requery.
    SetAlarmDataEnv(m_env);
    RequeryMessageTable();
    EXPECT_EQ(Names(), "Pump1Fault,Pump2Fault,PumpPressureLow");
}

}  // namespace
