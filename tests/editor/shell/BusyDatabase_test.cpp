// A cell edit while another editor holds the project database for writing: the person is told in a
// plain sentence, the entry stays in its row, and leaving the row again once the other is done stores it.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include "MessageGridFixture.h"
#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "forms/ModalDriver.h"
#include "forms/UserInput.h"

using forms::UserInput;

namespace {

class BusyDatabase : public MessageGridFixture {
protected:
    // Another editor on the same file starts a write and keeps it open.
    void OtherEditorStartsWriting() {
        ASSERT_EQ(sqlite3_open_v2(db.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE TalaGroups SET Comment = 'theirs' WHERE ID = 4", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    }
    void OtherEditorCommits() {
        ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        other = nullptr;
    }
    void TearDown() override {
        if (other) sqlite3_close(other);
        MessageGridFixture::TearDown();
    }
    std::string Prompts() {
        std::string out;
        for (const auto& b : modal.Boxes()) out += b.prompt + "|";
        return out;
    }
    sqlite3* other = nullptr;
};

TEST_F(BusyDatabase, TheEntryIsKeptAndStoredOnTheNextTry) {
    env.SetStudioLanguage(1033);
    Start();
    // The editor waits as long as it always does, only shorter here.
    sqlite3_busy_timeout(pnalarm::AlarmDataEnv()->Alarme().Handle(), 50);
    OtherEditorStartsWriting();
    UserInput::EditCell(M(), 1, Col("Comment"), "mine");
    modal.ExpectBox(forms::vbOK);
    UserInput::SelectCell(M(), 2, Col("Comment"));
    EXPECT_EQ(Prompts(),
              "The message \"Pump2Fault\" could not be stored: another editor is writing to the project database just "
              "now; your entry is kept, leave the row again to store it.|");
    // The grid stays on the row with the entry.
    EXPECT_EQ(M().Row(), 1);
    EXPECT_EQ(Column("Comment"), ",mine,");
    EXPECT_EQ(Sql("SELECT ifnull(Comment, '-') FROM TalaMessages WHERE Name = 'Pump2Fault'"), "-");

    OtherEditorCommits();
    UserInput::SelectCell(M(), 2, Col("Comment"));
    EXPECT_EQ(M().Row(), 2);
    EXPECT_EQ(Sql("SELECT Comment FROM TalaMessages WHERE Name = 'Pump2Fault'"), "mine");
    EXPECT_EQ(Sql("SELECT Comment FROM TalaGroups WHERE ID = 4"), "theirs");
    EXPECT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Pending(), 0u);
}

}  // namespace
