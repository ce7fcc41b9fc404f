/*
 * Checks the value type Variant and the array type it can hold: which kind a C++ value becomes,
 * when two values are equal, and how array bounds behave. Wrong access is expected to raise a
 * core::Error, which ErrorOf reduces to its number. Arrays are copied along with their Variant,
 * whereas objects are shared and compared by identity.
 */
#include <gtest/gtest.h>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Variant.h"

using core::Variant;

TEST(Variant, KindsAndCopy) {
    // The bounds come in pairs, lower before upper: 1 To 2 and 0 To 1.
    core::Array a(1, 2, 0, 1);
    a.At(2, 1) = Variant("x");
    Variant v(a);
    Variant copy = v;
    // Writes into the copy only; v must keep its "x", as the next check shows.
    copy.ArrayRef().At(2, 1) = Variant(5);
    EXPECT_EQ(v.ArrayRef().At(2, 1), Variant("x"));
    EXPECT_EQ(copy.ArrayRef().UBound(2), 1);
    EXPECT_TRUE(Variant::Null().IsNull());
    EXPECT_TRUE(Variant().IsEmpty());
    EXPECT_EQ(core::CInt(Variant(2.5)), 2);
    EXPECT_EQ(core::CInt(Variant(3.5)), 4);
    EXPECT_THROW(core::CInt(Variant(40000)), core::Error);
}

namespace {
// Gives 0 if nothing was raised, so a missing error shows up as a wrong number. Exceptions of
// other types pass through and fail the test.
template <class F>
long ErrorOf(F f) {
    try {
        f();
    } catch (const core::Error& e) {
        return e.Number;
    }
    return 0;
}

// Overrides nothing but its name, so that access by member name ends in the behaviour of
// core::Object itself.
class Thing : public core::Object {
public:
    std::string TypeName() const override { return "Thing"; }
};
}  // namespace

// An int becomes a Long and only a 16-bit value an Integer. Bytes and arrays show their element
// count instead of their contents. A null object pointer keeps the kind Object but prints as
// Nothing.
TEST(Variant, KindsAndDebugText) {
    struct Case {
        Variant v;
        core::VarType type;
        const char* debug;
    } cases[] = {
        {Variant(), core::VarType::Empty, "Empty"},
        {Variant::Null(), core::VarType::Null, "Null"},
        {Variant(true), core::VarType::Boolean, "Boolean:True"},
        {Variant(std::int16_t(-7)), core::VarType::Integer, "Integer:-7"},
        {Variant(70000), core::VarType::Long, "Long:70000"},
        {Variant(2147483647L), core::VarType::Long, "Long:2147483647"},
        {Variant(1.5f), core::VarType::Single, "Single:1.5"},
        {Variant(0.25), core::VarType::Double, "Double:0.25"},
        {Variant("ä"), core::VarType::String, "String:ä"},
        {Variant(core::Bytes{1, 2, 3}), core::VarType::Bytes, "Bytes:3"},
        {Variant(core::Array(1, 3)), core::VarType::Array, "Array:3"},
        {Variant(std::make_shared<Thing>()), core::VarType::Object, "Object:Thing"},
        {Variant(core::ObjectPtr()), core::VarType::Object, "Nothing"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.v.Type(), c.type) << c.debug;
        EXPECT_EQ(c.v.Debug(), c.debug);
    }
    // One past the 32-bit range in each direction: wide integers are checked and not cut off.
    EXPECT_EQ(ErrorOf([] { Variant(2147483648LL); }), 6);
    EXPECT_EQ(ErrorOf([] { Variant(-2147483649L); }), 6);
}

