/*
 * Plays the part of a person at the keyboard and mouse. Each action first checks that a person
 * could do it (form shown, enabled and not behind a modal form, control visible and enabled),
 * gives the control the focus where it takes it, raises the events or calls the control's Input
 * method, and ends by running the waiting messages. What a person could not do is refused with an
 * error. MouseDown, MouseMove and MouseUp share a captured control, so they belong together in
 * that order.
 */
#include "forms/UserInput.h"

#include <cctype>

#include "core/Error.h"
#include "core/Text.h"
#include "forms/App.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Keys.h"
#include "forms/ListControl.h"
#include "forms/Menu.h"
#include "forms/Screen.h"
#include "help/Help.h"
#include "win32/MessageQueue.h"
#include "win32/Window.h"

namespace forms {

namespace {
// The control that got the last MouseDown; it receives moves and the release until MouseUp clears
// it.
Control* g_capture = nullptr;
// Tells whether g_capture still exists. It must be tested before the plain pointer is used, since
// a handler may have destroyed the control.
std::weak_ptr<core::Object> g_captureAlive;

[[noreturn]] void Refuse(const Control& c, const char* action, const std::string& why) {
    throw core::Error(core::err::InvalidProcedureCall,
                      std::string("UserInput.") + action + ": " + c.QualifiedName() + " " + why);
}

// The form the person is confined to by the topmost modal form, or nullptr.
Form* ModalTop() {
    auto shown = Screen::ShownForms();
    // Walked from the back, where the topmost form stands.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if ((*it)->IsModal()) return *it;
    return nullptr;
}

// Passes if no modal form is shown, if f is the topmost modal form itself, or if f lies above it.
// With A, modal M and B shown in that order, B is accepted and A refused.
void CheckForm(Form& f, const char* action) {
    if (!f.Loaded() || !f.Visible()) Refuse(f, action, "is not shown");
    if (!f.Enabled()) Refuse(f, action, "is disabled");
    Form* modal = ModalTop();
    if (!modal || modal == &f) return;
    auto shown = Screen::ShownForms();
    for (auto it = shown.rbegin(); it != shown.rend() && *it != modal; ++it)
        if (*it == &f) return;  // shown above the modal form
    Refuse(f, action, "is behind the modal form " + modal->Name());
}

// ASCII of a key press, 0 for keys that type nothing.
int AsciiOf(int keyCode, int shift) {
    if (shift & vbAltMask) return 0;
    if (keyCode >= vbKeyA && keyCode <= vbKeyA + 25) {
        // Ctrl with a letter gives its control code: Ctrl+A is 1, Ctrl+Z is 26.
        if (shift & vbCtrlMask) return keyCode - vbKeyA + 1;
        // Letter key codes equal the capitals, so without Shift 65 becomes 97.
        return (shift & vbShiftMask) ? keyCode : keyCode + 32;
    }
    if (shift & vbCtrlMask) return 0;
    if (keyCode >= vbKey0 && keyCode <= vbKey0 + 9 && !(shift & vbShiftMask)) return keyCode;
    switch (keyCode) {
        case vbKeySpace: return 32;
        case vbKeyReturn: return 13;
        case vbKeyEscape: return 27;
        case vbKeyBack: return 8;
        default: return 0;
    }
}

// The key that types ch, or 0 if it is not a plain letter, digit or space. For 0, Type raises
// KeyPress without KeyDown and KeyUp.
int KeyCodeOf(int ch) {
    if (ch >= 'a' && ch <= 'z') return ch - 32;
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ') return ch;
    return 0;
}

// Adds up the offsets along the container chain. Callers use only differences between two
// controls, so an offset common to both cancels out.
float AbsLeft(const Control& c) {
    float x = 0;
    for (const Control* p = &c; p; p = p->Container()) x += p->Left();
    return x;
}
float AbsTop(const Control& c) {
    float y = 0;
    for (const Control* p = &c; p; p = p->Container()) y += p->Top();
    return y;
}

// Decodes UTF-8. The first byte gives the length, and each further byte adds six bits: C3 A4 gives
// (3 << 6) | 0x24 = 228. A sequence cut off at the end of the string is not read past its last
// byte.
std::vector<std::uint32_t> CodePoints(std::string_view s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

void ShowHelp(Form& f) {
    long id = 0;
    if (Control* c = f.ActiveControl()) id = c->HelpContextID();
    // The form's help topic stands in when the focused control has none; if both are 0 no help
    // opens.
    if (!id) id = f.HelpContextID();
    if (id) help::Help::ShowContext(f.hWnd(), App::HelpFile(), id);
}

// The form's own handling of a key the control left alone; true when used.
bool FormKey(Form& f, Control* target, int keyCode, int shift) {
    if (keyCode == vbKeyTab && !(shift & (vbCtrlMask | vbAltMask))) {
        if (Control* next = f.NextInTabOrder(target, shift & vbShiftMask)) next->SetFocus();
        // Tab is used up even when there is no control to move to, so it never goes on as a
        // character.
        return true;
    }
    if (keyCode == vbKeyReturn && shift == 0) {
        auto* own = dynamic_cast<CommandButton*>(target);
        // A focused command button takes Return before the form's default button does.
        CommandButton* b = own ? own : f.DefaultButton();
        if (b && b->CanFocus()) {
            b->SetFocus();
            b->InputClick();
            return true;
        }
        return false;
    }
    if (keyCode == vbKeyEscape && shift == 0) {
        CommandButton* b = f.CancelButton();
        // Escape clicks the cancel button without moving the focus, so it need only be enabled and
        // shown.
        if (b && b->Enabled() && b->Shown()) {
            b->InputClick();
            return true;
        }
        return false;
    }
    if (keyCode == vbKeyF1 && shift == 0) {
        ShowHelp(f);
        return true;
    }
    return false;
}

Menu* ShortcutItem(Form& f, int keyCode, int shift) {
    for (Control* c : f.Controls()) {
        auto* m = dynamic_cast<Menu*>(c);
        if (!m || m->ShortcutKey() != keyCode || m->ShortcutShift() != shift) continue;
        // A disabled menu anywhere above the item blocks its shortcut; visibility is asked of the
        // item alone. The search then goes on, so a later item with the same key can still answer.
        bool usable = true;
        for (Menu* p = m; p; p = p->ParentMenu())
            if (!p->Enabled()) usable = false;
        if (usable && m->Visible()) return m;
    }
    return nullptr;
}
}  // namespace

void UserInput::Check(Control& c, const char* action) {
    Form* f = dynamic_cast<Form*>(&c);
    if (!f) f = c.Parent();
    if (!f) Refuse(c, action, "is on no form");
    CheckForm(*f, action);
    // A form has passed all its checks here; the rest concerns controls on it.
    if (f == &c) return;
    if (!c.Shown()) Refuse(c, action, "is not visible");
    // A disabled container disables everything inside it.
    for (Control* p = &c; p; p = p->Container())
        if (!p->Enabled()) Refuse(c, action, "is disabled");
}

// Runs the waiting messages, so that work the action posted is done before the caller looks at the
// result.
void UserInput::Finish() { win32::DoEvents(); }

void UserInput::Focus(Control& c) {
    Check(c, "Focus");
    if (c.TakesFocus() && !c.HasFocus()) c.SetFocus();
    Finish();
}

void UserInput::Click(Control& c) {
    Check(c, "Click");
    // Keeps the control alive in case a handler drops it. Going through weak_from_this gives null,
    // not an exception, for a control that no shared_ptr owns.
    auto keep = c.weak_from_this().lock();
    if (c.TakesFocus() && !c.HasFocus()) c.SetFocus();
    c.InputClick();
    Finish();
}

void UserInput::DoubleClick(Control& c) {
    Check(c, "DoubleClick");
    auto keep = c.weak_from_this().lock();
    if (c.TakesFocus() && !c.HasFocus()) c.SetFocus();
    c.InputDoubleClick();
    Finish();
}

void UserInput::RightClick(Control& c, float x, float y) {
    Check(c, "RightClick");
    auto keep = c.weak_from_this().lock();
    if (c.TakesFocus() && !c.HasFocus()) c.SetFocus();
    c.Fire(c.MouseDown, vbRightButton, 0, x, y);
    c.Fire(c.MouseUp, vbRightButton, 0, x, y);
    Finish();
}

void UserInput::PressKey(Control& c, int keyCode, int shift) {
    Check(c, "PressKey");
    if (c.TakesFocus() && !c.HasFocus()) c.SetFocus();
    Form* f = dynamic_cast<Form*>(&c);
    // The form sends the key to its active control, which is another one than c if c does not take
    // the focus.
    PressKey(f ? *f : *c.Parent(), keyCode, shift);
}

void UserInput::PressKey(Form& f, int keyCode, int shift) {
    CheckForm(f, "PressKey");
    auto keepForm = f.weak_from_this().lock();
    // A menu shortcut comes before everything else: the key then raises no KeyDown, KeyPress or
    // KeyUp.
    if (Menu* m = ShortcutItem(f, keyCode, shift)) {
        m->RaiseClick();
        Finish();
        return;
    }
    // Without a focused control the form itself gets the key.
    Control* target = f.ActiveControl() ? f.ActiveControl() : &f;
    bool preview = f.KeyPreview() && target != &f;
    std::shared_ptr<core::Object> keep = target->weak_from_this().lock();
    // Copies, because handlers may change them. A key set to 0 goes no further: the form's preview
    // can keep it from the control, and the control's handler from InputKey.
    int k = keyCode, s = shift;
    if (preview) f.Fire(f.KeyDown, k, s);
    if (k) target->Fire(target->KeyDown, k, s);
    if (k) {
        bool used = target->InputKey(k, s);
        // The control has first claim on the key and the form second. A null target tells FormKey
        // that no control has the focus.
        if (!used) used = FormKey(f, target == &f ? nullptr : target, k, s);
        // A used key types nothing. Return in a text box clicks a usable default button; without
        // one it goes on as character 13.
        int ascii = used ? 0 : AsciiOf(k, s);
        if (ascii) {
            // Looked up again, since KeyDown or the key itself may have moved the focus; the
            // character goes to the control that has it now.
            Control* now = f.ActiveControl() ? f.ActiveControl() : &f;
            if (f.KeyPreview() && now != &f) f.Fire(f.KeyPress, ascii);
            if (ascii) now->Fire(now->KeyPress, ascii);
            if (ascii) now->InputChar(ascii);
        }
    }
    // Starts again from the original key, so KeyUp comes even if a handler set the key to 0 in
    // KeyDown.
    int ku = keyCode, su = shift;
    Control* now = f.ActiveControl() ? f.ActiveControl() : &f;
    if (f.KeyPreview() && now != &f) f.Fire(f.KeyUp, ku, su);
    if (ku) now->Fire(now->KeyUp, ku, su);
    Finish();
}

// Sends the text character by character. Unlike PressKey it calls neither InputKey nor FormKey, so
// a tab or return in the text moves no focus and clicks no default button.
void UserInput::Type(Control& c, std::string_view text) {
    Check(c, "Type");
    auto keep = c.weak_from_this().lock();
    if (c.TakesFocus() && !c.HasFocus()) c.SetFocus();
    // Check has refused a control that is on no form, so without a parent c must be a form itself.
    Form& f = c.Parent() ? *c.Parent() : static_cast<Form&>(c);
    auto keepForm = f.weak_from_this().lock();
    for (std::uint32_t ch : CodePoints(text)) {
        // Asked for each character: if a handler moves the focus in the middle of the text, the
        // rest goes to the next control.
        Control* target = f.ActiveControl() ? f.ActiveControl() : &c;
        int code = KeyCodeOf(static_cast<int>(ch));
        int shift = (ch >= 'A' && ch <= 'Z') ? vbShiftMask : 0;
        int k = code, s = shift;
        if (code) {
            if (f.KeyPreview()) f.Fire(f.KeyDown, k, s);
            if (k) target->Fire(target->KeyDown, k, s);
        }
        // Characters without a key code still get their KeyPress; for the others a KeyDown handler
        // that clears k suppresses it.
        if (!code || k) {
            int ascii = static_cast<int>(ch);
            if (f.KeyPreview()) f.Fire(f.KeyPress, ascii);
            if (ascii) target->Fire(target->KeyPress, ascii);
            if (ascii) target->InputChar(ascii);
        }
        if (code) {
            int ku = code, su = shift;
            if (f.KeyPreview()) f.Fire(f.KeyUp, ku, su);
            if (ku) target->Fire(target->KeyUp, ku, su);
        }
        win32::DoEvents();
    }
    Finish();
}

// The control gives index its meaning: TabbedDialog counts pages from 0, Toolbar counts buttons
// from 1.
void UserInput::Choose(Control& c, int index) {
    Check(c, "Choose");
    auto keep = c.weak_from_this().lock();
    if (c.TakesFocus() && !c.HasFocus()) c.SetFocus();
    c.InputChoose(index);
    Finish();
}

// What is matched depends on the control: a page's caption in TabbedDialog, a button's key in
// Toolbar.
void UserInput::Choose(Control& c, std::string_view entryText) {
    Check(c, "Choose");
    auto keep = c.weak_from_this().lock();
    if (c.TakesFocus() && !c.HasFocus()) c.SetFocus();
    c.InputChooseText(entryText);
    Finish();
}

void UserInput::ChooseMenu(Menu& item) {
    Form* f = item.Parent();
    if (!f) Refuse(item, "ChooseMenu", "is on no form");
    CheckForm(*f, "ChooseMenu");
    auto keepForm = f->weak_from_this().lock();
    std::vector<Menu*> path;
    // Inserting at the front puts the outermost menu first, the order in which they open.
    for (Menu* m = &item; m; m = m->ParentMenu()) path.insert(path.begin(), m);
    // Tested before any menu opens, so a refusal here has raised no Click.
    if (item.IsSeparator() || item.HasItems()) Refuse(item, "ChooseMenu", "opens no command");
    // Menus open one after the other: each opening Click may set the states of the items below it,
    // so an item's state is looked at only once its menu is open.
    for (Menu* m : path) {
        if (!m->Visible() || !m->Enabled()) Refuse(*m, "ChooseMenu", "is not an enabled, visible menu");
        // Opens each menu on the way; for the last entry, the item itself, this is the command.
        m->RaiseClick();
    }
    Finish();
}

void UserInput::CloseWindow(Form& f) {
    CheckForm(f, "CloseWindow");
    auto keep = f.weak_from_this().lock();
    f.Unload(vbFormControlMenu);
    Finish();
}

// Makes no CheckForm call, so it also accepts a form that is disabled or behind a modal one.
void UserInput::FocusFromOutside(Form& f, bool entering) {
    win32::ActivateFromOutside(f.hWnd(), entering);
    Finish();
}

void UserInput::MouseDown(Control& c, int button, int shift, float x, float y) {
    Check(c, "MouseDown");
    auto keep = c.weak_from_this().lock();
    if (c.TakesFocus() && !c.HasFocus()) c.SetFocus();
    // Set before the event, so that moves made by a MouseDown handler already go to this control.
    g_capture = &c;
    g_captureAlive = keep;
    c.Fire(c.MouseDown, button, shift, x, y);
    Finish();
}

void UserInput::MouseMove(Control& c, int button, int shift, float x, float y) {
    Control* target = &c;
    // While another control holds the capture, c only says where the pointer is and is not
    // checked. With c at 500 and the capturing control at 200, x = 10 becomes 310.
    if (g_capture && !g_captureAlive.expired() && g_capture != &c) {
        // Into the capturing control's coordinates.
        x += AbsLeft(c) - AbsLeft(*g_capture);
        y += AbsTop(c) - AbsTop(*g_capture);
        target = g_capture;
    } else {
        Check(c, "MouseMove");
    }
    auto keep = target->weak_from_this().lock();
    target->Fire(target->MouseMove, button, shift, x, y);
    Finish();
}

void UserInput::MouseUp(Control& c, int button, int shift, float x, float y) {
    Control* target = &c;
    if (g_capture && !g_captureAlive.expired() && g_capture != &c) {
        x += AbsLeft(c) - AbsLeft(*g_capture);
        y += AbsTop(c) - AbsTop(*g_capture);
        target = g_capture;
    } else {
        Check(c, "MouseUp");
    }
    // The capture ends before MouseUp is raised, so a handler that starts new mouse input finds
    // none.
    g_capture = nullptr;
    g_captureAlive.reset();
    auto keep = target->weak_from_this().lock();
    target->Fire(target->MouseUp, button, shift, x, y);
    Finish();
}

void UserInput::Drag(Control& c, int button, float x0, float y0, float x1, float y1, int steps) {
    MouseDown(c, button, 0, x0, y0);
    // Fewer than one step counts as one, a single move straight to the end point.
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        // t ends at exactly 1: from 0 to 100 in 4 steps, the moves go to 25, 50, 75 and 100, and
        // MouseUp follows at 100.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        MouseMove(c, button, 0, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
    }
    MouseUp(c, button, 0, x1, y1);
}

// The grid enters the text itself in InputEditCell, so no key events are raised from here.
void UserInput::EditCell(Control& grid, long row, int col, std::string_view text) {
    Check(grid, "EditCell");
    auto keep = grid.weak_from_this().lock();
    if (grid.TakesFocus() && !grid.HasFocus()) grid.SetFocus();
    grid.InputEditCell(row, col, text);
    Finish();
}

void UserInput::ClickCellButton(Control& grid, long row, int col) {
    Check(grid, "ClickCellButton");
    auto keep = grid.weak_from_this().lock();
    if (grid.TakesFocus() && !grid.HasFocus()) grid.SetFocus();
    grid.InputCellButton(row, col);
    Finish();
}

// Row and column go to the grid unchanged; this method sets no range for them.
void UserInput::SelectCell(Control& grid, long row, int col) {
    Check(grid, "SelectCell");
    auto keep = grid.weak_from_this().lock();
    if (grid.TakesFocus() && !grid.HasFocus()) grid.SetFocus();
    grid.InputSelectCell(row, col);
    Finish();
}

}  // namespace forms
