/*
 * Checks the message-group dialog on its own: texts and limits set on loading, character filters,
 * renaming in the name set, icon loading, page change by keyboard and help topics. Filled puts
 * sample values into the controls and ends with NamesFilled; Show queues a script and runs the
 * dialog modally until the script closes it. The result is then read from Cancel, from the
 * controls and from the name set "Grp", which the constructor fills anew for each test.
 */
#include "dialogs/FGroup.h"

#include "DialogFixture.h"
#include "alarmdata/MDblName.h"
#include "forms/Keys.h"
#include "forms/UserInput.h"
#include "foundation/MWindow.h"
#include "help/Help.h"

namespace pnalarm::testing {
namespace {

using forms::UserInput;

// The group "Pumps" as the driver fills it, without a project: only the form's own behaviour.
class FGroupTest : public DialogFixture {
protected:
    // The set already holds "Pumps", the dialog's own name, because an accepted rename has to
    // release it.
    FGroupTest() { InitNameList({core::Variant("Pumps"), core::Variant("Valves")}, "Grp"); }

    std::shared_ptr<FGroup> Filled() {
        auto dlg = forms::New<FGroup>();
        dlg->txtName.SetText("Pumps");
        dlg->txtRuntimeName.SetText("Pumpen");
        dlg->imgIcon.SetPicture(Grp());
        dlg->chkEnabled.SetValue(1);
        // Comes after both names are in their controls, as its name says; keep it behind the
        // SetText calls.
        dlg->NamesFilled();
        return dlg;
    }
    void Show(FGroup& dlg, std::function<void(FGroup&)> script) {
        // Queued before the modal call, since the script is what closes the dialog and lets Show
        // return.
        modal.ExpectForm("FGroup", [script](forms::Form& f) { script(dynamic_cast<FGroup&>(f)); });
        dlg.Show(1);
    }
};

TEST_F(FGroupTest, LoadSetsCaptionsPagesAndTooltips) {
    const struct {
        long lcid;
        const char* texts;
    } cases[] = {
        {1031,
         "Meldegruppe|&Standard|&Erweitert|&Name|&Laufzeitname|&Kommentar|Sym&bol|&Deaktivierungsvariable|&Bitnummer|"
         "Stat&usvariable|&Quittierungsvariable|&Prioritätsvariable|Hilfe-I&D|Definition &aktiv|OK|Abbrechen|&Hilfe|"
         "Symbol löschen|Symboldatei laden"},
        {1033,
         "Message Group|&Standard|&Extended|&Name|&Runtime Name|&Comment|&Icon|&Disable variable|&Bit number|"
         "State &variable|&Acknowledge variable|&Priority variable|Help I&D|Definition &active|OK|Cancel|&Help|"
         "Delete Icon|Load Icon File"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lcid);
        SetLanguage(c.lcid);
        auto d = forms::New<FGroup>();
        d->Load();
        std::string seen = d->Caption() + "|" + d->tabGroup.TabCaption(0) + "|" + d->tabGroup.TabCaption(1);
        for (const forms::Label* l : {&d->lblName, &d->lblRuntimeName, &d->lblComment, &d->lblIcon, &d->lblVarDisabled,
                                      &d->lblVarEnabledBitNo, &d->lblVarState, &d->lblVarAck, &d->lblVarPriority,
                                      &d->lblHelpID})
            seen += "|" + l->Caption();
        seen += "|" + d->chkEnabled.Caption();
        for (const forms::CommandButton* b : {&d->cmdOk, &d->cmdCancel, &d->cmdHelp}) seen += "|" + b->Caption();
        seen += "|" + d->cmdDeleteIcon.ToolTipText() + "|" + d->cmdBrowseIcon.ToolTipText();
        EXPECT_EQ(seen, c.texts);
        EXPECT_EQ(d->txtName.MaxLength(), 255);
        EXPECT_EQ(d->txtVarAckBitNo.MaxLength(), 2);
        // A MaxLength of 0 sets no limit, so the help ID takes text of any length, while this bit
        // number ends at two characters.
        EXPECT_EQ(d->txtHelpID.MaxLength(), 0);
    }
}

TEST_F(FGroupTest, NameAndBitNumbersTakeOnlyTheirCharacters) {
    auto dlg = Filled();
    Show(*dlg, [](FGroup& d) {
        d.txtName.SetText("");
        // The blank, the hyphen and the "Ö" are dropped; plain letters, digits and the underscore
        // stay.
        UserInput::Type(d.txtName, "Pump 2-Ö_x9");
        EXPECT_EQ(d.txtName.Text(), "Pump2_x9");
        // The bit numbers and the help ID are on the second page, so it is brought to the front
        // before typing.
        UserInput::Choose(d.tabGroup, 1);
        UserInput::Type(d.txtVarStatusBitNo, "a1-2");
        EXPECT_EQ(d.txtVarStatusBitNo.Text(), "12");
        UserInput::Type(d.txtHelpID, "12abc");  // the help id has no filter
        EXPECT_EQ(d.txtHelpID.Text(), "12abc");
        UserInput::Click(d.cmdCancel);
    });
    EXPECT_TRUE(dlg->Cancel);
}

TEST_F(FGroupTest, CancelEscapeAndCloseBoxLeaveTheNamesAlone) {
    const std::function<void(FGroup&)> ways[] = {
        [](FGroup& d) { UserInput::Click(d.cmdCancel); },
        [](FGroup& d) { UserInput::PressKey(d, forms::vbKeyEscape); },
        [](FGroup& d) { UserInput::CloseWindow(d); },
    };
    for (const auto& way : ways) {
        auto dlg = Filled();
        Show(*dlg, [&](FGroup& d) {
            UserInput::Type(d.txtName, "Other");
            way(d);
        });
        // Whichever way is taken, the caller sees a cancelled dialog and "Pumps" keeps its entry.
        EXPECT_TRUE(dlg->Cancel);
        EXPECT_TRUE(IsNameFree("Other", "Grp"));
        EXPECT_FALSE(IsNameFree("Pumps", "Grp"));
    }
}

TEST_F(FGroupTest, EnterAcceptsAndRenamesInTheSet) {
    auto dlg = Filled();
    Show(*dlg, [](FGroup& d) {
        // As the default button, OK answers the Return key pressed in the name box.
        EXPECT_TRUE(d.cmdOk.Default());
        UserInput::Type(d.txtName, "Drives");
        UserInput::PressKey(d.txtName, forms::vbKeyReturn);
    });
    EXPECT_FALSE(dlg->Cancel);
    EXPECT_TRUE(IsNameFree("Pumps", "Grp"));
    // This passes only if the typed text replaced the preset name as a whole; the capitals show
    // that the set ignores letter case.
    EXPECT_FALSE(IsNameFree("DRIVES", "Grp"));
}

TEST_F(FGroupTest, IconCanBeLoadedDeletedAndABrokenFileIsReportedPlainly) {
    SetLanguage(1033);
    FileDialogSeen seen;
    // Starts as true, so that false at the end proves that the handler ran and found activation
    // not paused.
    bool editorBox = true;
    auto dlg = Filled();
    Show(*dlg, [&](FGroup& d) {
        // The preset icon is removed first, so the picture found after loading can come only from
        // the file.
        UserInput::Click(d.cmdDeleteIcon);
        EXPECT_TRUE(d.imgIcon.Picture()->IsEmpty());
        ExpectFileDialog(File("Cls.bmp"), &seen);
        UserInput::Click(d.cmdBrowseIcon);
        EXPECT_TRUE(d.imgIcon.Picture()->SameImage(*Cls()));
        ExpectFileDialog(File("Broken.bmp"));
        modal.ExpectBox([&](const forms::MessageBoxRequest&) {
            editorBox = ActivationPaused();
            return forms::vbOK;
        });
        UserInput::Click(d.cmdBrowseIcon);
        // The failed load leaves the picture loaded before it in place, and OK then hands that one
        // to the caller.
        EXPECT_TRUE(d.imgIcon.Picture()->SameImage(*Cls()));
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(seen.title, "Select Icon File");
    EXPECT_EQ(seen.filters, "Picture Files (*.bmp;*.ico|Bitmap Files (*.bmp|Icon Files (*.ico|All Files (*.*");
    EXPECT_EQ(Boxes(), "Error on Loading graphic file.|PNAlarmEditor|0\n");
    EXPECT_FALSE(editorBox);
    EXPECT_TRUE(dlg->imgIcon.Picture()->SameImage(*Cls()));
}

TEST_F(FGroupTest, CtrlTabFromTheFirstPageMovesIntoTheSecond) {
    auto dlg = Filled();
    Show(*dlg, [](FGroup& d) {
        UserInput::PressKey(d.txtComment, forms::vbKeyTab, forms::vbCtrlMask);
        EXPECT_EQ(d.tabGroup.Tab(), 1);
        ASSERT_TRUE(d.ActiveControl());
        EXPECT_NE(d.ActiveControl(), &d.tabGroup);
        // The focus has to land on a control that is really shown, not on one of the page just
        // left.
        EXPECT_TRUE(d.ActiveControl()->Shown()) << d.ActiveControl()->QualifiedName();
        UserInput::Focus(d.tabGroup);
        UserInput::PressKey(d.tabGroup, forms::vbKeyTab, forms::vbCtrlMask);
        // From page 1 a single turn leads to 0; if the form and the tab control both handled the
        // key, page 1 would be back in front.
        EXPECT_EQ(d.tabGroup.Tab(), 0);
        EXPECT_EQ(d.ActiveControl(), &d.tabGroup);
        UserInput::Click(d.cmdCancel);
    });
}

TEST_F(FGroupTest, HelpButtonAndF1OpenTheTopicOfTheFocusedControl) {
    // Topics opened by earlier tests would otherwise stand in front of the expected ones.
    help::Help::Reset();
    auto dlg = Filled();
    Show(*dlg, [](FGroup& d) {
        UserInput::PressKey(d.txtName, forms::vbKeyF1);
        UserInput::PressKey(d.txtRuntimeName, forms::vbKeyF1);
        UserInput::Click(d.cmdHelp);
        UserInput::Choose(d.tabGroup, 1);
        UserInput::PressKey(d.txtVarPriority, forms::vbKeyF1);
        UserInput::PressKey(d.txtVarAckBitNo, forms::vbKeyF1);
        UserInput::PressKey(d.txtHelpID, forms::vbKeyF1);
        UserInput::Click(d.cmdCancel);
    });
    std::vector<long> contexts;
    for (const auto& t : help::Help::Open()) contexts.push_back(t.context);
    // One context for each request in the order of the script; the third belongs to the Help
    // button, the others to F1 in the focused box.
    EXPECT_EQ(contexts, (std::vector<long>{20048, 20045, 20025, 20050, 20035, 20041}));
}

}  // namespace
}  // namespace pnalarm::testing
