// The editing keys of a line entry, pressed on the real widgets: a text box and a grid cell being
// edited behave the same, as entries do in any Qt program, and key filters keep working.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include "QtDemoForm.h"
#include "QtFixture.h"
#include "QtGridForm.h"
#include "forms/Clipboard.h"
#include "forms/Runtime.h"
#include "qt/QtConvert.h"

namespace {

// One key press with its modifiers; a case that names only the key, such as {Qt::Key_X}, gets
// none.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};

constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;

// One row of the table that both the text box and the grid cell are run through, so a new row must
// hold for both.
struct Case {
    const char* what;
    const char* typed;      // typed into the emptied entry first (the caret after it)
    const char* clipboard;  // on the clipboard before the keys
    std::vector<Key> keys;
    const char* text;  // afterwards
    // Counted in characters from 0; with a length of 0, selStart is the caret. Two Shift+Left
    // after "Motor1" give 4 and 2, the start being the left end even though the selection grew
    // leftwards.
    long selStart, selLength;
    const char* clipboardAfter;
};

// Every case begins with the caret behind the typed text. In "ab cd_e f" it is at 9: Ctrl+Left
// goes to 8, then to 3, as the underscore belongs to the word, and Ctrl+Shift+Right selects up to
// 8, so start 3 and length 5 with the trailing space. After Shift+Home the caret is at 0 and the
// anchor at 6, which is why Shift+Right shrinks the selection to 1 and 5.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"Ctrl+A selects all", "Motor1", "", {{Qt::Key_A, Ctrl}}, "Motor1", 0, 6, ""},
        {"typing replaces the selection", "Motor1", "", {{Qt::Key_A, Ctrl}, {Qt::Key_X}}, "x", 1, 0, ""},
        {"Home and End", "Motor1", "", {{Qt::Key_Home}, {Qt::Key_Right}, {Qt::Key_End}, {Qt::Key_Left}}, "Motor1", 5, 0, ""},
        {"Shift+Left extends leftwards", "Motor1", "", {{Qt::Key_Left, Shift}, {Qt::Key_Left, Shift}}, "Motor1", 4, 2, ""},
        {"Shift+Home, then Shift+Right shrinks from the start", "Motor1", "",
         {{Qt::Key_Home, Shift}, {Qt::Key_Right, Shift}}, "Motor1", 1, 5, ""},
        {"Shift+End from the start", "Motor1", "", {{Qt::Key_Home}, {Qt::Key_Right}, {Qt::Key_End, Shift}}, "Motor1", 1, 5, ""},
        {"Left ends a selection at its start", "Motor1", "", {{Qt::Key_A, Ctrl}, {Qt::Key_Left}}, "Motor1", 0, 0, ""},
        {"Ctrl+Left and Ctrl+Right by words", "ab cd_e f", "",
         {{Qt::Key_Left, Ctrl}, {Qt::Key_Left, Ctrl}, {Qt::Key_Right, Ctrl | Shift}}, "ab cd_e f", 3, 5, ""},
        {"Ctrl+C copies", "Motor1", "old", {{Qt::Key_Left, Shift}, {Qt::Key_C, Ctrl}}, "Motor1", 5, 1, "1"},
        {"Ctrl+Insert copies", "Motor1", "old", {{Qt::Key_A, Ctrl}, {Qt::Key_Insert, Ctrl}}, "Motor1", 0, 6, "Motor1"},
        {"Ctrl+X cuts", "Motor1", "", {{Qt::Key_Home}, {Qt::Key_Right, Shift}, {Qt::Key_Right, Shift}, {Qt::Key_X, Ctrl}}, "tor1", 0, 0, "Mo"},
        {"Shift+Delete cuts", "Motor1", "", {{Qt::Key_Left, Shift}, {Qt::Key_Delete, Shift}}, "Motor", 5, 0, "1"},
        {"Ctrl+V pastes at the caret", "Motor1", "XY", {{Qt::Key_Home}, {Qt::Key_V, Ctrl}}, "XYMotor1", 2, 0, "XY"},
        {"Shift+Insert pastes over the selection", "Motor1", "Pump", {{Qt::Key_A, Ctrl}, {Qt::Key_Insert, Shift}}, "Pump", 4, 0, "Pump"},
        {"a pasted line break stays out of a line", "ab", "1\r\n2", {{Qt::Key_V, Ctrl}}, "ab12", 4, 0, "1\r\n2"},
        {"Ctrl+Z undoes the typing", "Motor1", "", {{Qt::Key_Z, Ctrl}}, "", 0, 0, ""},
        {"Ctrl+Z undoes a delete, again redoes it", "Motor1", "",
         {{Qt::Key_A, Ctrl}, {Qt::Key_Delete}, {Qt::Key_Z, Ctrl}}, "Motor1", 0, 6, ""},
        {"Ctrl+Z twice", "Motor1", "", {{Qt::Key_A, Ctrl}, {Qt::Key_Delete}, {Qt::Key_Z, Ctrl}, {Qt::Key_Z, Ctrl}}, "", 0, 0, ""},
        {"Ctrl+Z undoes a paste", "ab", "XY", {{Qt::Key_V, Ctrl}, {Qt::Key_Z, Ctrl}}, "ab", 2, 0, "XY"},
        {"Backspace and Delete", "Motor1", "", {{Qt::Key_Backspace}, {Qt::Key_Home}, {Qt::Key_Delete}}, "otor", 0, 0, ""},
    };
    return cases;
}

