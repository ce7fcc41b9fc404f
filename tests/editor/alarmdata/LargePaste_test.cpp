#include "LargeProjectFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <string_view>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/CHNd.h"
#include "alarmdata/CHNds.h"
#include "alarmdata/CMessageChannels.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDblName.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "core/Convert.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "forms/Clipboard.h"
#include "forms/StatusBar.h"
#include "foundation/EditorImages.h"
#include "foundation/MResources.h"
#include "grid/DataGrid.h"
#include "studio/host/StudioHost.h"
#include "studio/project/ProjectGenerator.h"

using namespace pnalarm;

namespace {

// A generated project of 2,000 groups (ten children per group) and 4,000 messages in two languages.
class LargePaste : public pnalarm::testing::LargeProjectFixture {
protected:
    void SetUp() override {
        studio::ProjectSize size;
        size.Groups = 2000;
        size.Messages = 4000;
        size.FreeParameters = 3;
        Open(size);
        forms::Clipboard::SetData(EditorPicture("icoGrp"));
        host->AddImageFromClipboard("icoGrp");
        ASSERT_TRUE(CChannels.Init(env->Alarme()));
    }
    // The first top-level group, copied as its node's Ctrl+C copies it.
    void CopyFirstTopGroup() {
        SelectFirstTopGroup();
        CopyGroupHierarchy(*host, sb);
    }
    CMessageChannels CChannels;
};

TEST_F(LargePaste, PasteOfALargeSubtreeIsCompleteAndReadsNoTableWhole) {
    CopyFirstTopGroup();
    const long groups = Size(HierarchyBuffer(), 0);
    const long messages = Size(HierarchyBuffer(), 1);
    ASSERT_GT(groups, 100);
    ASSERT_GT(messages, 100);
    const long groupsBefore = Scalar("SELECT COUNT(*) FROM TalaGroups");
    const long messagesBefore = Scalar("SELECT COUNT(*) FROM TalaMessages");
    const long textsBefore = Scalar("SELECT COUNT(*) FROM TidxTexts");
    const long textGroupsBefore = Scalar("SELECT COUNT(*) FROM TidxGroups");
    const long valuesBefore = Scalar("SELECT COUNT(*) FROM TalaMessageOutput");
    const long sourceValues =
        Scalar("SELECT COUNT(*) FROM TalaMessageOutput WHERE ParentID IN (SELECT ID FROM TalaMessages)");

    // A texts recordset held open elsewhere follows the paste.
    ASSERT_TRUE(OpenAndMoveFirst(env->rsALAMsgTxt()));
    StartCountingTableScans();
    PasteHierarchy(*tdb, sb, *host, [&](std::int32_t from, std::int32_t to) {
        CChannels.CopyMessage(std::vector<std::string>{"L1031", "L1033"}, from, to);
    });
    StopCounting();

    // The whole subtree arrives: its groups with text groups and texts, its messages with texts.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TalaGroups") - groupsBefore, groups);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TalaMessages") - messagesBefore, messages);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TidxTexts") - textsBefore, groups + messages);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TidxGroups") - textGroupsBefore, groups);
    EXPECT_GT(Scalar("SELECT COUNT(*) FROM TalaMessageOutput") - valuesBefore, 0);
    EXPECT_LE(Scalar("SELECT COUNT(*) FROM TalaMessageOutput") - valuesBefore, sourceValues);
    // Every new text hangs below the text group of its new group.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TalaMessages m JOIN TidxTexts t ON t.ID = m.TextID JOIN TidxGroups tg ON "
                     "tg.ID = t.ParentID AND tg.Type = -1 AND tg.Parameter = m.ParentID WHERE m.ID > " +
                     std::to_string(messagesBefore)),
              messages);
    EXPECT_EQ(FuncCounters()[0], groups);
    EXPECT_EQ(FuncCounters()[1], messages);
    // No table is read whole, only the rows the paste touches.
    EXPECT_EQ(selects, 0);
    EXPECT_EQ(env->rsALAMsgTxt().RecordCount(), Scalar("SELECT COUNT(*) FROM TidxTexts"));
    env->rsALAMsgTxt().Find("ID=" + std::to_string(Scalar("SELECT MAX(ID) FROM TidxTexts")));
    ASSERT_FALSE(env->rsALAMsgTxt().EOF());
    EXPECT_EQ(core::CStr(env->rsALAMsgTxt().Fields("Name").Value()),
              core::CStr(env->Alarme().Execute("SELECT Name FROM TidxTexts ORDER BY ID DESC LIMIT 1")->Fields(0L).Value()));
}

}  // namespace

namespace {

// What the paste and the second editor tell each other.
struct SecondEditor {
    std::mutex m;
    std::condition_variable cv;
    bool pasting = false;  // the paste holds the database for writing
    bool waited = false;   // the second editor's write found it busy and waits
};

int WaitWhileBusy(void* p, int tries) {
    auto* s = static_cast<SecondEditor*>(p);
    {
        std::lock_guard<std::mutex> lock(s->m);
        s->waited = true;
    }
    s->cv.notify_all();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return tries < 5000;  // as long as the editor's own busy timeout
}

TEST_F(LargePaste, ASecondEditorsCellEditDuringThePasteWaitsAndLands) {
    CopyFirstTopGroup();
    const long messages = Size(HierarchyBuffer(), 1);
    const long messagesBefore = Scalar("SELECT COUNT(*) FROM TalaMessages");
    const long edited = Scalar("SELECT MAX(ID) FROM TalaMessages");
    const std::string file = env->Alarme().DataSource();

    SecondEditor shared;
    std::string failure;
    long seen = 0;
    // The second editor on the same file writes a cell of one message row, as its grid does.
    std::thread second([&] {
        try {
            data::Connection cnn;
            cnn.OpenFile(file);
            sqlite3_busy_handler(cnn.Handle(), WaitWhileBusy, &shared);
            data::Recordset rows;
            rows.SetParameters({core::Variant(static_cast<int>(edited))});
            rows.Open("SELECT * FROM TalaMessages WHERE ID = ?", cnn);
            {
                std::unique_lock<std::mutex> lock(shared.m);
                shared.cv.wait(lock, [&] { return shared.pasting; });
            }
            rows.Fields("Comment").SetValue(core::Variant(std::string("second editor")));
            rows.Update();
            auto count = cnn.Execute("SELECT COUNT(*) FROM TalaMessages");
            seen = core::CLng(count->Fields(0L).Value());
            count->Close();
            rows.Close();
            cnn.Close();
        } catch (const core::Error& e) {
            failure = e.Description;
        }
    });
    bool first = true;
    PasteHierarchy(*tdb, sb, *host, [&](std::int32_t from, std::int32_t to) {
        if (first) {
            first = false;
            std::unique_lock<std::mutex> lock(shared.m);
            shared.pasting = true;
            shared.cv.notify_all();
            // Go on once the second editor's write waits for this paste.
            shared.cv.wait_for(lock, std::chrono::seconds(5), [&] { return shared.waited; });
        }
        CChannels.CopyMessage(std::vector<std::string>{"L1031", "L1033"}, from, to);
    });
    second.join();

    EXPECT_TRUE(shared.waited);
    EXPECT_EQ(failure, "");
    // The edit landed, after the whole paste had.
    EXPECT_EQ(seen, messagesBefore + messages);
    EXPECT_EQ(core::CStr(env->Alarme()
                             .Execute("SELECT Comment FROM TalaMessages WHERE ID = ?", {core::Variant(static_cast<int>(edited))})
                             ->Fields(0L)
                             .Value()),
              "second editor");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TalaMessages"), messagesBefore + messages);
}

}  // namespace
