/*
 * Drives the options dialog through simulated user input and checks its effect on the window, the
 * two grids and the settings store. A test passes a script to Open or OpenAndConfirm; the script
 * runs while the dialog is modal, and the checks after the call see what was written back. Scripts
 * given to Open have to end the dialog themselves, while OpenAndConfirm clicks OK after the
 * script. Window and store live as long as the test, so a second dialog in the same test starts
 * from what the first one left.
 */
#include "shell/FConfigEditor.h"

#include <vector>

#include "OptionsFixture.h"
#include "core/Text.h"
#include "forms/Keys.h"
#include "forms/UserInput.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"
#include "grid/Split.h"
#include "help/Help.h"
#include "shell/MSurfingGrid.h"

namespace pnalarm::testing {
namespace {

using forms::UserInput;

// Chooses the page of the message grid (1) or of the class grid (2).
void Page(FConfigEditor& d, int page) { UserInput::Choose(d.tabConfig, page); }

// Builds the grids before the test body runs. A test that must change the database first uses the
// plain fixture and calls Build itself.
class OptionsTest : public OptionsFixture {
protected:
    // Build contains fatal assertions; when one fails inside SetUp, googletest skips the test body
    // instead of running it on a half-built window.
    void SetUp() override { Build(); }

    // Joins both lists of one page as "existing / displayed", so a single comparison also shows an
    // entry that is in the wrong list or in both.
    static std::string Lists(const FConfigEditor& d, int page) {
        return page == 1 ? d.lstMessageColExist.Describe() + " / " + d.lstMessageColChoosed.Describe()
                         : d.lstMsgClassColExist.Describe() + " / " + d.lstMsgClassColChoosed.Describe();
    }
};

// The starting state that later traces count from: 8 message columns offered but hidden, and 11
// displayed. Captions are joined with "|" in list order, so a comparison checks order as well as
// content.
constexpr const char* kMessageExisting =
    "0-aktiv|Statusvariable|Bit Statusvariable|Quittiervariable|Bit Quittiervariable|Parameter2|Parameter1|aktiv";
constexpr const char* kMessageDisplayed =
    "Ereignisvariable|Bit Ereignisvariable|Meldetext|Meldeklasse|Priorität|Kommentar|Pressure|Factor|Note|Manual|"
    "Symbol";
constexpr const char* kClassDisplayed = "Quittierung|Einzelquittierpflichtig|Speichern|Kommentar";

TEST_F(OptionsTest, FillListsTheOfferedColumnsInDisplayOrderAndTheOptions) {
    // Fatal checks, because the expectations inside the dialog mean nothing when the grids do not
    // start in this state.
    ASSERT_EQ(Displayed(window->tdbM), kMessageDisplayed);
    ASSERT_EQ(Displayed(window->tdbK), kClassDisplayed);
    Open([](FConfigEditor& d) {
        // Columns without a sizing key (ID, Name, TextID, the other language's text) are never listed.
        EXPECT_EQ(Lists(d, 1), std::string(kMessageExisting) + " / " + kMessageDisplayed);
        EXPECT_EQ(Lists(d, 2),
                  "Drucken|Vordergrundfarbe 'gekommen'|Vordergrundfarbe 'gekommen quittiert'|"
                  "Vordergrundfarbe 'unquittiert gegangen'|Vordergrundfarbe 'quittiert gegangen'|"
                  "Hintergrundfarbe 'gekommen'|Hintergrundfarbe 'gekommen quittiert'|"
                  "Hintergrundfarbe 'unquittiert gegangen'|Hintergrundfarbe 'quittiert gegangen'|"
                  "Archiv 'gekommen'|Archiv 'gekommen quittiert'|Archiv 'gegangen'|Archiv 'quittiert gegangen'|"
                  "Symbol 'gekommen'|Symbol 'gekommen quittiert'|Symbol 'quittiert' |Symbol 'quittiert gegangen'  / "
                  "Quittierung|Einzelquittierpflichtig|Speichern|Kommentar");
        // ItemData holds a position in the split's display order, not the row in the list. Rows 0
        // to 5 carry 0 to 5, but row 6 (Pressure) carries 25, because hidden columns take up the
        // positions between.
        std::vector<std::string> orders;
        for (int i = 0; i < d.lstMessageColChoosed.ListCount(); ++i)
            orders.push_back(std::to_string(d.lstMessageColChoosed.ItemData(i)));
        EXPECT_EQ(core::Join(orders, ","), "0,1,2,3,4,5,25,26,27,28,29");
        EXPECT_EQ(d.txtEditorFont.Text(), "Arial");
        EXPECT_EQ(d.txtEditorFont.Font()->Describe(), "Arial 8.25");
        // The default settings: save on exit, request on delete, status bar shown.
        EXPECT_EQ(d.chkSaveOnExit.Value(), 1);
        EXPECT_EQ(d.chkDelQuestion.Value(), 1);
        EXPECT_EQ(d.chkShowStatusBar.Value(), 1);
        // Cancel is expected to be set as soon as the dialog opens, before any button has been
        // used.
        EXPECT_TRUE(d.Cancel);
        EXPECT_EQ(d.tabConfig.Tab(), 0);
        UserInput::Click(d.cmdCancel);
    });
}

// The first two boxes are driven through the store and the third through the status bar control
// itself, whose stored setting is left alone here. Each dialog is cancelled, so a row's result
// does not leak into the store.
TEST_F(OptionsTest, CheckBoxesFollowTheStoreAndTheStatusBar) {
    struct Case {
        core::Variant saveOnExit;  // Empty: key removed
        core::Variant requestOnDelete;
        bool statusBar;
        const char* expected;  // save, request, status bar
    };
    // The third row covers missing keys. SaveOnExit then reads as off, although the settings built
    // by the fixture start with it on, so a missing key and a freshly built store give different
    // boxes.
    const Case cases[] = {
        {core::Variant(false), core::Variant(false), false, "000"},
        {core::Variant(true), core::Variant(false), true, "101"},
        {core::Variant(), core::Variant(), true, "011"},  // defaults: no save on exit, request on delete
        {core::Variant(std::int32_t(-1)), core::Variant(std::int32_t(0)), false, "100"},  // True and False as numbers
    };
    for (const Case& c : cases) {
        // The store is shared by all rows, so the keys of the previous row have to go first, or an
        // empty Variant would test the old value. After the third row neither key exists, which is
        // why the deletion is guarded by ParamExist.
        for (const char* key : {"SaveOnExit", "RequestOnDelete"})
            if (store.ParamExist(key)) store.DeleteAValueInCInits(key);
        if (!c.saveOnExit.IsEmpty()) store.WriteAValueToCInits("SaveOnExit", c.saveOnExit);
        if (!c.requestOnDelete.IsEmpty()) store.WriteAValueToCInits("RequestOnDelete", c.requestOnDelete);
        window->sb.SetVisible(c.statusBar);
        std::string seen;
        Open([&seen](FConfigEditor& d) {
            // Appends the boxes in the order save, request, status bar, giving for example "101"
            // when only the request box is clear.
            for (const forms::CheckBox* chk : {&d.chkSaveOnExit, &d.chkDelQuestion, &d.chkShowStatusBar})
                seen += std::to_string(chk->Value());
            UserInput::Click(d.cmdCancel);
        });
        EXPECT_EQ(seen, c.expected) << c.expected;
    }
    EXPECT_EQ(Boxes(), "");
}

// Starts with all three boxes set, so one click on each clears it. The second dialog then goes the
// other way, which proves that the stored values are read back as well as written.
TEST_F(OptionsTest, OkStoresTheOptionsAndShowsOrHidesTheStatusBar) {
    OpenAndConfirm([](FConfigEditor& d) {
        UserInput::Click(d.chkSaveOnExit);
        UserInput::Click(d.chkDelQuestion);
        UserInput::Click(d.chkShowStatusBar);
    });
    EXPECT_EQ(Value("SaveOnExit") + " " + Value("RequestOnDelete") + " " + Value("sb.Visible"), "False False False");
    EXPECT_FALSE(window->sb.Visible());
    // resizes counts calls of the callback handed to the dialog by Target. The count runs on
    // through the test: 1 after the bar was hidden, 2 after it was shown again.
    EXPECT_EQ(resizes, 1);

    // A grayed box counts as set; the values are stored as Booleans.
    OpenAndConfirm([](FConfigEditor& d) {
        EXPECT_EQ(d.chkSaveOnExit.Value() + d.chkDelQuestion.Value() + d.chkShowStatusBar.Value(), 0);
        // Set directly to the third state, while the other two boxes go from 0 to 1 by a click.
        d.chkSaveOnExit.SetValue(forms::vbGrayed);
        UserInput::Click(d.chkDelQuestion);
        UserInput::Click(d.chkShowStatusBar);
    });
    EXPECT_EQ(Value("SaveOnExit") + " " + Value("RequestOnDelete") + " " + Value("sb.Visible"), "True True True");
    // Value returns text, so the stored type needs a check of its own; a grayed box must not leave
    // its number in the store.
    EXPECT_TRUE(store.ReadAValueFromCInits("SaveOnExit", {}).Type() == core::VarType::Boolean);
    EXPECT_TRUE(window->sb.Visible());
    EXPECT_EQ(resizes, 2);
}

// Follows one font from the common dialog through the preview text box to the window, both grids
// and the stored grid settings. Nothing outside the dialog is checked until OK has been clicked.
TEST_F(OptionsTest, FontChosenInTheFontDialogGoesToTheWindowAndBothGridsAndTheirSettings) {
    // A charset set on the window beforehand lets the later checks tell where the grids' charset
    // came from.
    window->Font()->SetCharset(2);
    Open([this](FConfigEditor& d) {
        // Scripted before the click, since the font dialog opens and closes within that click. The
        // first three expectations check that it starts with the current font; returning true
        // confirms the choice.
        modal.ExpectCommonDialog(forms::CommonDialog::Kind::Font, [](forms::CommonDialogChoice& c) {
            EXPECT_EQ(c.FontName, "Arial");
            EXPECT_FLOAT_EQ(c.FontSize, 8.25f);
            EXPECT_FALSE(c.FontBold);
            c.FontName = "DejaVu Sans";
            c.FontSize = 12;
            c.FontBold = true;
            c.FontItalic = true;
            return true;
        });
        UserInput::Click(d.cmdEditorFont);
        EXPECT_EQ(d.cdl.Flags(), forms::cdlCFScreenFonts);
        EXPECT_EQ(d.txtEditorFont.Text(), "DejaVu Sans");
        EXPECT_EQ(d.txtEditorFont.Font()->Describe(), "DejaVu Sans 12 Bold Italic");
        UserInput::Click(d.cmdOk);
    });
    for (forms::Control* c : std::initializer_list<forms::Control*>{window.get(), &window->tdbM, &window->tdbK}) {
        EXPECT_EQ(c->Font()->Describe(), "DejaVu Sans 12 Bold Italic") << c->Name();
        EXPECT_EQ(c->Font()->Charset(), 2) << c->Name();  // the charset comes from the window, not the dialog
    }
    // The store keeps a weight instead of a bold flag, so the bold choice shows up as 700, while
    // italic is kept as True.
    EXPECT_EQ(Value("tdbM.Font.Name") + " " + Value("tdbM.Font.Size") + " " + Value("tdbM.Font.Weight") + " " +
                  Value("tdbM.Font.Italic") + " " + Value("tdbM.Font.Charset"),
              "DejaVu Sans 12 700 True 2");
    EXPECT_EQ(Value("tdbK.Font.Name") + " " + Value("tdbK.Font.Weight"), "DejaVu Sans 700");
    // The window's own font keys are taken when the window unloads.
    EXPECT_EQ(Value("Me.Font.Name"), "Arial");
    EXPECT_EQ(Boxes(), "");
}

// The script edits the choice and then returns false, which stands for Cancel in the font dialog.
// The options dialog itself is still confirmed, so this shows that OK writes the old font back and
// not the discarded one.
TEST_F(OptionsTest, CancelledFontDialogKeepsTheFont) {
    Open([this](FConfigEditor& d) {
        modal.ExpectCommonDialog(forms::CommonDialog::Kind::Font, [](forms::CommonDialogChoice& c) {
            c.FontName = "DejaVu Sans";
            c.FontSize = 20;
            return false;
        });
        UserInput::Click(d.cmdEditorFont);
        EXPECT_EQ(d.txtEditorFont.Text(), "Arial");
        EXPECT_EQ(d.txtEditorFont.Font()->Describe(), "Arial 8.25");
        UserInput::Click(d.cmdOk);
    });
    EXPECT_EQ(window->Font()->Describe(), "Arial 8.25");
    EXPECT_EQ(window->tdbM.Font()->Describe(), "Arial 8.25");
}

// Touches the font, two check boxes and the column lists of both pages, then leaves without OK.
// The second pass reuses the same window and store, so anything the first pass had changed would
// also break its comparisons.
TEST_F(OptionsTest, CancelOrTheCloseBoxChangesNothing) {
    // A text of all leaf settings, so a change to a key that no other check names is noticed too.
    const std::string before = StoreText();
    for (bool closeBox : {false, true}) {
        Open([this, closeBox](FConfigEditor& d) {
            modal.ExpectCommonDialog(forms::CommonDialog::Kind::Font, [](forms::CommonDialogChoice& c) {
                c.FontName = "DejaVu Sans";
                return true;
            });
            UserInput::Click(d.cmdEditorFont);
            UserInput::Click(d.chkSaveOnExit);
            UserInput::Click(d.chkShowStatusBar);
            Page(d, 1);
            UserInput::Choose(d.lstMessageColChoosed, "Priorität");
            UserInput::Choose(d.tbrMessageCol, "btnDel");
            Page(d, 2);
            UserInput::Choose(d.lstMsgClassColExist, "Drucken");
            UserInput::Choose(d.tbrMsgClassCol, "btnAdd");
            if (closeBox)
                UserInput::CloseWindow(d);
            else
                UserInput::Click(d.cmdCancel);
        });
        EXPECT_EQ(StoreText(), before);
        EXPECT_EQ(Displayed(window->tdbM), kMessageDisplayed);
        EXPECT_EQ(Displayed(window->tdbK), kClassDisplayed);
        EXPECT_EQ(window->Font()->Describe(), "Arial 8.25");
        EXPECT_EQ(window->tdbM.Font()->Name(), "Arial");
        EXPECT_TRUE(window->sb.Visible());
        EXPECT_EQ(resizes, 0);
    }
    EXPECT_EQ(Boxes(), "");
}

// Traces a mixed edit of the displayed list. Priorität goes from row 4 to row 2, Kommentar and
// Symbol leave, 0-aktiv is appended, and Ereignisvariable swaps with the entry below it. From 11
// entries, two removed and one added leave 10.
TEST_F(OptionsTest, HiddenAndReorderedColumnsAreAppliedAndStored) {
    // Copied before the dialog opens, because the old order is needed later to judge where the
    // hidden columns went.
    const std::vector<int> before = window->tdbM.Splits(1).DisplayOrder();
    OpenAndConfirm([](FConfigEditor& d) {
        Page(d, 1);
        UserInput::Choose(d.lstMessageColChoosed, "Priorität");
        // The moved entry stays selected, so the second btnUp moves the same entry again without
        // choosing it anew.
        UserInput::Choose(d.tbrMessageCol, "btnUp");
        UserInput::Choose(d.tbrMessageCol, "btnUp");
        UserInput::Choose(d.lstMessageColChoosed, "Kommentar");
        UserInput::Choose(d.tbrMessageCol, "btnDel");
        UserInput::Choose(d.lstMessageColChoosed, "Symbol");
        UserInput::Choose(d.tbrMessageCol, "btnDel");
        UserInput::Choose(d.lstMessageColExist, "0-aktiv");
        UserInput::Choose(d.tbrMessageCol, "btnAdd");
        UserInput::Choose(d.lstMessageColChoosed, "Ereignisvariable");
        UserInput::Choose(d.tbrMessageCol, "btnDn");
        EXPECT_EQ(d.lstMessageColChoosed.Describe(),
                  "Bit Ereignisvariable|[Ereignisvariable]|Priorität|Meldetext|Meldeklasse|Pressure|Factor|Note|"
                  "Manual|0-aktiv");
    });
    const std::string shown =
        "Bit Ereignisvariable|Ereignisvariable|Priorität|Meldetext|Meldeklasse|Pressure|Factor|Note|Manual|0-aktiv";
    EXPECT_EQ(Displayed(window->tdbM), shown);
    // Split 0 holds the name column, which the dialog does not offer; reordering split 1 must
    // leave it alone.
    EXPECT_EQ(DisplayedInSplit0(window->tdbM), "Name");

    // The display order from position 0 is the list's; the hidden columns keep their order after it.
    grid::Split& split = window->tdbM.Splits(1);
    const std::vector<int>& after = split.DisplayOrder();
    const std::size_t visible = split.VisibleColumns().size();
    // Fatal, because the count is used next as an iterator offset into the display order.
    ASSERT_EQ(visible, 10u);
    // The old order is filtered by the present visibility. Columns hidden just now, such as
    // Kommentar, are therefore expected at their old place among the other hidden ones, not at the
    // end.
    std::vector<int> hiddenBefore, hiddenAfter(after.begin() + static_cast<long>(visible), after.end());
    for (int col : before)
        if (!split.Columns()(col).Visible()) hiddenBefore.push_back(col);
    EXPECT_EQ(hiddenAfter, hiddenBefore);

    // The stored order lists every column of split 1.
    EXPECT_EQ(Value("TDBMColOrders"), ColumnOrderString(split.Columns()));
    // The stored text begins with a comma, so splitting it yields one empty piece before the
    // column numbers, hence the extra 1.
    EXPECT_EQ(core::Split(Value("TDBMColOrders"), ",").size(), static_cast<std::size_t>(split.Columns().Count()) + 1);
    // The numbers are column indexes in display order: 13 is Bit Ereignisvariable, 12
    // Ereignisvariable, 14 Priorität, and so on up to 15 for 0-aktiv. rfind with position 0 tests
    // for a prefix; the hidden columns follow it.
    EXPECT_EQ(Value("TDBMColOrders").rfind(",13,12,14,10,3,25,26,27,28,15,", 0), 0u) << Value("TDBMColOrders");
    // Hiding a column sets both Visible and AllowSizing to False, and showing one sets both to
    // True. The keys themselves stay.
    EXPECT_EQ(Value("tdbM.Splits(1).Columns(\"Comment\").Visible") + " " +
                  Value("tdbM.Splits(1).Columns(\"Comment\").AllowSizing") + " " +
                  Value("tdbM.Splits(1).Columns(\"LowActive\").Visible") + " " +
                  Value("tdbM.Splits(1).Columns(\"LowActive\").AllowSizing") + " " +
                  Value("tdbM.Splits(1).Columns(\"Symbol\").Visible"),
              "False False True True False");
    EXPECT_EQ(Boxes(), "");

    // The dialog opens again on what is now shown.
    Open([](FConfigEditor& d) {
        EXPECT_EQ(d.lstMessageColChoosed.Describe(),
                  "Bit Ereignisvariable|Ereignisvariable|Priorität|Meldetext|Meldeklasse|Pressure|Factor|Note|"
                  "Manual|0-aktiv");
        UserInput::Click(d.cmdCancel);
    });
}

// The double click acts on the entry chosen just before it and does the work of btnAdd in one list
// and of btnDel in the other. A moved entry goes to the end of the receiving list.
TEST_F(OptionsTest, DoubleClicksMoveClassColumnsBetweenTheLists) {
    OpenAndConfirm([](FConfigEditor& d) {
        Page(d, 2);
        UserInput::Choose(d.lstMsgClassColExist, "Drucken");
        UserInput::DoubleClick(d.lstMsgClassColExist);
        UserInput::Choose(d.lstMsgClassColChoosed, "Quittierung");
        UserInput::DoubleClick(d.lstMsgClassColChoosed);
        EXPECT_EQ(d.lstMsgClassColChoosed.Describe(), "[Einzelquittierpflichtig]|Speichern|Kommentar|Drucken");
        EXPECT_EQ(d.lstMsgClassColExist.List(d.lstMsgClassColExist.ListCount() - 1), "Quittierung");
    });
    EXPECT_EQ(Displayed(window->tdbK), "Einzelquittierpflichtig|Speichern|Kommentar|Drucken");
    EXPECT_EQ(Value("TDBKColOrders"), ColumnOrderString(window->tdbK.Splits(1).Columns()));
    // Column indexes of the four displayed entries in their new order: 3 Einzelquittierpflichtig,
    // 5 Speichern, 22 Kommentar, 4 Drucken.
    EXPECT_EQ(Value("TDBKColOrders").rfind(",3,5,22,4,", 0), 0u) << Value("TDBKColOrders");
    EXPECT_EQ(Value("tdbK.Splits(1).Columns(\"Print\").Visible") + " " +
                  Value("tdbK.Splits(1).Columns(\"Acknowledge\").Visible"),
              "True False");
    EXPECT_EQ(DisplayedInSplit0(window->tdbK), "Klassenname");
}

// Runs the buttons through their edge cases in one dialog and records the displayed list after
// each press. Describe puts brackets around the selected entry, so the log shows the selection
// moving as well as the entries.
TEST_F(OptionsTest, ListButtonsAtTheEdgesAndWithoutSelection) {
    Open([](FConfigEditor& d) {
        Page(d, 2);
        auto& tbr = d.tbrMsgClassCol;
        std::vector<std::string> steps;
        // Labels each line with the button pressed, so a mismatch in the joined text points to the
        // step that went wrong.
        auto step = [&](const char* key) {
            UserInput::Choose(tbr, key);
            steps.push_back(std::string(key) + ": " + d.lstMsgClassColChoosed.Describe());
        };
        step("btnAdd");  // nothing selected in the existing list
        step("btnDel");  // nothing selected in the displayed list
        UserInput::Choose(d.lstMsgClassColChoosed, 0);
        step("btnUp");  // the first entry
        UserInput::Choose(d.lstMsgClassColChoosed, 3);
        step("btnDn");  // the last entry
        // Row 3 is removed and no row follows, so the selection falls back to row 2, Speichern.
        step("btnDel");  // the entry at the end: the one before it is selected
        UserInput::Choose(d.lstMsgClassColChoosed, 1);
        // Removing row 1, Einzelquittierpflichtig, moves Speichern up into row 1, where it is now
        // selected. The next btnDel takes it, and the selection falls back to Quittierung in row
        // 0.
        step("btnDel");  // in the middle: the next one takes its place
        step("btnDel");
        step("btnDel");  // the last one: nothing is selected
        // Pressed on an empty list: nothing happens.
        step("btnDel");
        EXPECT_EQ(core::Join(steps, "\n"),
                  "btnAdd: Quittierung|Einzelquittierpflichtig|Speichern|Kommentar\n"
                  "btnDel: Quittierung|Einzelquittierpflichtig|Speichern|Kommentar\n"
                  "btnUp: [Quittierung]|Einzelquittierpflichtig|Speichern|Kommentar\n"
                  "btnDn: Quittierung|Einzelquittierpflichtig|Speichern|[Kommentar]\n"
                  "btnDel: Quittierung|Einzelquittierpflichtig|[Speichern]\n"
                  "btnDel: Quittierung|[Speichern]\n"
                  "btnDel: [Quittierung]\n"
                  "btnDel: \n"
                  "btnDel: ");
        EXPECT_EQ(d.lstMsgClassColChoosed.ListIndex(), -1);
        // The removed entries went to the end of the existing list, in the order they came.
        const int n = d.lstMsgClassColExist.ListCount();
        EXPECT_EQ(d.lstMsgClassColExist.List(n - 4) + "|" + d.lstMsgClassColExist.List(n - 3) + "|" +
                      d.lstMsgClassColExist.List(n - 2) + "|" + d.lstMsgClassColExist.List(n - 1),
                  "Kommentar|Einzelquittierpflichtig|Speichern|Quittierung");
        UserInput::Click(d.cmdCancel);
    });
}

// Empties the displayed list and checks that the window still works with no column shown in split
// 1.
TEST_F(OptionsTest, HidingEveryMessageColumnKeepsTheNameColumn) {
    OpenAndConfirm([](FConfigEditor& d) {
        Page(d, 1);
        // The loop below relies on this selection. btnDel does nothing without one, so the list
        // would never become empty; after each removal another entry is selected until none is
        // left.
        UserInput::Choose(d.lstMessageColChoosed, 0);
        while (d.lstMessageColChoosed.ListCount() > 0) UserInput::Choose(d.tbrMessageCol, "btnDel");
    });
    EXPECT_EQ(Displayed(window->tdbM), "");
    EXPECT_EQ(DisplayedInSplit0(window->tdbM), "Name");
    grid::ColumnList& cols = window->tdbM.Splits(1).Columns();
    // Hidden columns stay in the stored order, so its length does not depend on how many are
    // shown.
    EXPECT_EQ(core::Split(Value("TDBMColOrders"), ",").size(), static_cast<std::size_t>(cols.Count()) + 1);
    EXPECT_EQ(Value("tdbM.Splits(1).Columns(\"ClassID\").Visible"), "False");
    EXPECT_EQ(Value("tdbM.Splits(1).Columns(\"Pressure\").AllowSizing"), "False");
    // Still offered: every column keeps its sizing key.
    Open([](FConfigEditor& d) {
        EXPECT_EQ(d.lstMessageColChoosed.ListCount(), 0);
        // The 8 columns hidden at the start plus the 11 just removed.
        EXPECT_EQ(d.lstMessageColExist.ListCount(), 19);
        UserInput::Click(d.cmdCancel);
    });
}

// Both language columns have the caption Meldetext, so a caption alone cannot tell them apart. The
// dialog has to leave out the column of the language not being edited, both when it fills the
// lists and when it writes back.
TEST_F(OptionsTest, OnlyTheEditedLanguagesTextColumnIsOfferedAndShown) {
    grid::ColumnList& cols = window->tdbM.Splits(1).Columns();
    OpenAndConfirm([](FConfigEditor& d) {
        Page(d, 1);
        UserInput::Choose(d.lstMessageColChoosed, "Meldetext");
        UserInput::Choose(d.tbrMessageCol, "btnDel");
    });
    EXPECT_FALSE(cols("L1031").Visible());
    EXPECT_FALSE(cols("L1033").Visible());
    OpenAndConfirm([](FConfigEditor& d) {
        Page(d, 1);
        int texts = 0;
        // Adds 1 for each match; a count of 2 would mean that the other language's column had
        // slipped in.
        for (int i = 0; i < d.lstMessageColExist.ListCount(); ++i) texts += d.lstMessageColExist.List(i) == "Meldetext";
        EXPECT_EQ(texts, 1);
        UserInput::Choose(d.lstMessageColExist, "Meldetext");
        UserInput::DoubleClick(d.lstMessageColExist);
    });
    EXPECT_TRUE(cols("L1031").Visible());
    EXPECT_FALSE(cols("L1033").Visible());
    EXPECT_EQ(Value("tdbM.Splits(1).Columns(\"L1033\").Visible"), "False");
    EXPECT_EQ(Value("tdbM.Splits(1).Columns(\"L1031\").Visible"), "True");
}

TEST_F(OptionsTest, FailedFillReportsAndShowsNoDialog) {
    const std::string before = StoreText();
    // The dialog reads the columns of split 1, so removing that split makes filling the lists
    // fail.
    window->tdbK.RemoveSplit(1);
    modal.ExpectBox(forms::vbOK);
    ShowConfigEditor(Target());  // no form expected: the scripted driver fails the test on one
    // Boxes gives prompt, title and the buttons value of each message box, one box to a line.
    EXPECT_EQ(Boxes(), "Initialisierung Konfigurationsdialog fehlgegangen|PNAlarmEditor|0\n");
    EXPECT_EQ(StoreText(), before);
}

// A failure halfway through writing back is reported but not rolled back. Font, save option and
// the status bar's visibility keep their new values, while the resize callback is never reached.
TEST_F(OptionsTest, FailedWriteBackReportsAndKeepsWhatWasApplied) {
    store.DeleteAValueInCInits("sb.Visible");  // the status bar's settings are gone
    OpenAndConfirm([this](FConfigEditor& d) {
        modal.ExpectCommonDialog(forms::CommonDialog::Kind::Font, [](forms::CommonDialogChoice& c) {
            c.FontName = "DejaVu Sans";
            return true;
        });
        UserInput::Click(d.cmdEditorFont);
        UserInput::Click(d.chkSaveOnExit);
        UserInput::Click(d.chkShowStatusBar);
        // The box appears when OK is clicked, which OpenAndConfirm does after this script, so the
        // answer has to be queued here.
        modal.ExpectBox(forms::vbOK);
    });
    EXPECT_EQ(Boxes(), "Zurückschreiben von Konfigurationsdialog fehlgegangen|PNAlarmEditor|0\n");
    EXPECT_EQ(window->Font()->Name(), "DejaVu Sans");
    EXPECT_EQ(Value("tdbM.Font.Name"), "DejaVu Sans");
    EXPECT_EQ(Value("SaveOnExit"), "False");
    EXPECT_FALSE(window->sb.Visible());
    EXPECT_EQ(resizes, 0);  // the step after the failure is not done
}

// Checks the texts in both languages, then the toolbars, the help topic and the Enter and Escape
// buttons in one more dialog.
TEST_F(OptionsTest, CaptionsToolbarsAndHelpIds) {
    for (long lcid : {1031L, 1033L}) {
        // The resources are switched before the dialog is opened, so that its captions are filled
        // in the wanted language.
        InitResources(static_cast<std::int32_t>(lcid));
        std::string seen;
        Open([&seen](FConfigEditor& d) {
            seen = d.Caption();
            for (int p = 0; p < 3; ++p) seen += "|" + d.tabConfig.TabCaption(p);
            for (const forms::CheckBox* c : {&d.chkSaveOnExit, &d.chkDelQuestion, &d.chkShowStatusBar})
                seen += "|" + c->Caption();
            for (const forms::Label* l : {&d.lblEditorFont, &d.lblMessageColExist, &d.lblMsgClassColChoosed})
                seen += "|" + l->Caption();
            for (const forms::CommandButton* b : {&d.cmdOk, &d.cmdCancel, &d.cmdHelp, &d.cmdEditorFont})
                seen += "|" + b->Caption();
            UserInput::Click(d.cmdCancel);
        });
        EXPECT_EQ(seen, lcid == 1031
                            ? "Optionen|&Allgemein|&Meldungstabelle|Melde&klassentabelle|"
                              "&Einstellungen automatisch beim Verlassen speichern|Abfrage vor &Löschen|"
                              "Status&zeile anzeigen|&Schriftart|&Vorhandene Spalten|Ange&zeigte Spalten|OK|"
                              "Abbrechen|&Hilfe|..."
                            : "Options|&Common|Message Table|Message &Class Table|"
                              "Automatically save &configuration on exit|Request on &delete|Show Status&bar|&Font|"
                              "&Existing columns|&Displayed columns|OK|Cancel|&Help|...");
    }
    Open([](FConfigEditor& d) {
        for (const forms::Toolbar* tbr : {&d.tbrMessageCol, &d.tbrMsgClassCol}) {
            std::string buttons;
            // Toolbar buttons are numbered from 1, unlike the tabs above, which start at 0.
            for (int i = 1; i <= tbr->ButtonCount(); ++i) {
                const forms::ToolbarButton& b = tbr->Buttons(core::Variant(i));
                buttons += b.Key() + ":" + b.ToolTipText() + ":" +
                           (d.iml.Item(b.Image()).Picture()->IsEmpty() ? "no picture" : "picture") + "\n";
            }
            // The loop above left the resources on 1033, yet German tooltips are expected: the
            // test fixes them as independent of the resource language.
            EXPECT_EQ(buttons,
                      "btnAdd:Variable hinzufügen:picture\nbtnDel:Variable entfernen:picture\n"
                      "btnUp:Variable nach oben:picture\nbtnDn:Variable nach unten:picture\n");
        }
        for (const forms::Control* c : std::initializer_list<const forms::Control*>{
                 &d, &d.cmdOk, &d.cmdCancel, &d.cmdHelp, &d.lstMessageColExist, &d.lstMsgClassColChoosed,
                 &d.chkSaveOnExit, &d.chkShowStatusBar, &d.txtEditorFont, &d.tbrMessageCol, &d.tbrMsgClassCol})
            EXPECT_EQ(c->HelpContextID(), 21100) << c->Name();
        EXPECT_TRUE(d.cmdOk.Default());
        EXPECT_TRUE(d.cmdCancel.Cancel());
        // Escape acts through the Cancel button and ends the modal dialog, so the script needs no
        // click.
        UserInput::PressKey(d, forms::vbKeyEscape);
    });
}

// Uses Open and not OpenAndConfirm, so the stored False can come only from the Enter key reaching
// the default button. The pause is sampled inside the script because it is over once the dialog
// has closed.
TEST_F(OptionsTest, EnterConfirmsAndTheActivationPausesWhileTheDialogIsOpen) {
    bool paused = false;
    Open([&paused](FConfigEditor& d) {
        paused = ActivationPaused();
        UserInput::Click(d.chkDelQuestion);
        UserInput::PressKey(d, forms::vbKeyReturn);
    });
    EXPECT_TRUE(paused);
    EXPECT_FALSE(ActivationPaused());
    EXPECT_EQ(Value("RequestOnDelete"), "False");
}

TEST_F(OptionsTest, CtrlTabPagesThroughAndHelpOpensTheFocusedControlsTopic) {
    // Clears the list of opened topics, so that the check at the end sees just the one opened
    // here.
    help::Help::Reset();
    Open([](FConfigEditor& d) {
        UserInput::Focus(d.chkDelQuestion);
        UserInput::PressKey(d, forms::vbKeyTab, forms::vbCtrlMask);
        EXPECT_EQ(d.tabConfig.Tab(), 1);
        ASSERT_NE(d.ActiveControl(), nullptr);
        // Paging must also move the focus to a control on the new page; otherwise it would stay on
        // a control that is no longer visible.
        EXPECT_EQ(d.ActiveControl()->ContainerPage(), 1) << d.ActiveControl()->Name();
        UserInput::PressKey(d, forms::vbKeyTab, forms::vbCtrlMask | forms::vbShiftMask);
        // Shift does not reverse the direction: the dialog goes on from page 1 to 2, not back to
        // 0.
        EXPECT_EQ(d.tabConfig.Tab(), 2);
        // With the focus on the tabs the tab control pages on its own: one page, the focus stays.
        UserInput::Choose(d.tabConfig, 0);
        UserInput::Focus(d.tabConfig);
        UserInput::PressKey(d, forms::vbKeyTab, forms::vbCtrlMask);
        // If the dialog handled the key as well as the tab control, page 0 would jump to 2.
        EXPECT_EQ(d.tabConfig.Tab(), 1);
        EXPECT_EQ(d.ActiveControl(), &d.tabConfig);
        UserInput::Click(d.cmdHelp);
        UserInput::Click(d.cmdCancel);
    });
    std::vector<long> contexts;
    for (const auto& t : help::Help::Open()) contexts.push_back(t.context);
    EXPECT_EQ(contexts, std::vector<long>{21100});
}

// Has no SetUp, so that the test can add its parameter to the database before Build reads it.
class OptionsWithFreeParameter : public OptionsFixture {};

// Columns are matched to list entries by caption, so two columns with the same caption share their
// fate. Both stay visible while at least one such entry is displayed, and both are hidden once
// none is left.
TEST_F(OptionsWithFreeParameter, AFreeParameterNamedLikeAStandardCaptionGoesWithThatColumn) {
    AddFreeParameter("Kommentar", 2);
    Build();
    grid::ColumnList& cols = window->tdbM.Splits(1).Columns();
    const int comment = cols.IndexOf(grid::ColumnKey("Comment"));
    // Free parameters are appended after the table's own columns, so the one just added is the
    // last.
    const int parameter = cols.Count() - 1;
    ASSERT_EQ(cols(parameter).Caption(), "Kommentar");
    ASSERT_TRUE(cols(comment).Visible());
    // Returns a script that removes the entry the given number of times. The count is captured by
    // value, because the script runs after this lambda has returned.
    auto removeKommentar = [](int times) {
        return [times](FConfigEditor& d) {
            Page(d, 1);
            for (int i = 0; i < times; ++i) {
                UserInput::Choose(d.lstMessageColChoosed, "Kommentar");
                UserInput::Choose(d.tbrMessageCol, "btnDel");
            }
        };
    };
    // The displayed entry "Kommentar" stands for both columns.
    OpenAndConfirm(removeKommentar(0));
    EXPECT_TRUE(cols(comment).Visible());
    EXPECT_TRUE(cols(parameter).Visible());
    // Taking one of the two entries away leaves the other: both columns stay.
    OpenAndConfirm(removeKommentar(1));
    EXPECT_TRUE(cols(comment).Visible());
    EXPECT_TRUE(cols(parameter).Visible());
    // After the previous dialog both columns are still visible, so the list again holds two
    // entries and both must be removed.
    OpenAndConfirm(removeKommentar(2));
    EXPECT_FALSE(cols(comment).Visible());
    EXPECT_FALSE(cols(parameter).Visible());
    OpenAndConfirm([](FConfigEditor& d) {
        Page(d, 1);
        UserInput::Choose(d.lstMessageColExist, "Kommentar");
        UserInput::Choose(d.tbrMessageCol, "btnAdd");
    });
    // A single added entry is enough to bring both columns back.
    EXPECT_TRUE(cols(comment).Visible());
    EXPECT_TRUE(cols(parameter).Visible());
}

}  // namespace
}  // namespace pnalarm::testing