void Press(QWidget* w, const std::vector<Key>& keys) {
    for (const Key& k : keys) QTest::keyClick(w, k.key, k.mods);
}

// The entry emptied, then the case's text typed.
void Prepare(QWidget* w, const Case& c) {
    // The clipboard is set before the entry is emptied. That works because a plain Delete, unlike
    // Shift+Delete, does not cut, so the text put here is still there when the case's keys arrive.
    forms::Clipboard::SetText(c.clipboard);
    Press(w, {{Qt::Key_A, Ctrl}, {Qt::Key_Delete}});
    QTest::keyClicks(w, c.typed);
}

}  // namespace

TEST_F(QtTest, EditingKeysInATextBox) {
    auto f = forms::New<FQtDemo>();
    f->Show();
    QWidget* edit = WidgetOf(f->txtName);
    QTest::mouseClick(edit, Qt::LeftButton);
    // All cases share one form and one entry, so undo history carries over. The undo cases
    // therefore also show that Prepare's deletion and the typing are separate steps: undoing the
    // typing gives an empty entry, not the previous case's text.
    for (const Case& c : Cases()) {
        Prepare(edit, c);
        Press(edit, c.keys);
        EXPECT_EQ(f->txtName.Text(), c.text) << c.what;
        EXPECT_EQ(f->txtName.SelStart(), c.selStart) << c.what;
        EXPECT_EQ(f->txtName.SelLength(), c.selLength) << c.what;
        EXPECT_EQ(forms::Clipboard::GetText(), c.clipboardAfter) << c.what;
        // The widget shows the runtime's text and selection.
        auto* line = static_cast<QLineEdit*>(edit);
        // The control's state was checked above; this compares it with the real widget, so the two
        // cannot drift apart unnoticed.
        EXPECT_EQ(qtpeer::U(line->text()), c.text) << c.what;
        EXPECT_EQ(qtpeer::U(line->selectedText()), f->txtName.SelText()) << c.what;
    }
}

TEST_F(QtTest, EditingKeysInAGridCellBeingEdited) {
    auto f = forms::New<FQtGrid>();
    f->Show();
    forms::DoEvents();
    Settle();
    QWidget* canvas = WidgetOf(f->tdb);
    float x = 0, y = 0;
    // CellPoint fills x and y in the form's units, which Px turns into pixels. The assertion stops
    // the test before a click at a point that was not found.
    ASSERT_TRUE(f->tdb.CellPoint(1, 2, gValue, x, y));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(qtpeer::Px(x), qtpeer::Px(y)));
    for (const Case& c : Cases()) {
        // Each pass has to open the editor again, since Escape closed it at the end of the one
        // before. The keys go to the grid's canvas, which takes them for the cell being edited.
        QTest::keyClick(canvas, Qt::Key_F2);
        Prepare(canvas, c);
        Press(canvas, c.keys);
        // Home, End and the arrows must move the caret within the entry; none of the keys may end
        // the edit.
        ASSERT_TRUE(f->tdb.EditActive()) << c.what;
        EXPECT_EQ(f->tdb.Text(), c.text) << c.what;
        EXPECT_EQ(f->tdb.SelStart(), c.selStart) << c.what;
        EXPECT_EQ(f->tdb.SelLength(), c.selLength) << c.what;
        EXPECT_EQ(forms::Clipboard::GetText(), c.clipboardAfter) << c.what;
        QTest::keyClick(canvas, Qt::Key_Escape);  // the cell keeps its value
        EXPECT_FALSE(f->tdb.EditActive()) << c.what;
    }
    // After all the abandoned edits the cell still holds its first value, so Escape discarded each
    // of them.
    EXPECT_EQ(f->tdb.CellText(core::Variant("2"), gValue), "3");
}

