/*
 * Checks a character filter in two forms: as a plain function from text to kept text and removed
 * count, and bound to a text box in a shown form. In the bound case the box's Change event drives
 * the filter, which writes the kept text back, beeps, and so raises Change once more. The last
 * tests take the binding apart by moving it to another box, repeating it, and destroying filter
 * and box in either order.
 */
#include "foundation/CCheckField.h"

#include <gtest/gtest.h>

#include "forms/Form.h"
#include "forms/Runtime.h"
#include "forms/TextBox.h"
#include "forms/UserInput.h"

namespace pnalarm {
namespace {

// Starts the count at -1, so a FilterText that does not set it shows up as "|-1" in the joined
// result.
std::string Filtered(long filter, std::string_view text) {
    CCheckField f;
    f.SetFilter(filter);
    long removed = -1;
    std::string out = f.FilterText(text, removed);
    return out + "|" + std::to_string(removed);
}

TEST(CCheckField, FilterClasses) {
    const std::string probe = "Ab 1_(x)\xC3\xA4-9";  // A b blank 1 _ ( x ) ä - 9
    // The probe has eleven characters, the two-byte ä counting as one. Filter 3 drops the blank,
    // the ä and the hyphen, hence 3. In these cases adding 8 keeps the blank only together with 4,
    // as 13 and 14 show.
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

class NameDialog : public forms::Form {
public:
    // The recorder subscribes before any filter does, so it logs the raw text first and the
    // filtered text afterwards.
    NameDialog() : Form("FName"), txtName(Add<forms::TextBox>("txtName")), txtOther(Add<forms::TextBox>("txtOther")) {
        txtName.Change.Subscribe([this] { changes += "[" + txtName.Text() + "]"; });
    }
    forms::TextBox& txtName;
    forms::TextBox& txtOther;
    std::string changes;
};

class NameBoxFilter : public ::testing::Test {
protected:
    void SetUp() override {
        dlg->Show();
        filter.InitializeTextBox(dlg->txtName, 2, 3);
        // Drops whatever showing and binding raised. The beep counter is not reset but read as a
        // baseline.
        dlg->changes.clear();
        beeps = forms::BeepCount();
    }
    int Beeps() const { return forms::BeepCount() - beeps; }

    // Declared before the filter and so destroyed after it: the filter leaves while its box still
    // exists.
    std::shared_ptr<NameDialog> dlg = forms::New<NameDialog>();
    CCheckField filter;
    int beeps = 0;
};

TEST_F(NameBoxFilter, TypedTextLosesWhatTheFilterRefusesWithABeep) {
    forms::UserInput::Type(dlg->txtName, "Motor 1");
    EXPECT_EQ(dlg->txtName.Text(), "Motor1");
    EXPECT_EQ(dlg->txtName.SelStart(), 6);
    EXPECT_EQ(Beeps(), 1);
    // The blank came and went again: Change saw it, then the filtered text once.
    EXPECT_EQ(dlg->changes, "[M][Mo][Mot][Moto][Motor][Motor ][Motor][Motor1]");
}

TEST_F(NameBoxFilter, CaretStaysWhereItWasNotWhereTheBlankWasTyped) {
    dlg->txtName.SetText("abcd");
    dlg->txtName.SetSelStart(2);
    forms::UserInput::Type(dlg->txtName, " ");
    EXPECT_EQ(dlg->txtName.Text(), "abcd");
    // Typing at 2 moved the caret to 3; removing the blank leaves it there, now behind the c.
    EXPECT_EQ(dlg->txtName.SelStart(), 3);
    EXPECT_EQ(dlg->changes, "[abcd][ab cd][abcd]");
}

TEST_F(NameBoxFilter, PastedAndCodeSetTextIsFilteredLikeTypedText) {
    dlg->txtName.SetText("Ventil_(2)");
    EXPECT_EQ(dlg->txtName.Text(), "Ventil_(2)");
    EXPECT_EQ(Beeps(), 0);
    dlg->txtName.SetSelStart(10);
    dlg->txtName.SetSelText(" Z\xC3\xA4hler");  // a paste
    EXPECT_EQ(dlg->txtName.Text(), "Ventil_(2)Zhler");
    // Ten characters plus the five of Zhler give 15. Two characters fell out, but one change means
    // one beep.
    EXPECT_EQ(dlg->txtName.SelStart(), 15);
    EXPECT_EQ(Beeps(), 1);
}

TEST_F(NameBoxFilter, CheckZeroLetsEverythingPass) {
    filter.SetCheck(0);
    forms::UserInput::Type(dlg->txtName, "a b#");
    EXPECT_EQ(dlg->txtName.Text(), "a b#");
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(NameBoxFilter, BindingAnotherBoxReleasesTheFirst) {
    filter.InitializeTextBox(dlg->txtOther, 2, 3);
    forms::UserInput::Type(dlg->txtName, "a b");
    forms::UserInput::Type(dlg->txtOther, "c d");
    EXPECT_EQ(dlg->txtName.Text(), "a b");
    EXPECT_EQ(dlg->txtOther.Text(), "cd");
    // Binding the same box again does not filter twice (one beep per change).
    filter.InitializeTextBox(dlg->txtOther, 2, 3);
    const int before = Beeps();
    forms::UserInput::Type(dlg->txtOther, " ");
    EXPECT_EQ(Beeps() - before, 1);
}

TEST(CCheckFieldLifetime, FilterAndBoxMayGoInEitherOrder) {
    auto dlg = forms::New<NameDialog>();
    dlg->Show();
    {
        CCheckField filter;
        filter.InitializeTextBox(dlg->txtName, 2, 3);
    }
    // Would call into the destroyed filter if its subscription had stayed on the box.
    dlg->txtName.SetText("a b");
    EXPECT_EQ(dlg->txtName.Text(), "a b");
    CCheckField filter;
    filter.InitializeTextBox(dlg->txtName, 2, 3);
    dlg->Unload();
    dlg.reset();  // the filter outlives the dialog
}

}  // namespace
}  // namespace pnalarm
