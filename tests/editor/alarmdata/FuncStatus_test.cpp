/*
 * Checks the running counts of groups, messages, value alarms and message classes that
 * ShowFuncStatus keeps and shows in the status bar with captions in the chosen language. The mode
 * decides whether a call adds to the counts, sets, resets or reads them. The counts live outside
 * the status bar and outlast a call, so SetUp resets them before each test.
 */
#include <gtest/gtest.h>

#include <limits>

#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "core/Error.h"
#include "forms/StatusBar.h"
#include "foundation/MResources.h"

using namespace pnalarm;

namespace {

class FuncStatus : public ::testing::Test {
protected:
    void SetUp() override {
        InitResources(1033);
        // A new bar comes with one panel. Four more make room for the function name and the four
        // counts.
        for (int i = 2; i <= 5; ++i) sb.AddPanel();
        Show("", 0, 0, 0, kFuncStatusReset);
    }
    void TearDown() override { UnloadResources(); }
    // Takes the numbers by value because ShowFuncStatus wants variables it can write to, and the
    // tests pass literals.
    void Show(const std::string& name, std::int32_t g, std::int32_t m, std::int32_t v, long mode, std::int32_t c = 0) {
        ShowFuncStatus(sb, name, g, m, v, mode, c);
    }
    std::string Read() {
        // Starting at -1 reveals a count that was not written back. The name and the 99 passed
        // along must have no effect.
        std::int32_t g = -1, m = -1, v = -1;
        ShowFuncStatus(sb, "ignored", g, m, v, kFuncStatusRead, 99);
        return std::to_string(g) + "/" + std::to_string(m) + "/" + std::to_string(v);
    }
    forms::StatusBar sb;
};

TEST_F(FuncStatus, ModesCountAndShow) {
    Show("Copy", 1, 0, 0, kFuncStatusAdd);
    Show("Copy", 2, 5, 1, kFuncStatusAdd);
    EXPECT_EQ(sb.Describe(), "Func: Copy|Groups: 3|Messages: 5|Value Alarms: 1|Message Classes: 0");
    EXPECT_EQ(Read(), "3/5/1");
    // Read leaves the panels alone.
    EXPECT_EQ(sb.Describe(), "Func: Copy|Groups: 3|Messages: 5|Value Alarms: 1|Message Classes: 0");

    Show("Statistik", 12, 40, 0, kFuncStatusSet, 7);
    EXPECT_EQ(sb.Describe(), "Func: Statistik|Groups: 12|Messages: 40|Value Alarms: 0|Message Classes: 7");
    // Read does not return the class count, so it is checked in the counters themselves, at index
    // 3.
    EXPECT_EQ(FuncCounters()[3], 7);
    // Every add zeroes the class count.
    Show("", 1, 0, 0, kFuncStatusAdd);
    EXPECT_EQ(sb.Describe(), "Func: |Groups: 13|Messages: 40|Value Alarms: 0|Message Classes: 0");

    // Mode 9 clears the function name but leaves the counts and their panels alone: groups stay at
    // 13 instead of becoming 18.
    Show("Paste", 5, 5, 5, 9);
    EXPECT_EQ(sb.Panels(1).Text(), "");
    EXPECT_EQ(sb.Panels(2).Text(), "Groups: 13");
    EXPECT_EQ(Read(), "13/40/0");
    // A reset ignores both the name and the numbers handed to it.
    Show("Delete", 5, 5, 5, kFuncStatusReset);
    EXPECT_EQ(sb.Describe(), "Func: |Groups: 0|Messages: 0|Value Alarms: 0|Message Classes: 0");
}

TEST_F(FuncStatus, GermanTexts) {
    InitResources(1031);
    Show("Delete", 2, 3, 0, kFuncStatusAdd);
    EXPECT_EQ(sb.Describe(), "Func: Delete|Gruppen: 2|Meldungen: 3|WertAlarme: 0|Meldeklassen: 0");
}

TEST_F(FuncStatus, OverflowRaisesAndKeepsTheCounts) {
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    // One counter per case starts at the maximum and gets 1 added, while the others start at 5 and
    // get 0.
    struct Case { std::int32_t g, m, v; } cases[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const auto& c : cases) {
        Show("Statistik", c.g ? max : 5, c.m ? max : 5, c.v ? max : 5, kFuncStatusSet, 3);
        const std::string shown = sb.Describe();
        const std::string counts = Read();
        std::int32_t g = c.g, m = c.m, v = c.v;
        try {
            ShowFuncStatus(sb, "Copy", g, m, v, kFuncStatusAdd);
            ADD_FAILURE() << "no overflow";
        } catch (const core::Error& e) {
            EXPECT_EQ(e.Number, core::err::Overflow);
        }
        EXPECT_EQ(Read(), counts);
        // A successful add would show Copy and zero the classes. After the overflow the bar must
        // still show Statistik and 3.
        EXPECT_EQ(sb.Describe(), shown);
    }
}

TEST_F(FuncStatus, StatusBarWithoutFivePanelsFailsLoudly) {
    // Has just the panel it was created with, so there is no place for the counts.
    forms::StatusBar small;
    std::int32_t g = 1, m = 0, v = 0;
    EXPECT_THROW(ShowFuncStatus(small, "Copy", g, m, v, kFuncStatusAdd), core::Error);
}

}  // namespace
