/*
 * Runs the icon chooser under a scripted user and checks what the caller finds in imgIcon and
 * Cancel once it has closed. Run sets the starting picture, queues the script with modal and shows
 * the dialog; the script acts during Show(1), so file dialogs and message boxes have to be
 * expected before the click that raises them. The second fixture feeds the chooser from an Icon2
 * database field and writes the picture back when Cancel is false.
 */
#include "dialogs/FIcon.h"

#include "DialogFixture.h"
#include "alarmdata/MDBPictures.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "studio/project/ProjectDatabase.h"
#include "forms/Keys.h"
#include "forms/UserInput.h"
#include "help/Help.h"

namespace pnalarm::testing {
namespace {

using forms::UserInput;

class FIconTest : public DialogFixture {
protected:
    // Opens the chooser on preset, runs script in it and returns the dialog after it closed.
    std::shared_ptr<FIcon> Run(const forms::PicturePtr& preset, std::function<void(FIcon&)> script) {
        auto dlg = forms::New<FIcon>();
        dlg->imgIcon.SetPicture(preset);
        // The script must be queued before Show(1), which returns after the dialog has closed. It
        // is captured by value so that the queued handler owns it, and the reference cast throws
        // std::bad_cast if another form turns up.
        modal.ExpectForm("FIcon", [script](forms::Form& f) { script(dynamic_cast<FIcon&>(f)); });
        dlg->Show(1);
        return dlg;
    }
};

TEST_F(FIconTest, CaptionsFollowTheStudioLanguage) {
    const struct {
        long lcid;
        const char* texts;
    } cases[] = {
        {1031, "Icon|Durchsuchen|OK|Abbrechen"},
        {1033, "Icon|Search|OK|Cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lcid);
        SetLanguage(c.lcid);
        std::string seen;
        Run(Cls(), [&](FIcon& d) {
            seen = d.Caption() + "|" + d.cmdSearch.Caption() + "|" + d.cmdOk.Caption() + "|" + d.cmdCancel.Caption();
            UserInput::Click(d.cmdCancel);
        });
        EXPECT_EQ(seen, c.texts);
    }
}

TEST_F(FIconTest, OkWithoutChoiceKeepsThePresetIcon) {
    auto preset = Cls();
    auto dlg = Run(preset, [](FIcon& d) { UserInput::Click(d.cmdOk); });
    EXPECT_FALSE(dlg->Cancel);
    // Compares the pointers, not the images: OK without a choice has to hand back the very object
    // that was passed in.
    EXPECT_EQ(dlg->imgIcon.Picture(), preset);
}

TEST_F(FIconTest, EmptyIconStaysEmptyOnOk) {
    auto dlg = Run(forms::LoadPicture(), [](FIcon& d) { UserInput::Click(d.cmdOk); });
    EXPECT_FALSE(dlg->Cancel);
    EXPECT_EQ(dlg->imgIcon.Picture()->Handle(), 0);
}

TEST_F(FIconTest, ChosenFileReplacesTheIcon) {
    FileDialogSeen seen;
    auto dlg = Run(Cls(), [&](FIcon& d) {
        ExpectFileDialog(File("Grp.bmp"), &seen);
        UserInput::Click(d.cmdSearch);
        UserInput::Click(d.cmdOk);
    });
    EXPECT_FALSE(dlg->Cancel);
    EXPECT_TRUE(dlg->imgIcon.Picture()->SameImage(*Grp()));
    EXPECT_EQ(seen.title, "Symboldatei auswählen");
    EXPECT_EQ(seen.filters, "Bilddateien (*.bmp;*.ico|Bitmap-Dateien (*.bmp|Symboldateien (*.ico|Alle Dateien (*.*");
    EXPECT_EQ(seen.owner, "");
    EXPECT_EQ(Boxes(), "");
}

TEST_F(FIconTest, CancelAfterChoosingReportsCancel) {
    auto dlg = Run(Cls(), [&](FIcon& d) {
        ExpectFileDialog(File("Grp.bmp"));
        UserInput::Click(d.cmdSearch);
        // Escape on the form takes the place of a click on cmdCancel; the picture chosen before it
        // does not turn the result into an OK.
        UserInput::PressKey(d, forms::vbKeyEscape);
    });
    EXPECT_TRUE(dlg->Cancel);
}

TEST_F(FIconTest, CancelledFileDialogChangesNothing) {
    auto preset = Cls();
    auto dlg = Run(preset, [&](FIcon& d) {
        // An empty path plays the user cancelling the file dialog.
        ExpectFileDialog("");
        UserInput::Click(d.cmdSearch);
        UserInput::Click(d.cmdOk);
    });
    EXPECT_FALSE(dlg->Cancel);
    EXPECT_EQ(dlg->imgIcon.Picture(), preset);
}

TEST_F(FIconTest, FileThatIsNoPictureIsReportedAndTheIconKept) {
    for (long lcid : {1031L, 1033L}) {
        SetLanguage(lcid);
        auto preset = Cls();
        bool stillOpen = false;
        auto dlg = Run(preset, [&](FIcon& d) {
            // One click uses up both expectations: first the file dialog returns the unreadable
            // file, then the message box reports it.
            ExpectFileDialog(File("Broken.bmp"));
            ExpectOkBox();
            UserInput::Click(d.cmdSearch);
            stillOpen = d.Visible();
            UserInput::Click(d.cmdOk);
        });
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(dlg->imgIcon.Picture(), preset);
    }
    // Boxes() gathers the messages of both rounds, so the German line from 1031 comes before the
    // English one from 1033.
    EXPECT_EQ(Boxes(),
              "Es ist ein Fehler beim Laden der Grafik aufgetreten.|PNAlarmEditor|0\n"
              "Error on Loading graphic file.|PNAlarmEditor|0\n");
}

TEST_F(FIconTest, FailingFileDialogIsReportedTheSameWay) {
    ServicesMissing missing;
    auto preset = Cls();
    auto dlg = Run(preset, [&](FIcon& d) {
        // No file dialog is expected here, just the box: the failure comes before a file could be
        // picked, yet the user sees the load message.
        ExpectOkBox();
        UserInput::Click(d.cmdSearch);
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(dlg->imgIcon.Picture(), preset);
    EXPECT_EQ(Boxes(), "Es ist ein Fehler beim Laden der Grafik aufgetreten.|PNAlarmEditor|0\n");
}

TEST_F(FIconTest, CloseBoxCountsAsCancel) {
    auto dlg = Run(Cls(), [](FIcon& d) {
        UserInput::Click(d.cmdOk);
        // Establishes that OK cleared the flag, so the true value seen on the second showing must
        // have been set anew.
        EXPECT_FALSE(d.Cancel);
    });
    // Shown again: activation sets Cancel before anything else.
    modal.ExpectForm("FIcon", [](forms::Form& f) {
        EXPECT_TRUE(dynamic_cast<FIcon&>(f).Cancel);
        UserInput::CloseWindow(f);
    });
    dlg->Show(1);
    EXPECT_TRUE(dlg->Cancel);
}

TEST_F(FIconTest, F1OpensTheIconTopicAnywhere) {
    // Empties the log of opened topics so that the count of 2 below comes from the two key presses
    // of this test.
    help::Help::Reset();
    Run(Cls(), [](FIcon& d) {
        UserInput::PressKey(d.cmdSearch, forms::vbKeyF1);
        UserInput::PressKey(d.cmdOk, forms::vbKeyF1);
        UserInput::Click(d.cmdCancel);
    });
    ASSERT_EQ(help::Help::Open().size(), 2u);
    EXPECT_EQ(help::Help::Open()[0].context, 20055);
    EXPECT_EQ(help::Help::Open()[1].context, 20055);
}

// The class grid's way with the chooser: the icon comes from the class row and goes back into it.
class FIconOnClassRow : public FIconTest {
protected:
    FIconOnClassRow() {
        studio::CreateProjectDatabase(File("Project.pns"));
        studio::OpenProjectDatabase(m_cnn, File("Project.pns"));
    }
    ~FIconOnClassRow() override { m_cnn.Close(); }
    // Opens class 1's Icon2 in the chooser, runs script and stores the picture back after OK.
    void EditIcon(std::function<void(FIcon&)> script) {
        data::Recordset rs;
        // Keyset cursor and optimistic lock make the row updatable; it stays open while the dialog
        // runs, so the picture goes back into the row it came from.
        rs.Open("SELECT * FROM TalaMessageClasses WHERE ID = 1", m_cnn, data::adOpenKeyset, data::adLockOptimistic);
        auto dlg = Run(LoadPictureFromField(rs.Fields("Icon2")), std::move(script));
        if (!dlg->Cancel) {
            auto field = rs.Fields("Icon2");
            SavePictureToField(field, dlg->imgIcon.Picture());
            rs.Update();
        }
        rs.Close();
    }
    // Reads through a recordset of its own, so it returns what reached the database and not a
    // value pending in EditIcon's recordset.
    core::Variant Stored() {
        data::Recordset rs;
        rs.Open("SELECT Icon2 FROM TalaMessageClasses WHERE ID = 1", m_cnn);
        core::Variant v = rs.Fields("Icon2").Value();
        rs.Close();
        return v;
    }
    data::Connection m_cnn;
};

TEST_F(FIconOnClassRow, ClassWithoutIconStaysWithoutOnOk) {
    ASSERT_TRUE(Stored().IsNull());
    EditIcon([](FIcon& d) {
        EXPECT_EQ(d.imgIcon.Picture()->Handle(), 0);
        UserInput::Click(d.cmdOk);
    });
    EXPECT_TRUE(Stored().IsNull());
}

TEST_F(FIconOnClassRow, ChosenIconIsStoredAndOpensAgain) {
    EditIcon([&](FIcon& d) {
        ExpectFileDialog(File("Grp.bmp"));
        UserInput::Click(d.cmdSearch);
        UserInput::Click(d.cmdOk);
    });
    core::Variant blob = Stored();
    ASSERT_EQ(blob.Type(), core::VarType::Bytes);
    // The stored value is 8 bytes longer than the picture data: 100 bytes of image would give a
    // field of 108.
    EXPECT_EQ(blob.BytesRef().size(), Grp()->Data().size() + 8);

    // Cancel after another choice leaves the stored icon as it was; OK without a choice stores it again.
    EditIcon([&](FIcon& d) {
        EXPECT_TRUE(d.imgIcon.Picture()->SameImage(*Grp()));
        ExpectFileDialog(File("Cls.bmp"));
        UserInput::Click(d.cmdSearch);
        UserInput::Click(d.cmdCancel);
    });
    EXPECT_EQ(Stored(), blob);
    EditIcon([](FIcon& d) { UserInput::Click(d.cmdOk); });
    EXPECT_EQ(Stored(), blob);
}

}  // namespace
}  // namespace pnalarm::testing