TEST_F(QtTest, KeyFiltersSeePastedCharactersAndLeaveTheEditingKeysAlone) {
    // A KeyPress filter for digits only, as the dialogs put on their bit-number boxes.
    auto digits = [](int& ascii) {
        // The filter changes the character in place, and 0 drops it. Code 8 is Backspace, let
        // through so that deleting still works.
        if (ascii != 8 && (ascii < '0' || ascii > '9')) ascii = 0;
    };
    auto f = forms::New<FQtDemo>();
    f->Show();
    f->txtName.KeyPress.Subscribe(digits);
    QWidget* edit = WidgetOf(f->txtName);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, "1x2");
    EXPECT_EQ(f->txtName.Text(), "12");
    forms::Clipboard::SetText("3a4");
    // The pasted text passes the filter character by character: "3a4" loses its "a", and "12"
    // becomes "1234".
    Press(edit, {{Qt::Key_V, Ctrl}});
    EXPECT_EQ(f->txtName.Text(), "1234");
    // Ctrl+A, Ctrl+C and Ctrl+X stand for the control codes 1, 3 and 24, none of them a digit, so
    // these shortcuts would do nothing if the filter could stop them.
    Press(edit, {{Qt::Key_A, Ctrl}, {Qt::Key_C, Ctrl}, {Qt::Key_X, Ctrl}});
    EXPECT_EQ(f->txtName.Text(), "");
    EXPECT_EQ(forms::Clipboard::GetText(), "1234");
    Press(edit, {{Qt::Key_Z, Ctrl}});
    EXPECT_EQ(f->txtName.Text(), "1234");
    // The clipboard is the system's: other programs see what was copied and give what they copied.
    EXPECT_EQ(qtpeer::U(QGuiApplication::clipboard()->text()), "1234");
    QGuiApplication::clipboard()->setText("56");
    // End comes first because undoing the cut can bring the text back selected, and a paste would
    // then replace it instead of adding "56" behind it.
    Press(edit, {{Qt::Key_End}, {Qt::Key_V, Ctrl}});
    EXPECT_EQ(f->txtName.Text(), "123456");

    auto g = forms::New<FQtGrid>();
    g->Show();
    forms::DoEvents();
    Settle();
    g->tdb.KeyPress.Subscribe(digits);
    QWidget* canvas = WidgetOf(g->tdb);
    float x = 0, y = 0;
    ASSERT_TRUE(g->tdb.CellPoint(1, 2, gValue, x, y));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(qtpeer::Px(x), qtpeer::Px(y)));
    QTest::keyClick(canvas, Qt::Key_F2);
    forms::Clipboard::SetText("7b8");
    Press(canvas, {{Qt::Key_End}, {Qt::Key_V, Ctrl}});
    // The cell held "3", the caret was put behind it, and the paste "7b8" lost its "b".
    EXPECT_EQ(g->tdb.Text(), "378");
    // Return stores the entry in the cell, where Escape would have dropped it.
    QTest::keyClick(canvas, Qt::Key_Return);
    EXPECT_EQ(g->tdb.CellText(core::Variant("2"), gValue), "378");
}

TEST_F(QtTest, TheMouseSelectsInTheEntry) {
    auto f = forms::New<FQtDemo>();
    f->Show();
    auto* line = static_cast<QLineEdit*>(WidgetOf(f->txtName));
    QTest::mouseClick(line, Qt::LeftButton);
    QTest::keyClicks(line, "Motor Pump");
    // A double click on the second word selects it.
    const int at = 4 + line->fontMetrics().horizontalAdvance("Motor Pu");
    // "Pump" starts at 6, so this confirms that the computed pixel lies within the second word
    // before the double click depends on it.
    ASSERT_GT(line->cursorPositionAt(QPoint(at, line->height() / 2)), 6);
    QTest::mouseDClick(line, Qt::LeftButton, {}, QPoint(at, line->height() / 2));
    EXPECT_EQ(f->txtName.SelText(), "Pump") << qtpeer::U(line->selectedText()) << line->cursorPosition();
    QTest::keyClick(line, Qt::Key_X);
    EXPECT_EQ(f->txtName.Text(), "Motor x");

    auto g = forms::New<FQtGrid>();
    g->Show();
    forms::DoEvents();
    Settle();
    QWidget* canvas = WidgetOf(g->tdb);
    float x = 0, y = 0;
    ASSERT_TRUE(g->tdb.CellPoint(1, 2, gValue, x, y));
    const QPoint cell(qtpeer::Px(x), qtpeer::Px(y));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, cell);
    QTest::keyClick(canvas, Qt::Key_F2);
    // The positions expected below fit only if this typing replaced the old "3", making the entry
    // exactly "ab cd".
    QTest::keyClicks(canvas, "ab cd");
    ASSERT_TRUE(g->tdb.EditActive());
    // The entry starts at the cell's left edge (plus its margin): a click there puts the caret at 0,
    // a double click on the right half selects "cd".
    const int left = cell.x() - qtpeer::Px(900) / 2 + 3;
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(left + 1, cell.y()));
    EXPECT_EQ(g->tdb.SelStart(), 0);
    EXPECT_EQ(g->tdb.SelLength(), 0);
    const QFontMetrics fm(canvas->font());
    // The point just after "ab c" lies inside the second word, which begins at 3 and is 2 long.
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, QPoint(left + fm.horizontalAdvance("ab c"), cell.y()));
    EXPECT_TRUE(g->tdb.EditActive());
    EXPECT_EQ(g->tdb.SelStart(), 3);
    EXPECT_EQ(g->tdb.SelLength(), 2);
}
