/*
 * Tests late-bound calls by member name and the typed pointers that move between the interfaces of
 * one object. Square, a small component with two interfaces, serves both: com::Invoke reaches its
 * GetMember, SetMember and CallMember according to the call type, and ComPtr asks it for
 * interfaces by IID. The error cases check the numbers a caller gets when the object, the member
 * or the interface is not there.
 */
#include <gtest/gtest.h>

#include "com/ComPtr.h"
#include "com/Invoke.h"
#include "core/Convert.h"
#include "core/Error.h"

namespace {

// The destructor is protected and not virtual, so an object cannot be deleted through this
// interface; its lifetime stays with the references to it.
class IShape {
public:
    static constexpr com::Guid IID = com::Guid::Parse("{A0C8D1E2-0000-4000-8000-000000000001}");
    virtual double Area() const = 0;

protected:
    ~IShape() = default;
};

class INamed {
public:
    static constexpr com::Guid IID = com::Guid::Parse("{A0C8D1E2-0000-4000-8000-000000000002}");
    virtual std::string Name() const = 0;

protected:
    ~INamed() = default;
};

// Square does not implement this one, which makes it the interface to ask for when a query has to
// fail.
class IMissing {
public:
    static constexpr com::Guid IID = com::Guid::Parse("{A0C8D1E2-0000-4000-8000-000000000003}");
};

// A late-bound object with a property (indexed by an optional argument) and a by-reference method.
class Square : public com::Implements<IShape, INamed> {
public:
    std::string TypeName() const override { return "Square"; }
    double Area() const override { return m_side * m_side; }
    std::string Name() const override { return "square"; }

    core::Variant GetMember(std::string_view name, const std::vector<core::Variant>& args) override {
        if (name == "Side") return core::Variant(m_side);
        // at() checks the index against the four corners, so one outside 0 to 3 throws instead of
        // reading past the end.
        if (name == "Corner" && args.size() == 1) return core::Variant(m_corners.at(core::CLng(args[0])));
        ThrowMemberNotSupported(name);
    }
    // The assigned value arrives separately in v, so args holds the index alone: none for Side,
    // one for Corner.
    void SetMember(std::string_view name, const std::vector<core::Variant>& args, const core::Variant& v) override {
        if (name == "Side" && args.empty()) return void(m_side = core::CDbl(v));
        if (name == "Corner" && args.size() == 1) return void(m_corners.at(core::CLng(args[0])) = core::CStr(v));
        ThrowMemberNotSupported(name);
    }
    core::Variant CallMember(std::string_view name, std::vector<core::Variant>& args) override {
        if (name == "Grow" && args.size() == 1) {  // Grow(ByRef by): doubles 'by' after growing by it
            // The side grows by the argument before the argument is overwritten; in the other
            // order it would grow by the doubled value.
            m_side += core::CDbl(args[0]);
            args[0] = core::Variant(core::CDbl(args[0]) * 2);
            return core::Variant(Area());
        }
        ThrowMemberNotSupported(name);
    }

private:
    double m_side = 1;
    std::vector<std::string> m_corners = {"a", "b", "c", "d"};
};

}  // namespace

TEST(Invoke, MethodGetLetAndByRef) {
    core::ObjectPtr sq = std::make_shared<Square>();
    com::Invoke(sq, "Side", {core::Variant(3)}, com::CallType::Let);
    EXPECT_EQ(com::Invoke(sq, "Side", {}, com::CallType::Get), core::Variant(3.0));
    std::vector<core::Variant> args{core::Variant(1.5)};
    // The side was 3, so growing by 1.5 makes it 4.5 and the area 4.5 * 4.5 = 20.25. The argument
    // becomes 1.5 * 2 = 3.
    EXPECT_EQ(com::Invoke(sq, "Grow", args), core::Variant(20.25));
    EXPECT_EQ(args[0], core::Variant(3.0));  // written back
    // In a Let call the last argument is the value and those before it are the index, so this puts
    // "C" in corner 2.
    com::Invoke(sq, "Corner", {core::Variant(2), core::Variant("C")}, com::CallType::Let);
    EXPECT_EQ(com::Invoke(sq, "Corner", {core::Variant(2)}, com::CallType::Get), core::Variant("C"));
}

