/*
 * Drives the message-class dialog with scripted input and checks its captions, name rules,
 * preview, icon choice, keyboard paging and help topics. Filled does the caller's part by putting
 * name, old name, colours, signs and icons into the controls; Show queues the script, runs the
 * dialog modally and returns when it is closed. Inside a script the preview is read while it is on
 * screen, and afterwards Cancel and the controls hold the result. The tests share the name set
 * "Cls", which an accepted OK may change, so a test that accepts several names has to refill it.
 */
#include "dialogs/FClass.h"

#include "DialogFixture.h"
#include "alarmdata/MDblName.h"
#include "dialogs/StateIcons.h"
#include "forms/Keys.h"
#include "forms/UserInput.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"
#include "help/Help.h"

namespace pnalarm::testing {
namespace {

using forms::UserInput;

// The class "Alarm" as the driver fills it: red on white when it appears, signs "K", "KQ", "G" and
// no sign for the last state, an icon for state 1 only. The name set holds the sample classes.
class FClassTest : public DialogFixture {
protected:
    // GoogleTest builds a new fixture for each test, so a test starts from these three names even
    // if the one before renamed a class.
    FClassTest() { InitNameList({core::Variant("Alarm"), core::Variant("Warning"), core::Variant("Info")}, "Cls"); }

