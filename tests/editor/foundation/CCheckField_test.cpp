#include "foundation/CCheckField.h"

#include <gtest/gtest.h>

namespace pnalarm {
namespace {

std::string Filtered(long filter, std::string_view text) {
    CCheckField f;
    f.SetFilter(filter);
    long removed = -1;
    std::string out = f.FilterText(text, removed);
    return out + "|" + std::to_string(removed);
}

TEST(CCheckField, FilterClasses) {
    const std::string probe = "Ab 1_(x)\xC3\xA4-9";  // A b blank 1 _ ( x ) ä - 9
    struct Case { long filter; const char* expected; } cases[] = {
        {1, "Ab_(x)|5"},
        {3, "Ab1_(x)9|3"},
        {5, "Ab_(x)\xC3\xA4-|3"},
        {6, "1_()\xC3\xA4-9|4"},
        {9, "Ab_(x)|5"},  // blanks kept: the blank is just another character that class 1 removes
        {11, "Ab1_(x)9|3"},
        {13, "Ab _(x)\xC3\xA4-|2"},
        {14, " 1_()\xC3\xA4-9|3"},
        {0, "|11"},
        {2, "|1"},
        {4, "|1"},
        {7, "|1"},
        {8, "|11"},
        {10, "|0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Filtered(c.filter, probe), c.expected) << "filter " << c.filter;
}

TEST(CCheckField, NameBoxExamples) {
    EXPECT_EQ(Filtered(3, "Motor 1"), "Motor1|1");
    EXPECT_EQ(Filtered(3, "Ventil_(2)"), "Ventil_(2)|0");
    EXPECT_EQ(Filtered(3, "Z\xC3\xA4hler"), "Zhler|1");
    EXPECT_EQ(Filtered(3, ""), "|0");
}

}  // namespace
}  // namespace pnalarm
