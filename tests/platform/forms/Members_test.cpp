/*
 * Reads, writes and calls members of forms, controls and fonts by name, the way a path of strings
 * would reach them. The fixture adds a property and a method of its own to a loaded form, and the
 * tests check that these and the built-in members coerce values, raise the right error numbers and
 * act on the live objects. Most values are compared through Debug(), which shows type and value
 * together, so a wrong type fails even when the number is right.
 */
#include "DemoForm.h"

namespace {

using core::Variant;
using Args = std::vector<Variant>;

class MembersTest : public FormsTest {
protected:
    void SetUp() override {
        // The base step empties the deferred queue before the form exists. The form is then loaded
        // here, so logs in these tests begin with "Load,".
        FormsTest::SetUp();
        f = forms::New<FDemo>();
        f->AddProperty("PosLeft", [this] { return Variant(posLeft); }, [this](const Variant& v) { posLeft = core::CSng(v); });
        f->AddMethod("FuncMove", [this](Args& a) {
            // at() throws std::out_of_range when the method is called without an argument.
            moved = core::CLng(a.at(0));
            return Variant();
        });
        f->Load();
    }
    // Walks "a.b(1).c" on an object as a settings path does.
    Variant Walk(core::Object& o, const std::vector<std::pair<std::string, Args>>& path) {
        // Holding a counted reference keeps the current object alive while the walk moves on to
        // the next one.
        core::ObjectPtr cur = o.shared_from_this();
        Variant v;
        for (auto& [name, args] : path) {
            v = cur->GetMember(name, args);
            // Only an object result moves the walk forward. After a plain value, a further name
            // would be looked up on the same object, and an empty path returns a default Variant.
            if (v.IsObject()) cur = v.ObjectRef();
        }
        return v;
    }
    std::shared_ptr<FDemo> f;
    float posLeft = 0;
    long moved = 0;
};

TEST_F(MembersTest, PropertiesByNameIgnoreCaseAndCoerceToTheirType) {
    struct Case {
        const char* control;
        const char* member;
        Variant value;
        const char* read;
    } cases[] = {
        {"txtName", "Text", Variant(12.5), "String:12.5"},
        {"txtName", "width", Variant(std::int16_t(1575)), "Single:1575"},
        {"chkFlag", "Value", Variant(true), "Integer:-1"},  // True becomes -1, out of range below
        {"cmdOk", "Caption", Variant("&OK"), "String:&OK"},
        {"lblName", "Visible", Variant(std::int16_t(0)), "Boolean:False"},
        {"txtName", "TabIndex", Variant("3"), "Integer:3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + "." + c.member);
        forms::Control& ctl = f->GetControl(c.control);
        // This row is about refusal: True becomes -1, which lies outside 0 to 2 and raises 380.
        // Its expected text is never compared, hence the continue.
        if (std::string(c.member) == "Value") {
            try {
                ctl.SetMember(c.member, {}, c.value);
                FAIL() << "a check box takes 0..2 only";
            } catch (const core::Error& e) {
                EXPECT_EQ(e.Number, 380);
            }
            continue;
        }
        ctl.SetMember(c.member, {}, c.value);
        // The value comes back in the member's own type: the number 12.5 written to Text reads as
        // a String, and the string "3" written to TabIndex as an Integer.
        EXPECT_EQ(ctl.GetMember(c.member, {}).Debug(), c.read);
    }
}

TEST_F(MembersTest, UnknownMemberIs438AndReadOnlyIs383) {
    try {
        f->lblName.GetMember("Text", {});
        FAIL();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, core::err::MemberNotSupported);
    }
    EXPECT_THROW(f->GetMember("NoSuchThing", {}), core::Error);
    try {
        f->txtName.SetMember("Name", {}, Variant("other"));
        FAIL();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, 383);
    }
    try {
        // Text takes no index, so passing one raises 450 rather than being ignored.
        f->txtName.SetMember("Text", {Variant(1)}, Variant("x"));
        FAIL();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, 450);
    }
}

TEST_F(MembersTest, PathsThroughTheFormItsControlsAndFonts) {
    f->SetMember("PosLeft", {}, Variant(std::int16_t(120)));
    EXPECT_EQ(posLeft, 120);
    EXPECT_EQ(f->GetMember("PosLeft", {}).Debug(), "Single:120");
    f->SetMember("WindowState", {}, Variant(std::int16_t(2)));
    EXPECT_EQ(f->WindowState(), forms::vbMaximized);
    // Me.Font.Size, Me.Font.Weight then Bold follows Weight.
    auto font = f->GetMember("Font", {}).As<core::Object>();
    // The font is the form's own object, not a copy: changes made here appear in f->Font() below,
    // where weight 700 reads as Bold.
    font->SetMember("Size", {}, Variant(std::int16_t(8)));
    font->SetMember("Weight", {}, Variant(std::int16_t(700)));
    EXPECT_EQ(f->Font()->Describe(), "MS Sans Serif 8 Bold");
    // A control by name on the form, then its member.
    EXPECT_EQ(Walk(*f, {{"txtName", {}}, {"Font", {}}, {"Name", {}}}).Debug(), "String:MS Sans Serif");
    // Arguments in a step pick one element of a control array. In the next walk they name a
    // control in the Controls collection.
    EXPECT_EQ(Walk(*f, {{"mnuFileItem", {Variant(std::int16_t(1))}}, {"Index", {}}}).Debug(), "Integer:1");
    EXPECT_EQ(Walk(*f, {{"Controls", {Variant("cmdOk")}}, {"Default", {}}}).Debug(), "Boolean:True");
    Args a{Variant(42)};
    f->CallMember("FuncMove", a);
    EXPECT_EQ(moved, 42);
}

TEST_F(MembersTest, IndexedListMembers) {
    Args item{Variant("first")};
    f->lstItems.CallMember("AddItem", item);
    // The second argument is the position, so "second" goes in at 0 and pushes "first" to 1. The
    // ItemData set below therefore belongs to "first".
    Args second{Variant("second"), Variant(std::int16_t(0))};
    f->lstItems.CallMember("AddItem", second);
    f->lstItems.SetMember("ItemData", {Variant(1)}, Variant(1031));
    EXPECT_EQ(f->lstItems.GetMember("List", {Variant(0)}).Debug(), "String:second");
    EXPECT_EQ(f->lstItems.GetMember("ItemData", {Variant(1)}).Debug(), "Long:1031");
    // Selecting by code raises Click just as a person's choice would, and the Double 1.0 is taken
    // as row 1.
    f->lstItems.SetMember("ListIndex", {}, Variant(1.0));
    EXPECT_EQ(f->log, "Load,lstItems(1),");
}

}  // namespace