    std::shared_ptr<FClass> Filled(const std::string& name = "Alarm") {
        auto dlg = forms::New<FClass>();
        dlg->txtName.SetText(name);  // touching the first control loads the dialog
        // The old name is read back from the control, so both sides of the later unchanged-name
        // comparison start from the same text.
        dlg->oldClassName = dlg->txtName.Text();
        // Clear comes first so that the three modes land on indexes 0 to 2; SetItemData uses the
        // mode as the index and would otherwise mark the wrong items.
        dlg->cmbAcknowledge.Clear();
        for (int mode = 0; mode <= 2; ++mode) {
            dlg->cmbAcknowledge.AddItem(GetResourceText(103 + mode));
            dlg->cmbAcknowledge.SetItemData(mode, mode);
        }
        dlg->cmbAcknowledge.SetListIndex(1);
        dlg->chkPrint.SetValue(1);
        // The lowest byte of a colour is red: 0x0000FF is red and 0x00FFFF is yellow.
        const std::int32_t fore[] = {0x0000FF, 0x000000, 0x00FF00, 0x808080};
        const std::int32_t back[] = {0xFFFFFF, 0x00FFFF, 0x000000, 0xC0C0C0};
        const char* signs[] = {"K", "KQ", "G", ""};
        for (int n = 1; n <= 4; ++n) {
            dlg->ForeColorOf(n).SetColor(fore[n - 1]);
            dlg->BackColorOf(n).SetColor(back[n - 1]);
            dlg->SignOf(n).SetText(signs[n - 1]);
            // An empty picture means that no icon was chosen; the preview then shows the standard
            // icon of that state.
            dlg->IconOf(n).SetPicture(n == 1 ? Cls() : forms::LoadPicture());
        }
        dlg->txtComment.SetText("Faults");
        return dlg;
    }
    void Show(FClass& dlg, std::function<void(FClass&)> script) {
        // The form is announced before the modal call, which does not return until the script has
        // closed the dialog.
        modal.ExpectForm("FClass", [script](forms::Form& f) { script(dynamic_cast<FClass&>(f)); });
        dlg.Show(1);
    }
    // Answers the next box with OK and notes whether it came as the editor's box (activation paused).
    void ExpectBox(bool* editorBox = nullptr) {
        modal.ExpectBox([editorBox](const forms::MessageBoxRequest&) {
            // The pause can be seen only while the box is up, so it is read inside the handler and
            // handed out through the pointer.
            if (editorBox) *editorBox = ActivationPaused();
            return forms::vbOK;
        });
    }
    // The preview as the person sees it: per row the icon, the text and sign cells, the cells'
    // colours (fore/back in hex) and whether the time cell holds a time.
    static std::string Preview(const FClass& d) {
        std::string out = d.lvw.Describe();
        // Two 32-bit values in hex take at most 8 digits each, so with the slash and the
        // terminator 18 characters are the limit.
        char colours[32];
        for (int n = 1; n <= 4; ++n) {
            const forms::TextBox& time = d.txtTime(n);
            const forms::TextBox& text = d.txtText(n);
            const forms::TextBox& sign = d.txtState(n);
            std::snprintf(colours, sizeof colours, "%06X/%06X", static_cast<unsigned>(text.ForeColor()),
                          static_cast<unsigned>(text.BackColor()));
            // The text cell's colours stand for the whole row. If the time or sign cell differs, a
            // mark goes into the result, so that a comparison with the expected text fails.
            bool same = time.ForeColor() == text.ForeColor() && sign.ForeColor() == text.ForeColor() &&
                        time.BackColor() == text.BackColor() && sign.BackColor() == text.BackColor();
            out += "\n" + std::to_string(n) + ": " + text.Text() + " [" + sign.Text() + "] " + colours +
                   (same ? "" : " (cells differ)") + (time.Text().empty() ? " no time" : "") +
                   (time.Visible() && text.Visible() && sign.Visible() ? "" : " hidden");
        }
        return out;
    }
    // Whether the preview icon of state n is the picture p.
    static bool PreviewIconIs(const FClass& d, int n, const forms::Picture& p) {
        // The image list is keyed "state1" to "state4", the same keys that the rows show at the
        // start of the Preview text.
        return d.imlIcon.Item(core::Variant("state" + std::to_string(n))).Picture()->SameImage(p);
    }
};

TEST_F(FClassTest, LoadSetsCaptionsTooltipsAndTheHiddenPreviewCells) {
    const struct {
        long lcid;
        const char* texts;
        const char* tip;
    } cases[] = {
        {1031,
         "Meldeklasse|&Allgemein|&Darstellung|&Name|&Quittierungsart|&Einzelquittierpflichtig|Dr&ucken|&Speichern|"
         "&Kommentar|Status|Vordergrundfarbe|Hintergrundfarbe|Archivkürzel  |Symbol|gekommen|gekommen quittiert|"
         "gegangen|quittiert gegangen|Vorschau|OK|Abbrechen|&Hilfe",
         "Standardsymbol benutzen"},
        {1033,
         "Message Class|&Common|&Appearance|Name|Acknowledgement|Single Acknowledgement Required|Print|Save|Comment|"
         "State|ForeColor|BackColor|Sign|Icon|'appeared'|'appeared, ackn.'|'unackn. disappeared'|'ackn. disappeared'|"
         "Preview|OK|Cancel|&Help",
         "Use Standard Icon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lcid);
        SetLanguage(c.lcid);
        auto d = forms::New<FClass>();
        // No control is filled here, so the dialog is loaded explicitly.
        d->Load();
        std::string seen = d->Caption() + "|" + d->tabClass.TabCaption(0) + "|" + d->tabClass.TabCaption(1);
        for (const forms::Label* l : {&d->lblName, &d->lblAcknowledge}) seen += "|" + l->Caption();
        for (const forms::CheckBox* b : {&d->chkSingleQuitt, &d->chkPrint, &d->chkSave}) seen += "|" + b->Caption();
        for (const forms::Label* l : {&d->lblComment, &d->Label1, &d->lblForecolor, &d->lblBackcolor, &d->lblSign,
                                      &d->lblIcon})
            seen += "|" + l->Caption();
        for (const forms::Frame* f : {&d->fraState1, &d->fraState2, &d->fraState3, &d->fraState4})
            seen += "|" + f->Caption();
        seen += "|" + d->lblPreview.Caption();
        for (const forms::CommandButton* b : {&d->cmdOk, &d->cmdCancel, &d->cmdHelp}) seen += "|" + b->Caption();
        EXPECT_EQ(seen, c.texts);

        for (int i = 0; i <= 7; ++i) {
            SCOPED_TRACE(i);
            // Buttons 0 to 3 open the file dialog and 4 to 7 choose the standard icon, each group
            // for states 1 to 4. Index 6, for example, gives 6 % 4 + 1 = 3 and has to lie in the
            // frame of state 3.
            EXPECT_EQ(d->cmdBrowseIcon(i).Caption(), i < 4 ? "..." : "");
            EXPECT_EQ(d->cmdBrowseIcon(i).ToolTipText(), i < 4 ? "" : c.tip);
            EXPECT_EQ(d->cmdBrowseIcon(i).Container(), &d->StateFrame(i % 4 + 1));
        }
        for (const char* cells : {"txtTime", "txtText", "txtState"}) {
            // The arrays have five elements although the preview uses rows 1 to 4. The size is
            // asserted first because the loop over an empty array would pass without checking
            // anything.
            ASSERT_EQ(d->ArrayElements(cells).size(), 5u) << cells;
            for (forms::Control* cell : d->ArrayElements(cells)) EXPECT_FALSE(cell->Visible()) << cell->QualifiedName();
        }
        EXPECT_EQ(d->tabClass.Tab(), 0);
    }
}

TEST_F(FClassTest, ActivationResetsCancelAndFiltersTheName) {
    auto dlg = Filled();
    Show(*dlg, [](FClass& d) { UserInput::Click(d.cmdOk); });
    ASSERT_FALSE(dlg->Cancel);
    Show(*dlg, [](FClass& d) {
        // The OK of the first round left Cancel at false. It is true again before any input, so a
        // dialog left by another way than OK counts as cancelled.
        EXPECT_TRUE(d.Cancel);
        d.txtName.SetText("");
        // The filter drops the blank and the hyphen but keeps the underscore and the parentheses.
        UserInput::Type(d.txtName, "Pump 2-Fault_(x)");
        EXPECT_EQ(d.txtName.Text(), "Pump2Fault_(x)");
        UserInput::Click(d.cmdCancel);
    });
    EXPECT_TRUE(dlg->Cancel);
}

TEST_F(FClassTest, OkTestsTheNameAgainstTheClassNames) {
    const char* doubled = "Doppelter Name";
    // The comparison with the old name respects letter case, while the search in the set does not:
    // "ALARM" differs from "Alarm", goes on to the set and is found there. The last row shows that
    // an empty name is refused even when it is unchanged.
    const struct {
        const char* old;
        const char* typed;
        const char* refusal;  // nullptr: accepted
    } cases[] = {
        {"Alarm", "Alarm", nullptr},
        {"Alarm", "Critical", nullptr},
        {"Alarm", "ALARM", doubled},  // only the letter case changed: the set still holds "Alarm"
        {"Alarm", "warning", doubled},
        {"Alarm", "Info", doubled},
        {"warning", "warning", nullptr},  // unchanged passes even though "Warning" is in the set
        {"Alarm", "", "Namensfeld muß einen eindeutigen Bezeichner angeben"},
        {"", "", "Namensfeld muß einen eindeutigen Bezeichner angeben"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.old) + " -> " + c.typed);
        // An accepted name alters the set. After "Critical" the entry "Alarm" is gone, and the
        // next row, "ALARM", would no longer meet a duplicate.
        InitNameList({core::Variant("Alarm"), core::Variant("Warning"), core::Variant("Info")}, "Cls");
        auto dlg = Filled(c.old);
        bool editorBox = false, focusBack = false;
        // Boxes of earlier rows stay recorded, so only the difference counts.
        std::size_t boxes = modal.Boxes().size();
        Show(*dlg, [&](FClass& d) {
            d.txtName.SetText("");
            UserInput::Type(d.txtName, c.typed);
            // The click takes the focus away from the name box; finding it there after the refusal
            // then proves that the dialog put it back.
            UserInput::Click(d.tabClass);
            if (c.refusal) ExpectBox(&editorBox);
            UserInput::Click(d.cmdOk);
            if (c.refusal) {
                EXPECT_TRUE(d.Visible());
                focusBack = d.ActiveControl() == &d.txtName;
                UserInput::Click(d.cmdCancel);
            }
        });
        if (c.refusal) {
            ASSERT_EQ(modal.Boxes().size(), boxes + 1);
            EXPECT_EQ(modal.Boxes().back().prompt, c.refusal);
            EXPECT_EQ(modal.Boxes().back().title, kTitle);
            EXPECT_EQ(modal.Boxes().back().buttons, 0);
            EXPECT_TRUE(editorBox);
            EXPECT_TRUE(focusBack);
            EXPECT_TRUE(dlg->Cancel);
            // A refusal leaves the set as it was, so "Alarm" is still taken.
            EXPECT_FALSE(IsNameFree("Alarm", "Cls"));
        } else {
            EXPECT_EQ(modal.Boxes().size(), boxes);
            EXPECT_FALSE(dlg->Cancel);
            EXPECT_EQ(dlg->txtName.Text(), c.typed);
            // This also holds for the unchanged "warning", which the entry "Warning" covers
            // because letter case is ignored.
            EXPECT_FALSE(IsNameFree(c.typed, "Cls"));
        }
    }
}

TEST_F(FClassTest, AcceptedRenameReplacesTheOldNameInTheSet) {
    auto dlg = Filled();
    Show(*dlg, [](FClass& d) {
        UserInput::Type(d.txtName, "X");  // the caret stands before the preset name
        UserInput::Click(d.cmdOk);
    });
    EXPECT_FALSE(dlg->Cancel);
    EXPECT_EQ(dlg->txtName.Text(), "XAlarm");
    // OK releases the old name and enters the new one; both steps are needed, or "Alarm" could not
    // be given to another class.
    EXPECT_TRUE(IsNameFree("Alarm", "Cls"));
    EXPECT_FALSE(IsNameFree("xalarm", "Cls"));
}

TEST_F(FClassTest, CancelEscapeAndCloseBoxLeaveTheNamesAlone) {
    const std::function<void(FClass&)> ways[] = {
        [](FClass& d) { UserInput::Click(d.cmdCancel); },
        [](FClass& d) { UserInput::PressKey(d, forms::vbKeyEscape); },
        [](FClass& d) { UserInput::CloseWindow(d); },
    };
    for (const auto& way : ways) {
        auto dlg = Filled();
        Show(*dlg, [&](FClass& d) {
            // The name differs from the old one, so if one of these ways took it over, "Other"
            // would no longer be free.
            d.txtName.SetText("Other");
            way(d);
        });
        EXPECT_TRUE(dlg->Cancel);
        EXPECT_TRUE(IsNameFree("Other", "Cls"));
        EXPECT_FALSE(IsNameFree("Alarm", "Cls"));
    }
}

TEST_F(FClassTest, PreviewShowsEachStateInItsColoursSignAndIcon) {
    SetLanguage(1033);
    auto dlg = Filled();
    std::string preview;
    Show(*dlg, [&](FClass& d) {
        UserInput::Choose(d.tabClass, 1);
        preview = Preview(d);
        // Filled gave a picture to state 1 only; states 2 to 4 fall back to their standard icons.
        EXPECT_TRUE(PreviewIconIs(d, 1, *Cls()));
        for (int n = 2; n <= 4; ++n) EXPECT_TRUE(PreviewIconIs(d, n, *StandardStateIcon(n))) << n;
        // The list view serves for display only; being disabled, it takes no selection from the
        // user.
        EXPECT_FALSE(d.lvw.Enabled());
        UserInput::Click(d.cmdCancel);
    });
    // No row carries a mark for differing cells, a missing time or hidden cells, so the comparison
    // covers these three conditions as well.
    EXPECT_EQ(preview,
              "[state1]|[state2]|[state3]|[state4]\n"
              "1: This is an active Message [K] 0000FF/FFFFFF\n"
              "2: This Message is acknowledged by User [KQ] 000000/00FFFF\n"
              "3: This Message is acknowledged by PLC [G] 00FF00/000000\n"
              "4: This Message is acknowledged by User and PLC [] 808080/C0C0C0");
}

TEST_F(FClassTest, PreviewCellsLieOverTheirRowsAndColumns) {
    auto dlg = Filled();
    Show(*dlg, [&](FClass& d) {
        UserInput::Choose(d.tabClass, 1);
        for (int row = 1; row <= 4; ++row) {
            SCOPED_TRACE(row);
            const forms::TextBox* cells[] = {&d.txtTime(row), &d.txtText(row), &d.txtState(row)};
            for (int col = 1; col <= 3; ++col) {
                const forms::TextBox& cell = *cells[col - 1];
                const forms::ColumnHeader& header = d.lvw.ColumnHeaders(col);
                // The time cell starts 300 right of its column's edge, the others 60. As the width
                // grows by 15, a text cell ends 75 beyond its column, and with adjoining columns
                // the sign cell starts at 60 there, an overlap of 15. For the time cell it is 315
                // - 60 = 255.
                EXPECT_EQ(cell.Left(), d.lvw.Left() + (col == 1 ? 300 : 60) + header.Left()) << col;
                EXPECT_EQ(cell.Top(), d.lvw.Top() + d.lvw.ListItems(row).Top() + 30) << col;
                EXPECT_EQ(cell.Height(), d.lvw.ListItems(row).Height()) << col;
                EXPECT_EQ(cell.Width(), header.Width() + 15) << col;
                EXPECT_EQ(cell.Container(), d.lvw.Container());
            }
            // A later column's cell lies over the overlap of the one before.
            EXPECT_GT(d.txtText(row).ZIndex(), d.txtTime(row).ZIndex());
            EXPECT_GT(d.txtState(row).ZIndex(), d.txtText(row).ZIndex());
        }
        UserInput::Click(d.cmdCancel);
    });
}

TEST_F(FClassTest, SignsAndColoursRefreshThePreview) {
    auto dlg = Filled();
    Show(*dlg, [&](FClass& d) {
        UserInput::Choose(d.tabClass, 1);
        // The sign of state 4 starts empty, so the typed text is the whole value. The preview has
        // to follow while the focus is still in the box.
        UserInput::Type(d.txtSign4, "QG");
        EXPECT_EQ(d.txtState(4).Text(), "QG");
        // The handler sees the values the dialog opens with, changes Color as a user would and
        // returns true for a confirmed choice. The expected 0x00FFFF is the background that Filled
        // gave state 2.
        modal.ExpectCommonDialog(forms::CommonDialog::Kind::Color, [](forms::CommonDialogChoice& c) {
            EXPECT_EQ(c.Color, 0x00FFFF);  // opens on the state's colour
            c.Color = 0x123456;
            return true;
        });
        UserInput::Click(d.clrBackColor2);
        // One background belongs to the whole row, so the new colour is looked up in more than one
        // cell.
        EXPECT_EQ(d.txtTime(2).BackColor(), 0x123456);
        EXPECT_EQ(d.txtState(2).BackColor(), 0x123456);
        modal.ExpectCommonDialog(forms::CommonDialog::Kind::Color, [](forms::CommonDialogChoice& c) {
            c.Color = 0xABCDEF;
            return true;
        });
        UserInput::Click(d.clrForeColor3);
        EXPECT_EQ(d.txtText(3).ForeColor(), 0xABCDEF);
        UserInput::Click(d.cmdOk);
    });
    EXPECT_FALSE(dlg->Cancel);
    // The choices stay in the controls after closing, where the caller reads them.
    EXPECT_EQ(dlg->txtSign4.Text(), "QG");
    EXPECT_EQ(dlg->clrBackColor2.Color(), 0x123456);
    EXPECT_EQ(dlg->clrForeColor3.Color(), 0xABCDEF);
}

TEST_F(FClassTest, IconButtonsChooseAFileOrTheStandardIcon) {
    FileDialogSeen seen;
    auto dlg = Filled();
    Show(*dlg, [&](FClass& d) {
        UserInput::Choose(d.tabClass, 1);
        // The answer has to be queued before the click, because the click opens the file dialog
        // and returns only after it is closed.
        ExpectFileDialog(File("Grp.bmp"), &seen);
        UserInput::Click(d.cmdBrowseIcon(1));  // "..." of state 2
        EXPECT_TRUE(d.imgIcon2.Picture()->SameImage(*Grp()));
        EXPECT_TRUE(PreviewIconIs(d, 2, *Grp()));

        // Index 4 gives 4 % 4 + 1 = 1. The button stores no picture but removes the chosen one:
        // handle 0 means none, and the preview falls back to the standard icon.
        UserInput::Click(d.cmdBrowseIcon(4));  // standard icon of state 1
        EXPECT_EQ(d.imgIcon1.Picture()->Handle(), 0);
        EXPECT_TRUE(PreviewIconIs(d, 1, *StandardStateIcon(1)));
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(seen.title, "Symboldatei auswählen");
    EXPECT_EQ(seen.filters, "Bilddateien (*.bmp;*.ico|Bitmap-Dateien (*.bmp|Symboldateien (*.ico|Alle Dateien (*.*");
    EXPECT_EQ(seen.owner, "");
    EXPECT_FALSE(dlg->Cancel);
    EXPECT_EQ(dlg->imgIcon1.Picture()->Handle(), 0);
    EXPECT_TRUE(dlg->imgIcon2.Picture()->SameImage(*Grp()));
    EXPECT_EQ(dlg->imgIcon3.Picture()->Handle(), 0);
}

TEST_F(FClassTest, CancelledFileDialogKeepsTheIconAndStillRefreshes) {
    auto dlg = Filled();
    Show(*dlg, [&](FClass& d) {
        UserInput::Choose(d.tabClass, 1);
        // The text is a marker written straight into a preview cell; a refresh overwrites it with
        // the sign "K" of state 1.
        d.txtState(1).SetText("stale");
        ExpectFileDialog("");
        UserInput::Click(d.cmdBrowseIcon(0));
        EXPECT_TRUE(d.imgIcon1.Picture()->SameImage(*Cls()));
        EXPECT_EQ(d.txtState(1).Text(), "K");
        UserInput::Click(d.cmdCancel);
    });
}

TEST_F(FClassTest, FileThatIsNoPictureIsReportedInAPlainBoxWithoutRefresh) {
    SetLanguage(1033);
    auto dlg = Filled();
    // Starts as true, so false at the end can come only from the handler. Unlike the name refusal,
    // this box appears without activation being paused.
    bool editorBox = true;
    Show(*dlg, [&](FClass& d) {
        UserInput::Choose(d.tabClass, 1);
        // Here the marker has to survive, because a failed load skips the refresh.
        d.txtState(3).SetText("stale");
        ExpectFileDialog(File("Broken.bmp"));
        ExpectBox(&editorBox);
        UserInput::Click(d.cmdBrowseIcon(2));
        EXPECT_TRUE(d.Visible());
        EXPECT_EQ(d.imgIcon3.Picture()->Handle(), 0);
        EXPECT_EQ(d.txtState(3).Text(), "stale");
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(Boxes(), "Error on Loading graphic file|PNAlarmEditor|0\n");
    EXPECT_FALSE(editorBox);
}

TEST_F(FClassTest, CtrlTabFromTheNameBringsTheOtherPage) {
    auto dlg = Filled();
    Show(*dlg, [&](FClass& d) {
        UserInput::PressKey(d.txtName, forms::vbKeyTab, forms::vbCtrlMask);
        EXPECT_EQ(d.tabClass.Tab(), 1);
        ASSERT_TRUE(d.ActiveControl());
        EXPECT_NE(d.ActiveControl(), &d.tabClass);
        // A control on the page left behind would not be shown, so this proves that the focus
        // moved along with the page.
        EXPECT_TRUE(d.ActiveControl()->Shown()) << d.ActiveControl()->QualifiedName();
        EXPECT_EQ(d.txtText(1).Text(), "Dies ist eine aktive Meldung");  // the page change refreshed the preview
        // With the focus on the tab control, the tab control's own Ctrl+Tab turns one page only.
        UserInput::Focus(d.tabClass);
        UserInput::PressKey(d.tabClass, forms::vbKeyTab, forms::vbCtrlMask);
        // The pages are 0 and 1, so a key handled twice would go from 1 to 0 and back to 1.
        EXPECT_EQ(d.tabClass.Tab(), 0);
        EXPECT_EQ(d.ActiveControl(), &d.tabClass);
        UserInput::Click(d.cmdCancel);
    });
}

TEST_F(FClassTest, HelpButtonAndF1OpenTheTopicOfTheFocusedControl) {
    // The opened topics are kept outside the fixture, so those of earlier tests have to be removed
    // first.
    help::Help::Reset();
    auto dlg = Filled();
    Show(*dlg, [&](FClass& d) {
        UserInput::PressKey(d.txtName, forms::vbKeyF1);
        UserInput::Click(d.cmdHelp);
        // The colour controls lie on the second page, which is brought to the front before one of
        // them gets the key.
        UserInput::Choose(d.tabClass, 1);
        UserInput::PressKey(d.clrForeColor1, forms::vbKeyF1);
        UserInput::Click(d.cmdCancel);
    });
    std::vector<long> contexts;
    for (const auto& t : help::Help::Open()) contexts.push_back(t.context);
    // One context for each request, in the order of the steps: F1 in the name box, the Help
    // button, F1 on the foreground colour of state 1.
    EXPECT_EQ(contexts, (std::vector<long>{20048, 20029, 20056}));
}

}  // namespace
}  // namespace pnalarm::testing
