/*
 * Checks that localisation reads resource numbers out of a control's Tag and writes the matching
 * text to its Caption. TaggedControl plays both controls and forms and records what is written to
 * it. The fixture loads the English texts before each test and unloads them afterwards, because
 * the text table is shared. The parsing of a single tag part is tested on its own at the end.
 */
#include "foundation/MDialogs.h"

#include <gtest/gtest.h>

#include "core/Error.h"
#include "core/Variant.h"
#include "foundation/MResources.h"

namespace pnalarm {
namespace {

using core::Variant;

// A control with a Tag and, optionally, a Caption; a form is the same to the localisation.
class TaggedControl : public core::Object {
public:
    TaggedControl(Variant tag, bool hasCaption = true) : m_tag(std::move(tag)), m_hasCaption(hasCaption) {}
    Variant GetMember(std::string_view name, const std::vector<Variant>& args) override {
        // An empty tag falls through to the base class, so the control answers as one that has no
        // Tag member.
        if (name == "Tag" && !m_tag.IsEmpty()) return m_tag;
        return Object::GetMember(name, args);
    }
    void SetMember(std::string_view name, const std::vector<Variant>& args, const Variant& value) override {
        // Without a caption the base class gets the write, and it has to throw: otherwise the
        // lines below would store the text and count it all the same.
        if (name != "Caption" || !m_hasCaption) Object::SetMember(name, args, value);
        caption = value.StringRef();
        ++sets;
    }
    std::string caption = "unchanged";
    int sets = 0;

private:
    Variant m_tag;
    bool m_hasCaption;
};

class LocalizeTest : public ::testing::Test {
protected:
    void SetUp() override { InitResources(1033); }
    void TearDown() override { UnloadResources(); }
};

TEST_F(LocalizeTest, TagForms) {
    // The tag is split at commas and a later C part overwrites an earlier one, so "C1,,C2" ends
    // with the text for 2. "C10.6" rounds to 11, whose text is Cancel.
    struct Case { const char* tag; std::string caption; } cases[] = {
        {"C407,A3", GetResourceText(407)},
        {"A3,C720", GetResourceText(720)},
        {"c402", GetResourceText(402)},
        {"C1,,C2", "Resource 2 not found"},
        {"C", "Resource 0 not found"},
        {"C 11", "Cancel"},
        {"C10.6", "Cancel"},  // rounded to the nearest number
        {"C12abc", "&Help"},
        {"X5", "unchanged"},
        {"", "unchanged"},
        {"a10", "unchanged"},
        {"C99999999999", "unchanged"},  // beyond 32 bits: that part is skipped
        {"C99999999999,C10", "OK"},
    };
    for (const auto& c : cases) {
        TaggedControl control{Variant(c.tag)};
        LocalizeControl(control);
        EXPECT_EQ(control.caption, c.caption) << c.tag;
    }
}

TEST_F(LocalizeTest, ControlsWithoutTagOrCaptionAreSkipped) {
    TaggedControl noTag{Variant()};
    LocalizeControl(noTag);
    EXPECT_EQ(noTag.sets, 0);
    TaggedControl noCaption{Variant("C10"), false};
    LocalizeControl(noCaption);
    EXPECT_EQ(noCaption.caption, "unchanged");
}

TEST_F(LocalizeTest, FormThenEachControlInOrder) {
    TaggedControl form{Variant("C501")};
    auto ok = std::make_shared<TaggedControl>(Variant("C10"));
    auto broken = std::make_shared<TaggedControl>(Variant("C11"), false);
    auto cancel = std::make_shared<TaggedControl>(Variant("C11"));
    // Neither the control that refuses its caption nor the null entry may stop the loop, which is
    // why a good control comes last.
    LocalizeForm(form, {ok, broken, nullptr, cancel});
    EXPECT_EQ(form.caption, GetResourceText(501));
    EXPECT_EQ(ok->caption, "OK");
    EXPECT_EQ(broken->caption, "unchanged");
    EXPECT_EQ(cancel->caption, "Cancel");
}

TEST(CaptionTextOfTagPart, ReadsTheLeadingNumber) {
    EXPECT_EQ(CaptionTextOfTagPart("C407"), 407);
    EXPECT_EQ(CaptionTextOfTagPart("c 12.5"), 12);
    // Halves go to the even neighbour: 13.5 gives 14, while 12.5 above gives 12.
    EXPECT_EQ(CaptionTextOfTagPart("C13.5"), 14);
    EXPECT_EQ(CaptionTextOfTagPart("C"), 0);
    EXPECT_EQ(CaptionTextOfTagPart("A3"), std::nullopt);
    EXPECT_EQ(CaptionTextOfTagPart(""), std::nullopt);
    // The exponent is read as part of the number, and 1e20 is beyond 32 bits. The error leaves
    // this function; LocalizeControl is the one that skips such a part and goes on.
    EXPECT_THROW(CaptionTextOfTagPart("C1e20"), core::Error);
}

}  // namespace
}  // namespace pnalarm
