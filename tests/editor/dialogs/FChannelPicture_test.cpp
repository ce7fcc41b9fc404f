/*
 * Drives the picture dialog through simulated clicks and keys and checks the picture and Cancel
 * flag it leaves behind. Each test passes Run a starting picture and a script; the script acts
 * while the dialog is open, and the returned object is checked after it has closed. File dialogs
 * and message boxes opened from within are queued inside the script, just before the action that
 * causes them.
 */
#include "dialogs/FChannelPicture.h"

#include "DialogFixture.h"
#include "forms/Keys.h"
#include "forms/UserInput.h"

namespace pnalarm::testing {
namespace {

using forms::UserInput;

class FChannelPictureTest : public DialogFixture {
protected:
    // The script is queued before Show(1), which is modal and returns only when the dialog has
    // closed. A script must therefore end by closing it. Scripts may capture the caller's locals
    // by reference, since they run before Run returns.
    std::shared_ptr<FChannelPicture> Run(const forms::PicturePtr& preset, std::function<void(FChannelPicture&)> script) {
        auto dlg = forms::New<FChannelPicture>();
        dlg->img.SetPicture(preset);
        modal.ExpectForm("FChannelPicture",
                         [script](forms::Form& f) { script(dynamic_cast<FChannelPicture&>(f)); });
        dlg->Show(1);
        return dlg;
    }
};

TEST_F(FChannelPictureTest, CaptionsAreTheSameInEveryLanguage) {
    for (long lcid : {1031L, 1033L}) {
        SetLanguage(lcid);
        std::string seen;
        Run(Cls(), [&](FChannelPicture& d) {
            seen = d.Caption() + "|" + d.cmdSearch.Caption() + "|" + d.cmdOk.Caption() + "|" + d.cmdCancel.Caption();
            UserInput::Click(d.cmdCancel);
        });
        // The German captions are expected under 1033 as well, so these texts do not follow the
        // language.
        EXPECT_EQ(seen, "Bild|Durchsuchen|Ok|Abbrechen") << lcid;
    }
}

TEST_F(FChannelPictureTest, EnterSearchesAndOkReturnsTheChosenPicture) {
    SetLanguage(1033);
    FileDialogSeen seen;
    auto dlg = Run(Cls(), [&](FChannelPicture& d) {
        ExpectFileDialog(File("Grp.bmp"), &seen);
        UserInput::PressKey(d, forms::vbKeyReturn);
        // Return starts the search instead of confirming, so the dialog must still be open
        // afterwards.
        EXPECT_TRUE(d.Visible());
        UserInput::Click(d.cmdOk);
    });
    EXPECT_FALSE(dlg->Cancel);
    // The picture was loaded from a file and is a different object from Grp(), so the images are
    // compared, not the pointers.
    EXPECT_TRUE(dlg->img.Picture()->SameImage(*Grp()));
    EXPECT_EQ(seen.title, "Open");  // no title of its own
    EXPECT_EQ(seen.filters, "Bitmaps (*.bmp;*.dib)|GIF-Picture (*.gif)|JPEG-Picture (*.jpg)|Metafiles (*.wmf;*.emf)|"
                            "Symbols (*.ico;*.cur)");
    EXPECT_EQ(seen.owner, "FChannelPicture");
}

TEST_F(FChannelPictureTest, CancelledFileDialogEmptiesThePicture) {
    auto dlg = Run(Cls(), [&](FChannelPicture& d) {
        ExpectFileDialog("");
        UserInput::Click(d.cmdSearch);
        // An emptied picture is still an object, but with handle 0. Ok then accepts it as a valid
        // result, with Cancel left false.
        EXPECT_EQ(d.img.Picture()->Handle(), 0);
        UserInput::Click(d.cmdOk);
    });
    EXPECT_FALSE(dlg->Cancel);
    EXPECT_EQ(dlg->img.Picture()->Handle(), 0);
}

TEST_F(FChannelPictureTest, FileThatIsNoPictureShowsTheErrorAndKeepsThePicture) {
    auto preset = Cls();
    auto dlg = Run(preset, [&](FChannelPicture& d) {
        ExpectFileDialog(File("Broken.bmp"));
        ExpectOkBox();
        UserInput::Click(d.cmdSearch);
        UserInput::Click(d.cmdOk);
    });
    // Comparing pointers shows that the very same picture object stayed in place after the failed
    // load.
    EXPECT_EQ(dlg->img.Picture(), preset);
    ASSERT_EQ(modal.Boxes().size(), 1u);
    const auto& box = modal.Boxes()[0];
    // Five characters cover the three-digit error number and the line break after it.
    EXPECT_EQ(box.prompt.substr(0, 5), "481\r\n");
    EXPECT_NE(box.prompt.find("Invalid picture"), std::string::npos) << box.prompt;
    EXPECT_EQ(box.title, kTitle);
    EXPECT_EQ(box.buttons, forms::vbOKOnly);
}

TEST_F(FChannelPictureTest, FailingFileDialogShowsItsErrorNumber) {
    // The guard lasts until the end of the test. No file dialog is queued, because the failure
    // comes before one could open; only the error box is expected.
    ServicesMissing missing;
    auto preset = Cls();
    auto dlg = Run(preset, [&](FChannelPicture& d) {
        ExpectOkBox();
        UserInput::Click(d.cmdSearch);
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(dlg->img.Picture(), preset);
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_EQ(modal.Boxes()[0].prompt.substr(0, 5), "429\r\n") << modal.Boxes()[0].prompt;
}

TEST_F(FChannelPictureTest, EscapeAndCloseBoxCancel) {
    const std::function<void(FChannelPicture&)> ways[] = {
        [](FChannelPicture& d) { UserInput::PressKey(d, forms::vbKeyEscape); },
        [](FChannelPicture& d) { UserInput::CloseWindow(d); },
        [](FChannelPicture& d) { UserInput::Click(d.cmdCancel); },
    };
    for (const auto& way : ways) {
        auto dlg = Run(Cls(), [&](FChannelPicture& d) {
            // A new picture is chosen first, so each way of leaving is tried with a change pending
            // and must still report Cancel.
            ExpectFileDialog(File("Grp.bmp"));
            UserInput::Click(d.cmdSearch);
            way(d);
        });
        EXPECT_TRUE(dlg->Cancel);
    }
}

}  // namespace
}  // namespace pnalarm::testing
