#include "LargeProjectFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/CHNd.h"
#include "alarmdata/CHNds.h"
#include "alarmdata/CMessageChannels.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "core/Convert.h"
#include "data/Recordset.h"
#include "forms/StatusBar.h"
#include "foundation/MResources.h"
#include "grid/DataGrid.h"
#include "studio/host/StudioHost.h"
#include "studio/project/ProjectGenerator.h"

using namespace pnalarm;

namespace {

// A generated project of 10,000 groups (ten children per group) and 2,000 messages.
class LargeHierarchy : public pnalarm::testing::LargeProjectFixture {
protected:
    void SetUp() override {
        studio::ProjectSize size;
        size.Groups = 10000;
        size.Messages = 2000;
        size.FreeParameters = 2;
        Open(size);
        // With true, reading back a single row counts as well.
        StartCounting(true);
    }
};

TEST_F(LargeHierarchy, CollectingTheWholeTreeAsksNothingPerGroup) {
    env->Run("ALAGrp");
    env->Run("ALAMsg");
    // Opening the two views runs queries of its own; from here on the collecting has to live on
    // the rows already loaded.
    selects = 0;
    CHNds nds;
    CollectGroupTree(0, 1, nds, env->rsALAGrp(), env->rsALAMsg(), &sb);
    EXPECT_EQ(selects, 0);
    EXPECT_EQ(Size(nds, 0), 10000);
    EXPECT_EQ(Size(nds, 1), 2000);
    EXPECT_EQ(FuncCounters()[0], 10000);
    EXPECT_EQ(FuncCounters()[1], 2000);
}

TEST_F(LargeHierarchy, CopyAndDeleteOfASubtreeReadNoTableWhole) {
    const std::string key = SelectFirstTopGroup();

    StopCounting();
    StartCountingTableScans();
    selects = 0;
    CopyGroupHierarchy(*host, sb);
    EXPECT_EQ(selects, 0);
    const long groups = Size(HierarchyBuffer(), 0);
    const long messages = Size(HierarchyBuffer(), 1);
    ASSERT_GT(groups, 500);
    ASSERT_GT(messages, 100);

    CMessageChannels CChannels;
    ASSERT_TRUE(CChannels.Init(env->Alarme()));
    ASSERT_GT(Scalar("SELECT COUNT(*) FROM TalaMessageOutput"), 0);
    const long groupsBefore = Scalar("SELECT COUNT(*) FROM TalaGroups");
    const long messagesBefore = Scalar("SELECT COUNT(*) FROM TalaMessages");
    const long textsBefore = Scalar("SELECT COUNT(*) FROM TidxTexts");
    const long textGroupsBefore = Scalar("SELECT COUNT(*) FROM TidxGroups");
    long valueCalls = 0;
    // A texts recordset held open elsewhere follows the delete.
    ASSERT_TRUE(OpenAndMoveFirst(env->rsALAMsgTxt()));
    selects = 0;
    EXPECT_TRUE(DeleteGroupHierarchy(key, *tdb, sb, *host,
                                     [&](std::int32_t id) {
                                         ++valueCalls;
                                         CChannels.DeleteMessage(id);
                                     },
                                     false));
    // The copy and the delete read no table whole.
    EXPECT_EQ(selects, 0);
    EXPECT_EQ(valueCalls, messages);
    StopCounting();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TalaGroups"), groupsBefore - groups);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TalaMessages"), messagesBefore - messages);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TidxTexts"), textsBefore - groups - messages);
    EXPECT_EQ(env->rsALAMsgTxt().RecordCount(), textsBefore - groups - messages);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TidxGroups"), textGroupsBefore - groups);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TalaMessageOutput WHERE ParentID NOT IN (SELECT ID FROM TalaMessages)"), 0);
    EXPECT_EQ(host->Tree().Render(), "ALAM0");
}

}  // namespace
