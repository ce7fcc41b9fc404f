/*
 * Checks how GUID text becomes a value and back, and how the values compare and hash. Input may
 * come with or without braces and in either case, while output has one form: braces and capital
 * letters.
 */
#include <gtest/gtest.h>

#include "com/Guid.h"
#include "core/Error.h"

using com::Guid;

TEST(Guid, ParseAndFormat) {
    struct Case {
        const char* text;
        const char* formatted;  // nullptr: refused
    } cases[] = {
        {"{967F2F14-677E-11D3-8FB3-006008104A07}", "{967F2F14-677E-11D3-8FB3-006008104A07}"},
        {"967f2f14-677e-11d3-8fb3-006008104a07", "{967F2F14-677E-11D3-8FB3-006008104A07}"},
        {"{00000000-0000-0000-C000-000000000046}", "{00000000-0000-0000-C000-000000000046}"},
        {"{967F2F14-677E-11D3-8FB3-006008104A0}", nullptr},    // one digit short
        {"{967F2F14-677E-11D3-8FB3-006008104A07", nullptr},    // no closing brace
        {"{967F2F14677E-11D3-8FB3-006008104A07}}", nullptr},  // dash missing
        {"{967F2F14-677E-11D3-8FB3-006008104AG7}", nullptr},   // not hexadecimal
        {"", nullptr},
        {"PNAlarmEditor.Connect", nullptr},
    };
    for (const auto& c : cases) {
        auto g = Guid::TryParse(c.text);
        // Refused text is tried both ways: TryParse returns nothing, and Parse throws error 5 with
        // the text in its description.
        if (!c.formatted) {
            EXPECT_FALSE(g) << c.text;
            try {
                Guid::Parse(c.text);
                ADD_FAILURE() << "accepted " << c.text;
            } catch (const core::Error& e) {
                EXPECT_EQ(e.Number, 5);
                EXPECT_NE(e.Description.find(c.text), std::string::npos) << e.Description;
            }
            continue;
        }
        ASSERT_TRUE(g) << c.text;
        EXPECT_EQ(g->ToString(), c.formatted);
        // The formatted text must parse back to the same value.
        EXPECT_EQ(Guid::Parse(g->ToString()), *g);
    }
}

TEST(Guid, FieldsCompareAndConstant) {
    // Being constexpr, this parse runs at compile time, so the static_assert fails the build if a
    // field is wrong. The last eight bytes keep their order in the text: Data4[0] is 09 and
    // Data4[7] is 10, both hexadecimal.
    constexpr Guid g = Guid::Parse("{01020304-0506-0708-090A-0B0C0D0E0F10}");
    static_assert(g.Data1 == 0x01020304 && g.Data2 == 0x0506 && g.Data3 == 0x0708 && g.Data4[7] == 0x10);
    EXPECT_EQ(g.Data4[0], 0x09);
    EXPECT_TRUE(Guid{}.IsNull());
    EXPECT_FALSE(g.IsNull());
    EXPECT_LT(Guid{}, g);
    EXPECT_NE(Guid::Parse("{01020304-0506-0708-090A-0B0C0D0E0F11}"), g);
    // The same GUID in small letters must hash alike, since equal keys have to meet in a hash
    // table.
    EXPECT_EQ(com::GuidHash()(g), com::GuidHash()(Guid::Parse("{01020304-0506-0708-090a-0b0c0d0e0f10}")));
}
