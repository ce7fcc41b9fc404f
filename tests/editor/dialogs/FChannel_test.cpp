/*
 * Drives the dialog that edits a free parameter's name and data type by simulated typing, clicks
 * and key presses. Open presets the fields a caller fills in, and Show queues a script with the
 * modal driver and then shows the dialog, so the script runs while it is open. Each script ends
 * with a step that closes the dialog, because the call that shows it is modal. The results,
 * Cancel, the name and the chosen type, are then read from the dialog object, which the test still
 * holds.
 */
#include "dialogs/FChannel.h"

#include "DialogFixture.h"
#include "foundation/MResources.h"
#include "forms/Keys.h"
#include "forms/UserInput.h"

namespace pnalarm::testing {
namespace {

using forms::UserInput;

// Wraps the texts as a Variant that holds an array of Variants, the form in which the dialog takes
// its two name lists.
core::Variant TextArray(std::vector<std::string> texts) {
    std::vector<core::Variant> items(texts.begin(), texts.end());
    return core::Variant(core::Array::FromList(std::move(items)));
}

// The free parameter "Pressure" (a Long) of the sample project, opened as the message grid opens
// it: the grid's column captions and data-field names are in use, the last element empty.
class FChannelTest : public DialogFixture {
protected:
    std::shared_ptr<FChannel> Open() {
        auto dlg = forms::New<FChannel>();
        dlg->txtName.SetText("Pressure");
        dlg->orgName = "Pressure";
        // The entries run in pairs of caption and data-field name: "Kommentar" is bound to
        // "Comment", while the free parameters Pressure and Factor are unbound and have an empty
        // second half.
        dlg->UsedNames = TextArray({"Name", "Name", "Kommentar", "Comment", "Pressure", "", "Factor", "", ""});
        // Note, Manual and Symbol appear in this list but not in UsedNames, so a refusal of
        // "Symbol" can come only from here.
        dlg->ChannelNames = TextArray({"Pressure", "Factor", "Note", "Manual", "Symbol"});
        for (int code = 0; code <= 4; ++code) {
            dlg->cmbDataType.AddItem(GetResourceText(1510 + code));
            // The type code is kept as item data of the row just added. The tests read the code
            // back through it, so they do not depend on the row's position or its translated text.
            dlg->cmbDataType.SetItemData(dlg->cmbDataType.NewIndex(), code);
        }
        dlg->cmbDataType.SetListIndex(0);
        return dlg;
    }
    void Show(FChannel& dlg, std::function<void(FChannel&)> script) {
        // The expectation must be queued before Show(1), which runs the script inside the call.
        // Scripts may capture the caller's locals by reference because they are finished when this
        // method returns. The cast on a reference throws if some other form turns up.
        modal.ExpectForm("FChannel", [script](forms::Form& f) { script(dynamic_cast<FChannel&>(f)); });
        dlg.Show(1);
    }
    // Types name over the preset one and presses OK once, answering the box that a refusal shows;
    // what happened, as the caller sees it.
    std::string TryName(const std::string& name, bool refused) {
        auto dlg = Open();
        std::string outcome;
        Show(*dlg, [&](FChannel& d) {
            d.txtName.SetText("");
            if (!name.empty()) UserInput::Type(d.txtName, name);
            // The box opens during the click on OK, so its answer has to be queued beforehand. An
            // accepted name must not queue one, or it would be left over as pending.
            if (refused) modal.ExpectBox(forms::vbOK);
            // Comparing the number of boxes before and after the click shows what really happened,
            // independent of the refused argument.
            std::size_t boxes = modal.Boxes().size();
            UserInput::Click(d.cmdOk);
            if (modal.Boxes().size() > boxes) {
                outcome = "refused: " + modal.Boxes().back().prompt;
                EXPECT_TRUE(d.Visible());
                EXPECT_EQ(modal.Boxes().back().title, kTitle);
                EXPECT_EQ(modal.Boxes().back().buttons, forms::vbOKOnly);
                // After a refusal the dialog is still open and has to be closed by Cancel. That is
                // why Cancel is expected to be true exactly for the refused names.
                UserInput::Click(d.cmdCancel);
            } else {
                outcome = "accepted: [" + d.txtName.Text() + "]";
                if (d.Visible()) UserInput::Click(d.cmdCancel);
            }
        });
        EXPECT_EQ(dlg->Cancel, refused) << name;
        EXPECT_EQ(modal.Pending(), 0u) << name;
        return outcome;
    }
};

TEST_F(FChannelTest, CaptionsComeFromTheTags) {
    const struct {
        long lcid;
        const char* texts;
    } cases[] = {
        {1031, "Freie Parameter|&Standard|Name|Datentyp|OK|Abbrechen|&Hilfe"},
        {1033, "Free Parameters|&Standard|Name|Data Type|OK|Cancel|&Help"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lcid);
        // The language is set before Open, which already fetches the type names from the text
        // table.
        SetLanguage(c.lcid);
        auto dlg = Open();
        std::string seen;
        Show(*dlg, [&](FChannel& d) {
            seen = d.Caption() + "|" + d.tabGroup.TabCaption(0) + "|" + d.lblName.Caption() + "|" +
                   d.lblDatatype.Caption() + "|" + d.cmdOk.Caption() + "|" + d.cmdCancel.Caption() + "|" +
                   d.cmdHelp.Caption();
            UserInput::Click(d.cmdCancel);
        });
        EXPECT_EQ(seen, c.texts);
    }
}

TEST_F(FChannelTest, UnchangedNamePassesWithoutLookingAtTheNamesInUse) {
    auto dlg = Open();
    // Return acts as OK here. "Pressure" stands in both name lists, so it passes only because it
    // equals orgName.
    Show(*dlg, [](FChannel& d) { UserInput::PressKey(d, forms::vbKeyReturn); });
    EXPECT_FALSE(dlg->Cancel);
    EXPECT_EQ(dlg->txtName.Text(), "Pressure");
}

TEST_F(FChannelTest, NamesAreTestedAgainstTheNamesInUseIgnoringCase) {
    const char* empty = "refused: Namensfeld muß einen eindeutigen Bezeichner angeben";
    const char* doubled = "refused: Doppelter Name";
    const struct {
        const char* typed;
        std::string outcome;
    } cases[] = {
        {"", empty},
        {"   ", empty},
        {"Name", doubled},                // a column's caption
        {"comment", doubled},             // a data-field name in other letter case
        {"KOMMENTAR", doubled},
        {"factor", doubled},              // another free parameter
        {"Symbol", doubled},              // another free parameter without a column in the grid
        {"@new@", doubled},               // the placeholder name of new rows
        // A name its column's settings keys cannot carry: the settings file cannot hold "=".
        {"Min=Max", "refused: Der Name darf weder \"=\" noch einen Zeilenumbruch enthalten: die Einstellungsdatei "
                    "kann ihn nicht speichern."},
        {"Druck", "accepted: [Druck]"},
        {" Pressure2", "accepted: [ Pressure2]"},  // taken as typed, blanks included
        {"PRESSURE", "accepted: [PRESSURE]"},      // its own name in other letter case
    };
    // The expected outcome also decides whether a box is queued: rfind with position 0 matches
    // only at the start, so it is true for texts that begin with "refused". Blanks alone count as
    // an empty name, but the leading blank of " Pressure2" is kept.
    for (const auto& c : cases)
        EXPECT_EQ(TryName(c.typed, c.outcome.rfind("refused", 0) == 0), c.outcome) << "typed [" << c.typed << "]";
}

TEST_F(FChannelTest, RefusalKeepsTheDialogOpenUntilANameFits) {
    SetLanguage(1033);
    auto dlg = Open();
    Show(*dlg, [&](FChannel& d) {
        d.txtName.SetText("");
        UserInput::Type(d.txtName, "Note");
        modal.ExpectBox(forms::vbOK);
        UserInput::Click(d.cmdOk);
        EXPECT_TRUE(d.Visible());
        // The refused text and the caret stay as they were, so one more letter turns "Note" into
        // "Notes", which is not in use.
        UserInput::Type(d.txtName, "s");
        UserInput::Click(d.cmdOk);
    });
    EXPECT_FALSE(dlg->Cancel);
    EXPECT_EQ(dlg->txtName.Text(), "Notes");
    EXPECT_EQ(Boxes(), "Double Name|PNAlarmEditor|0\n");
}

TEST_F(FChannelTest, DisabledTypeComesBackAsPreset) {
    auto dlg = Open();
    dlg->cmbDataType.SetListIndex(3);
    // The list is disabled after type 3 was selected; the selection must survive OK and still be
    // readable by the caller.
    dlg->cmbDataType.SetEnabled(false);
    Show(*dlg, [](FChannel& d) {
        UserInput::Type(d.txtName, "X");
        UserInput::Click(d.cmdOk);
    });
    EXPECT_FALSE(dlg->Cancel);
    EXPECT_EQ(dlg->txtName.Text(), "XPressure");  // the caret stands at the start of a preset text
    EXPECT_EQ(dlg->cmbDataType.ItemData(dlg->cmbDataType.ListIndex()), 3);
}

TEST_F(FChannelTest, ChosenTypeComesBack) {
    auto dlg = Open();
    Show(*dlg, [](FChannel& d) {
        UserInput::Choose(d.cmbDataType, "Text");
        UserInput::Click(d.cmdOk);
    });
    EXPECT_FALSE(dlg->Cancel);
    // The caller gets the choice through the item data: the row "Text" carries code 2, in place of
    // the preset 0.
    EXPECT_EQ(dlg->cmbDataType.ItemData(dlg->cmbDataType.ListIndex()), 2);
}

TEST_F(FChannelTest, CancelEscapeAndCloseBoxAllCancel) {
    const std::function<void(FChannel&)> ways[] = {
        [](FChannel& d) { UserInput::Click(d.cmdCancel); },
        [](FChannel& d) { UserInput::PressKey(d, forms::vbKeyEscape); },
        [](FChannel& d) { UserInput::CloseWindow(d); },
    };
    for (const auto& way : ways) {
        auto dlg = Open();
        Show(*dlg, [&](FChannel& d) {
            // The name is changed first, so the empty box list below shows that leaving drops the
            // edit without asking.
            UserInput::Type(d.txtName, "X");
            way(d);
        });
        EXPECT_TRUE(dlg->Cancel);
    }
    EXPECT_EQ(Boxes(), "");
}

TEST_F(FChannelTest, HelpButtonHasNoActionOfItsOwn) {
    auto dlg = Open();
    Show(*dlg, [](FChannel& d) {
        UserInput::Click(d.cmdHelp);
        EXPECT_TRUE(d.Visible());
        UserInput::Click(d.cmdCancel);
    });
    // The log holds the dialog's own entry and nothing else, so the click on Help opened neither a
    // box nor another form.
    EXPECT_EQ(modal.Log(), std::vector<std::string>{"form:FChannel"});
}

}  // namespace
}  // namespace pnalarm::testing
