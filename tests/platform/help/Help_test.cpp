/*
 * Checks that help topics open by context, that one command closes them all and that an unknown
 * command throws; the open list and the log are static, so Reset comes first.
 */
#include <gtest/gtest.h>

#include "core/Error.h"
#include "help/Help.h"

namespace {

TEST(Help, ShowsTopicsByContextAndClosesAll) {
    help::Help::Reset();
    help::Help::HtmlHelp(0x10001, "C:/Pelnova/helpfiles/Alarmsystem.chm", help::HH_HELP_CONTEXT, 20002);
    help::Help::ShowContext(0x10001, "C:/Pelnova/helpfiles/Alarmsystem.chm", 20025);
    ASSERT_EQ(help::Help::Open().size(), 2u);
    EXPECT_EQ(help::Help::Open()[1].context, 20025);
    help::Help::HtmlHelp(0, "", help::HH_CLOSE_ALL, 0);
    EXPECT_TRUE(help::Help::Open().empty());
    // Closing empties the open list but adds to the log.
    EXPECT_EQ(help::Help::Log(), (std::vector<std::string>{"show C:/Pelnova/helpfiles/Alarmsystem.chm#20002",
                                                           "show C:/Pelnova/helpfiles/Alarmsystem.chm#20025", "close all"}));
    EXPECT_THROW(help::Help::HtmlHelp(0, "", 99, 0), core::Error);
}

}  // namespace
