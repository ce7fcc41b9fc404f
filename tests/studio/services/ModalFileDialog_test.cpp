/*
 * Runs the file open dialog with scripted users over a small real folder tree. Run queues the
 * script and any message boxes, opens the dialog and returns its answer: the full path of the
 * chosen file, or an empty string after a cancel. The scripts act through the form's controls, so
 * list, filter, keys and buttons are exercised together.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "core/Error.h"
#include "forms/ScriptedModal.h"
#include "forms/UserInput.h"
#include "studio/services/FileOpenForm.h"
#include "studio/services/ModalFileDialog.h"

using forms::UserInput;
using studio::FileOpenForm;

namespace {

const char* kIcons = "Icons (*.ico)|*.ico|All files (*.*)|*.*";

class ModalFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Written out of order and with one extension in capitals, so that sorting and filtering
        // without regard to case show in the list.
        for (const char* f : {"b.ICO", "a.ico", "c.bmp"}) dir.Write(f, "x");
        std::filesystem::create_directory(dir.File("sub"));
        dir.Write("sub/d.ico", "x");
        // The dialog answers resolved paths, so the expected folder must be resolved too in case
        // the temporary path contains a symbolic link.
        folder = std::filesystem::canonical(dir.Path()).string();
    }
    // Runs the dialog with script acting on the window; the path it answers.
    // boxes: message boxes the window shows, answered OK.
    std::string Run(const std::string& initial, long flags, std::function<void(FileOpenForm&)> script, int boxes = 0,
                    const char* filter = kIcons) {
        modal.ExpectForm("FStudioFileOpen", [script](forms::Form& f) { script(dynamic_cast<FileOpenForm&>(f)); });
        // Expectations are queued in the order in which the windows appear: the form, then its
        // message boxes.
        for (int i = 0; i < boxes; ++i) modal.ExpectBox(forms::vbOK);
        return dialog.ShowOpenDialog(1, "Choose an icon", initial, filter, flags, 0);
    }

    TempDir dir;
    std::string folder;
    forms::ScriptedModal modal{[](const std::string& failure) { ADD_FAILURE() << failure; }};
    studio::ModalFileDialog dialog;
};

}  // namespace

TEST_F(ModalFileDialogTest, AFileChosenFromTheListComesBackWithItsFullPath) {
    std::string path = Run(dir.Path() + "/", 4100, [&](FileOpenForm& f) {
        EXPECT_EQ(f.Caption(), "Choose an icon");
        EXPECT_EQ(f.lblFolder.Caption(), folder);
        EXPECT_EQ(f.ListText(), "[..]|[sub]|a.ico|b.ICO");  // folders first, then the icons only
        UserInput::Choose(f.lstFiles, "b.ICO");
        EXPECT_EQ(f.txtFileName.Text(), "b.ICO");
        UserInput::Click(f.cmdOpen);
    });
    EXPECT_EQ(path, folder + "/b.ICO");
}

TEST_F(ModalFileDialogTest, FoldersOpenAndTheFilterChangesTheList) {
    std::string path = Run(dir.Path(), 0, [&](FileOpenForm& f) {
        UserInput::Choose(f.cmbFilter, "All files (*.*)");
        EXPECT_EQ(f.ListText(), "[..]|[sub]|a.ico|b.ICO|c.bmp");
        UserInput::Choose(f.lstFiles, "[sub]");
        // A double click on a folder opens it and leaves the dialog running; on a file it ends the
        // dialog with that path.
        UserInput::DoubleClick(f.lstFiles);
        EXPECT_EQ(f.Folder(), folder + "/sub");
        EXPECT_EQ(f.ListText(), "[..]|d.ico");
        UserInput::Choose(f.lstFiles, "d.ico");
        UserInput::DoubleClick(f.lstFiles);  // takes the file
    });
    EXPECT_EQ(path, folder + "/sub/d.ico");
}

TEST_F(ModalFileDialogTest, AMissingFileIsRefusedWhenItMustExist) {
    // With flags 4100 the typed name must exist; with flags 0 the next test gets a new name
    // accepted.
    std::string path = Run(
        dir.Path() + "/", 4100,
        [&](FileOpenForm& f) {
            UserInput::Type(f.txtFileName, "missing.ico");
            UserInput::Click(f.cmdOpen);
            EXPECT_TRUE(f.Visible());  // still open after the message
            UserInput::PressKey(f, 27);  // Esc: Cancel
        },
        1);
    EXPECT_EQ(path, "");
    ASSERT_EQ(modal.Boxes().size(), 1u);
    EXPECT_NE(modal.Boxes()[0].prompt.find("missing.ico"), std::string::npos);
}

TEST_F(ModalFileDialogTest, WithoutFlagsATypedNewNameIsTakenAndAnInitialFileIsPreset) {
    std::string path = Run(dir.File("c.bmp"), 0, [&](FileOpenForm& f) {
        EXPECT_EQ(f.txtFileName.Text(), "c.bmp");
        // The new name replaces the preset one but is still joined to the initial file's folder,
        // giving new.ico beside c.bmp.
        f.txtFileName.SetText("new.ico");
        UserInput::PressKey(f, 13);  // Enter: Open
    });
    EXPECT_EQ(path, folder + "/new.ico");
}

TEST_F(ModalFileDialogTest, TheOwnerWindowOwnsTheDialog) {
    auto owner = forms::New<forms::Form>("FPictureChooser");
    owner->Show();
    forms::Form* seen = nullptr;
    // Run passes 0 as the owner, so this test calls the dialog itself with a real window handle.
    modal.ExpectForm("FStudioFileOpen", [&](forms::Form& f) {
        seen = f.Owner();
        UserInput::Click(dynamic_cast<FileOpenForm&>(f).cmdCancel);
    });
    EXPECT_EQ(dialog.ShowOpenDialog(1, "", "", "Pictures|*.bmp", 0, owner->hWnd()), "");
    EXPECT_EQ(seen, owner.get());
    owner->Unload();
}

TEST_F(ModalFileDialogTest, AWrongModeOrFilterIsAnErrorAndShowsNothing) {
    EXPECT_THROW(dialog.ShowOpenDialog(2, "", "", kIcons, 0, 0), core::Error);
    EXPECT_THROW(dialog.ShowOpenDialog(1, "", "", "Icons", 0, 0), core::Error);
    // Mode and filter are checked before any window opens, so the log stays empty.
    EXPECT_TRUE(modal.Log().empty());
}