// The call type decides which member function is tried. Let needs at least the value to assign, so
// an empty list gives 450 even though Side exists.
TEST(Invoke, Errors) {
    core::ObjectPtr sq = std::make_shared<Square>();
    struct Case {
        const char* what;
        core::ObjectPtr object;
        const char* member;
        std::vector<core::Variant> args;
        com::CallType type;
        long number;
    } cases[] = {
        {"Nothing", nullptr, "Side", {}, com::CallType::Get, 91},
        {"unknown method", sq, "Shrink", {core::Variant(1)}, com::CallType::Method, 438},
        {"unknown property", sq, "Colour", {}, com::CallType::Get, 438},
        {"let without a value", sq, "Side", {}, com::CallType::Let, 450},
        {"method on a plain object", std::make_shared<core::Object>(), "Anything", {}, com::CallType::Method, 438},
    };
    for (auto& c : cases) {
        try {
            com::Invoke(c.object, c.member, c.args, c.type);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const core::Error& e) {
            EXPECT_EQ(e.Number, c.number) << c.what << ": " << e.Description;
            // The description has to name the member, also when there is no object to call.
            EXPECT_NE(e.Description.find(c.member), std::string::npos) << c.what << ": " << e.Description;
        }
    }
}

TEST(ComPtr, QueryInterfaceAndReferences) {
    auto sq = std::make_shared<Square>();
    // The local shared_ptr is the one reference at the start, and each ComPtr adds one while it
    // lives.
    EXPECT_EQ(sq->RefCount(), 1);
    // The temporary ComPtr<Square> is gone at the end of the statement, which leaves sq and shape:
    // 2 references.
    com::ComPtr<IShape> shape = com::ComPtr<Square>(sq).As<IShape>();
    EXPECT_EQ(sq->RefCount(), 2);
    EXPECT_EQ(shape->Area(), 1.0);
    {
        auto named = shape.As<INamed>();
        EXPECT_EQ(named->Name(), "square");
        EXPECT_TRUE(named == shape);  // one object behind both interfaces
        // sq, shape and named make 3; leaving the block takes it back to 2.
        EXPECT_EQ(sq->RefCount(), 3);
    }
    EXPECT_EQ(sq->RefCount(), 2);
    // TryAs reports a missing interface with an empty pointer, As with error 430 that names the
    // IID.
    EXPECT_FALSE(shape.TryAs<IMissing>());
    try {
        shape.As<IMissing>();
        ADD_FAILURE() << "no error for a missing interface";
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, 430);
        EXPECT_NE(e.Description.find(IMissing::IID.ToString()), std::string::npos) << e.Description;
    }
    auto unk = shape.As<com::Unknown>();
    // Asking for com::Unknown must give the object's own base pointer, as that is what identifies
    // an object whichever interface it was reached through.
    EXPECT_EQ(unk.Get(), static_cast<com::Unknown*>(sq.get()));
    shape.Reset();
    unk.Reset();
    // Both pointers have given their references back, and the failed queries above left none
    // behind.
    EXPECT_EQ(sq->RefCount(), 1);
}

TEST(ComPtr, FromVariant) {
    auto sq = std::make_shared<Square>();
    core::Variant v = com::ComPtr<Square>(sq).ToVariant();
    EXPECT_EQ(com::ComPtr<IShape>::FromVariant(v)->Area(), 1.0);
    EXPECT_EQ(com::Invoke(v.ObjectRef(), "Side", {}, com::CallType::Get), core::Variant(1.0));

    // The number tells how far the conversion got: 91 when there is no object at all, 424 when the
    // value is not a component, 430 when it is one but lacks the interface.
    struct Case {
        const char* what;
        core::Variant value;
        long number;
    } cases[] = {
        {"Empty", core::Variant(), 91},
        {"Nothing", core::Variant(core::ObjectPtr()), 91},
        {"a number", core::Variant(5), 424},
        {"an object that is no component", core::Variant(std::make_shared<core::Object>()), 424},
        {"a component without the interface", v, 430},
    };
    for (auto& c : cases) {
        try {
            com::ComPtr<IMissing>::FromVariant(c.value);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const core::Error& e) {
            EXPECT_EQ(e.Number, c.number) << c.what << ": " << e.Description;
        }
    }
}