TEST(Variant, EqualityAndAccess) {
    EXPECT_EQ(Variant(1), Variant(1));
    EXPECT_NE(Variant(1), Variant(std::int16_t(1)));  // kind counts
    EXPECT_NE(Variant(1), Variant(1.0));
    EXPECT_EQ(Variant::Null(), Variant::Null());
    auto t = std::make_shared<Thing>();
    EXPECT_EQ(Variant(t), Variant(t));
    EXPECT_NE(Variant(t), Variant(std::make_shared<Thing>()));  // identity, not contents
    EXPECT_EQ(Variant(t).As<Thing>(), t);
    // An Empty value passes as no object, while a text raises 13 just below.
    EXPECT_EQ(Variant().ObjectRef(), nullptr);
    EXPECT_EQ(ErrorOf([] { Variant(1).StringRef(); }), 13);
    EXPECT_EQ(ErrorOf([] { Variant("x").ObjectRef(); }), 13);
    EXPECT_EQ(ErrorOf([] { Variant(1).ArrayRef(); }), 13);
    EXPECT_EQ(ErrorOf([] { Variant("x").BytesRef(); }), 13);
    EXPECT_TRUE(core::IsNull(Variant::Null()));
    EXPECT_TRUE(core::IsEmpty(Variant()));
    EXPECT_FALSE(core::IsEmpty(Variant("")));
    // A Boolean counts as a number; a text does not, even if it could be converted to one.
    EXPECT_TRUE(Variant(true).IsNumber());
    EXPECT_FALSE(Variant("1").IsNumber());
    // A plain object supports no member by name.
    std::vector<Variant> args;
    EXPECT_EQ(ErrorOf([&] { t->CallMember("Go", args); }), 438);
    EXPECT_EQ(ErrorOf([&] { t->GetMember("Size", args); }), 438);
    EXPECT_EQ(ErrorOf([&] { t->SetMember("Size", args, Variant(1)); }), 438);
}

TEST(Variant, ArraysWithLowerBounds) {
    core::Array a(-1, 1, 5, 6);  // (-1 To 1, 5 To 6)
    EXPECT_EQ(a.Dimensions(), 2);
    EXPECT_EQ(a.LBound(1), -1);
    EXPECT_EQ(a.UBound(1), 1);
    EXPECT_EQ(a.LBound(2), 5);
    EXPECT_EQ(a.UBound(2), 6);
    // Three rows times two columns.
    EXPECT_EQ(a.Size(), 6u);
    // Dimensions count from 1, so both 3 and 0 are outside.
    EXPECT_EQ(ErrorOf([&] { a.UBound(3); }), 9);
    EXPECT_EQ(ErrorOf([&] { a.LBound(0); }), 9);
    // Each cell holds a value made from its own indexes, i * 10 + j, so (1, 6) is 16 and (-1, 5)
    // is -5. Mixed-up cells would show at once.
    for (long i = -1; i <= 1; ++i)
        for (long j = 5; j <= 6; ++j) a.At(i, j) = Variant(static_cast<int>(i * 10 + j));
    EXPECT_EQ(a.At(1, 6), Variant(16));
    EXPECT_EQ(a.At(-1, 5), Variant(-5));
    // Each pair misses one bound by one while the other index is valid, so the two dimensions are
    // checked separately.
    struct Bad {
        long i, j;
    } outside[] = {{-2, 5}, {2, 5}, {0, 4}, {0, 7}};
    for (auto& b : outside) EXPECT_EQ(ErrorOf([&] { a.At(b.i, b.j); }), 9) << b.i << "," << b.j;
    EXPECT_EQ(ErrorOf([&] { a.At(0); }), 9);  // one index on two dimensions

    // ReDim Preserve of the last dimension keeps the values.
    a.RedimPreserve(8);
    // The argument is the new upper bound, not a size: the second dimension is now 5 To 8. Old
    // cells must be found under their old indexes, and the new ones are Empty.
    EXPECT_EQ(a.UBound(2), 8);
    EXPECT_EQ(a.At(1, 6), Variant(16));
    EXPECT_TRUE(a.At(1, 8).IsEmpty());
    // Shrinks to 5 To 5: the column at 5 survives and index 6 is outside again.
    a.RedimPreserve(5);
    EXPECT_EQ(a.At(0, 5), Variant(5));
    EXPECT_EQ(ErrorOf([&] { a.At(0, 6); }), 9);

    // An upper bound one below the lower is the way to write an array without elements: -1 - 0 + 1
    // is 0.
    core::Array empty(0, -1);
    EXPECT_EQ(empty.UBound(), -1);
    EXPECT_EQ(empty.Size(), 0u);
    auto list = core::Array::FromList({Variant("a"), Variant("b")});
    EXPECT_EQ(list.LBound(), 0);
    EXPECT_EQ(list.UBound(), 1);
    EXPECT_EQ(list.At(1), Variant("b"));
    list.RedimPreserve(2);
    EXPECT_EQ(list.At(0), Variant("a"));
    EXPECT_TRUE(list.At(2).IsEmpty());
}
