/*
 * Tests the colour control on a small host form, with the colour dialog replaced by a script. The
 * form records each Change, which lets the tests separate a user's choice, which is announced,
 * from a colour set by code, which is not.
 */
#include <gtest/gtest.h>

#include "core/Error.h"
#include "forms/Form.h"
#include "forms/ScriptedModal.h"
#include "forms/UserInput.h"
#include "studio/services/PNColorSelect.h"

using forms::UserInput;

namespace {

class ColorForm : public forms::Form {
public:
    ColorForm() : Form("FColors"), clrForeColor1(Add<studio::PNColorSelect>("clrForeColor1")) {
        clrForeColor1.Change.Subscribe([this] { changes.push_back(clrForeColor1.Color()); });
    }
    studio::PNColorSelect& clrForeColor1;
    std::vector<std::int32_t> changes;
};

class PNColorSelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = forms::New<ColorForm>();
        form->Show();
        // Set by code, so it must not appear in changes; the test for cancel relies on this when
        // it expects an empty list.
        form->clrForeColor1.SetColor(0x00FF00);
    }
    void TearDown() override { form->Unload(); }
    // The person picks rgb in the colour dialog (ok false: cancels it); the colour the dialog opened with.
    std::int32_t Pick(std::int32_t rgb, bool ok = true) {
        // Shared because the callback is handed to modal and writes the value from there; -1 is no
        // valid colour and so marks a dialog that did not open.
        auto shown = std::make_shared<std::int32_t>(-1);
        modal.ExpectCommonDialog(forms::CommonDialog::Kind::Color, [rgb, ok, shown](forms::CommonDialogChoice& c) {
            *shown = c.Color;
            c.Color = rgb;
            return ok;
        });
        UserInput::Click(form->clrForeColor1);
        return *shown;
    }

    forms::ScriptedModal modal{[](const std::string& failure) { ADD_FAILURE() << failure; }};
    std::shared_ptr<ColorForm> form;
};

}  // namespace

TEST_F(PNColorSelectTest, ThePersonsNewColourIsTakenAndAnnounced) {
    EXPECT_EQ(Pick(0x0000FF), 0x00FF00);  // the dialog opens on the current colour
    EXPECT_EQ(form->clrForeColor1.Color(), 0x0000FF);
    EXPECT_EQ(form->changes, (std::vector<std::int32_t>{0x0000FF}));
}

TEST_F(PNColorSelectTest, CancelOrTheSameColourChangesNothing) {
    Pick(0x123456, false);
    // 0x00FF00 is the colour from SetUp, so confirming it counts as no change.
    Pick(0x00FF00);
    EXPECT_EQ(form->clrForeColor1.Color(), 0x00FF00);
    EXPECT_TRUE(form->changes.empty());
}

TEST_F(PNColorSelectTest, SpaceOpensTheDialogToo) {
    modal.ExpectCommonDialog(forms::CommonDialog::Kind::Color, [](forms::CommonDialogChoice& c) {
        c.Color = 0xFFFFFF;
        return true;
    });
    UserInput::PressKey(form->clrForeColor1, 32);
    EXPECT_EQ(form->changes, (std::vector<std::int32_t>{0xFFFFFF}));
}

TEST_F(PNColorSelectTest, CodeSetsColorQuietlyByNameOrDirectlyAndRefusesNonColours) {
    // Access by name ignores case: Color is set and color is read.
    form->clrForeColor1.SetMember("Color", {}, core::Variant(0x102030));
    EXPECT_EQ(form->clrForeColor1.GetMember("color", {}), core::Variant(0x102030));
    EXPECT_TRUE(form->changes.empty());
    // The nearest values outside the valid range of 0 to 0xFFFFFF, one on either side.
    for (std::int32_t bad : {-1, 0x1000000}) {
        try {
            form->clrForeColor1.SetColor(bad);
            ADD_FAILURE() << bad;
        } catch (const core::Error& e) {
            EXPECT_EQ(e.Number, 380);
        }
    }
    // A refused colour leaves the previous one in place.
    EXPECT_EQ(form->clrForeColor1.Color(), 0x102030);
}
