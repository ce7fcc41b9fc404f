#pragma once
#include <string_view>

namespace forms {

class Control;
class Form;
class Menu;

// The simulated person: what tests do and what the Qt peers call. Each action checks that a
// person could do it (the control is shown and enabled, its form is shown and not behind a modal
// form; error 5 otherwise), raises the events in the platform's order, and ends by running the
// deferred calls, as the message loop would.
class UserInput {
public:
    // Focus (where the kind takes it), then the kind's click: a button's Click, a check box toggling.
    static void Click(Control& control);
    static void DoubleClick(Control& control);
    // Right button down and up at (x, y) twips in the control.
    static void RightClick(Control& control, float x = 0, float y = 0);
    // Focus, then every character as KeyDown (where it has a key code), KeyPress, the character
    // going in (unless KeyPress zeroed it), KeyUp.
    static void Type(Control& control, std::string_view text);
    // Focus the control, then press and release the key.
    static void PressKey(Control& control, int keyCode, int shift = 0);
    // The key goes to the form's focused control (or the form itself when none has the focus):
    // menu shortcut; KeyDown to the form first with KeyPreview, then to the control (KeyCode 0
    // stops it); the control's own handling; Tab/Shift+Tab focus order, Enter the Default button,
    // Esc the Cancel button, F1 the help of the focused control else of the form; KeyPress; KeyUp.
    static void PressKey(Form& form, int keyCode, int shift = 0);
    // A list entry, a combo box entry, a tab page, a toolbar button (1-based); by text: the first
    // entry of that text, the page of that caption, the button of that key.
    static void Choose(Control& control, int index);
    static void Choose(Control& control, std::string_view entryText);
    // Opens each menu on the way (their Click) and chooses the item (its Click).
    static void ChooseMenu(Menu& item);
    // The close box: QueryUnload with UnloadMode 0, then Unload.
    static void CloseWindow(Form& form);
    // The focus enters (true) or leaves (false) the form's window from another application's window.
    static void FocusFromOutside(Form& form, bool entering);
    static void Focus(Control& control);

    // The mouse, (x, y) in twips relative to the control. The control pressed keeps the capture until
    // release: moves and the release go to it, in its own coordinates.
    static void MouseDown(Control& control, int button, int shift, float x, float y);
    static void MouseMove(Control& control, int button, int shift, float x, float y);
    static void MouseUp(Control& control, int button, int shift, float x, float y);
    // Press at (x0, y0), move in steps to (x1, y1), release there.
    static void Drag(Control& control, int button, float x0, float y0, float x1, float y1, int steps = 4);

    // Grid cells (row 0-based among the rows shown, col the column index).
    static void EditCell(Control& grid, long row, int col, std::string_view text);
    static void ClickCellButton(Control& grid, long row, int col);
    static void SelectCell(Control& grid, long row, int col);

private:
    static void Check(Control& control, const char* action);
    static void Finish();
};

}  // namespace forms
