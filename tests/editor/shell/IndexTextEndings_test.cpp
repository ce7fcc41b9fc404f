// The index-text editor the group and message dialogs open for their text: whatever is typed there
// reaches the text row only through the editor's OK and then the dialog's OK.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "DialogEndingsFixture.h"
#include "core/Convert.h"
#include "dialogs/FGroup.h"
#include "dialogs/FMessage.h"
#include "forms/CommandButton.h"
#include "forms/Keys.h"
#include "forms/TextBox.h"
#include "forms/UserInput.h"
#include "grid/DataGrid.h"
#include "grid/GridInput.h"
#include "studio/services/IndexTextForm.h"

using forms::UserInput;

namespace {

constexpr std::int16_t kF9 = 120;

// One row per dialog. The tests reach the dialog, its button and its text box through these
// pointers, so both dialogs go through identical steps. Here, row is an ID kept as text, because
// TextRow splices it into its SQL.
struct TextCase {
    const char* name;
    void (*open)(DialogEndings&);               // starts the editor and opens the dialog
    const char* form;                           // the dialog
    const char* button;                         // its button that opens the index-text editor
    forms::TextBox& (*box)(forms::Form&);       // the dialog's text box
    const char* row;                            // the text row: Name|ParamNames|L1031
};

void GroupDialog(DialogEndings& f) {
    f.OnGroup("ALAM2");
    f.Host().Click("ALAM4");
    f.Host().PressKey(kF9);
}
// The cast to a reference throws std::bad_cast when another form came up, so the test fails
// instead of reading the wrong box.
forms::TextBox& RuntimeName(forms::Form& d) { return dynamic_cast<pnalarm::FGroup&>(d).txtRuntimeName; }

void MessageDialog(DialogEndings& f) {
    f.OnGroup("ALAM2");
    grid::GridInput::ClickCell(f.Window().tdbM, 0, f.Window().tdbM.Columns().IndexOf("Comment"));
    f.Menu("mnuMeldung", 1);
}
forms::TextBox& MessageText(forms::Form& d) { return dynamic_cast<pnalarm::FMessage&>(d).txtTextID; }

const TextCase kTextCases[] = {
    {"GroupDialog", GroupDialog, "FGroup", "cmdEditText", RuntimeName, "16"},
    {"MessageDialog", MessageDialog, "FMessage", "cmdBrowseText", MessageText, "19"},
};

// googletest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class IndexTextEditor : public DialogEndings, public ::testing::WithParamInterface<TextCase> {
protected:
    // In SQL, || gives NULL as soon as one operand is NULL, so a text row without parameter names
    // would lose its name and text too. IFNULL keeps them: such a row reads Name|NULL|text.
    std::string TextRow() {
        return Q("SELECT Name || '|' || IFNULL(ParamNames, 'NULL') || '|' || L1031 FROM TidxTexts WHERE ID = " +
                 std::string(GetParam().row));
    }
    // Opens the index-text editor from the dialog; edit types into it and ends it.
    void EditText(forms::Form& dialog, std::function<void(studio::IndexTextForm&)> edit) {
        // The expectation has to stand before the click below, because the editor is opened and
        // ended inside that click. The handler holds its own copy of edit.
        modal.ExpectForm("FStudioIndexText", [edit](forms::Form& f) {
            auto& t = dynamic_cast<studio::IndexTextForm&>(f);
            // Both boxes are emptied first, so the result is exactly "Neu %1" and "Nr" whatever
            // the row held before.
            t.txtText.SetText("");
            UserInput::Type(t.txtText, "Neu %1");
            t.txtParamNames.SetText("");
            UserInput::Type(t.txtParamNames, "Nr");
            edit(t);
        });
        UserInput::Click(dialog.ControlAs<forms::CommandButton>(GetParam().button));
    }
};

}  // namespace

TEST_P(IndexTextEditor, LeftWithoutOkKeepsTheTextThroughTheDialogsOk) {
    const TextCase& c = GetParam();
    const std::function<void(studio::IndexTextForm&)> leave[] = {
        [](studio::IndexTextForm& t) { UserInput::Click(t.cmdCancel); },
        [](studio::IndexTextForm& t) { UserInput::PressKey(t, forms::vbKeyEscape); },
        [](studio::IndexTextForm& t) { UserInput::CloseWindow(t); },
    };
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        // Read anew in each round, so every way of leaving is measured against the row as it stood
        // just before it.
        const std::string before = TextRow();
        std::string shown, after;
        modal.ExpectForm(c.form, [&](forms::Form& d) {
            shown = c.box(d).Text();
            EditText(d, leave[way]);
            // Taken while the dialog is still open: the abandoned edit must not show in its box,
            // even before OK has a chance to store it.
            after = c.box(d).Text();
            UserInput::Click(d.ControlAs<forms::CommandButton>("cmdOk"));
        });
        c.open(*this);
        // Shows that both scripted forms really came up. Without it, a dialog that did not open
        // would leave shown and after empty, and the comparison below would pass for nothing.
        EXPECT_EQ(modal.Pending(), 0u);
        EXPECT_EQ(after, shown);
        EXPECT_EQ(TextRow(), before);
        EXPECT_TRUE(modal.Boxes().empty());
        Again();
    }
}

TEST_P(IndexTextEditor, ConfirmedTextGoesWithTheDialogsOkOnly) {
    const TextCase& c = GetParam();
    const std::string before = TextRow();
    std::string typed;
    // First half: the editor's OK brings the text into the dialog's box, but the dialog's Cancel
    // must keep it out of the database.
    modal.ExpectForm(c.form, [&](forms::Form& d) {
        EditText(d, [](studio::IndexTextForm& t) { UserInput::Click(t.cmdOk); });
        typed = c.box(d).Text();
        UserInput::Click(d.ControlAs<forms::CommandButton>("cmdCancel"));
    });
    c.open(*this);
    EXPECT_EQ(typed, "Neu %1");
    EXPECT_EQ(TextRow(), before);
    Again();

    modal.ExpectForm(c.form, [&](forms::Form& d) {
        EditText(d, [](studio::IndexTextForm& t) { UserInput::Click(t.cmdOk); });
        UserInput::Click(d.ControlAs<forms::CommandButton>("cmdOk"));
    });
    c.open(*this);
    EXPECT_EQ(modal.Pending(), 0u);
    // The part up to the first | is the text's own name, which the edit must leave alone. "Nr"
    // belongs in ParamNames and "Neu %1" in L1031, so a row named A would end as A|Nr|Neu %1.
    const std::string name = before.substr(0, before.find('|'));
    EXPECT_EQ(TextRow(), name + "|Nr|Neu %1");
    EXPECT_TRUE(modal.Boxes().empty());
}

// The last argument ends each test's name with the case name, as in
// Dialogs/IndexTextEditor.ConfirmedTextGoesWithTheDialogsOkOnly/GroupDialog. googletest wants
// these names unique and without blanks.
INSTANTIATE_TEST_SUITE_P(Dialogs, IndexTextEditor, ::testing::ValuesIn(kTextCases),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });
