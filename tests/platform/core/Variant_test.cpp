#include <gtest/gtest.h>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Variant.h"

using core::Variant;

TEST(Variant, KindsAndCopy) {
    core::Array a(1, 2, 0, 1);
    a.At(2, 1) = Variant("x");
    Variant v(a);
    Variant copy = v;
    copy.ArrayRef().At(2, 1) = Variant(5);
    EXPECT_EQ(v.ArrayRef().At(2, 1), Variant("x"));
    EXPECT_EQ(copy.ArrayRef().UBound(2), 1);
    EXPECT_TRUE(Variant::Null().IsNull());
    EXPECT_TRUE(Variant().IsEmpty());
    EXPECT_EQ(core::CInt(Variant(2.5)), 2);
    EXPECT_EQ(core::CInt(Variant(3.5)), 4);
    EXPECT_THROW(core::CInt(Variant(40000)), core::Error);
}
