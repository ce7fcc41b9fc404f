/*
 * Tracks shown forms on a stack of unowned pointers whose last element is the active form. Showing
 * or hiding a form changes the stack before events are raised, so handlers already see the new
 * order.
 */
#include "forms/Screen.h"

#include <algorithm>

#include "forms/Form.h"

namespace forms {

namespace {
int g_pointer = vbDefault;
std::vector<Form*>& Stack() {
    static std::vector<Form*> s;
    return s;
}
}  // namespace

int Screen::MousePointer() { return g_pointer; }
void Screen::SetMousePointer(int pointer) { g_pointer = pointer; }

Form* Screen::ActiveForm() { return Stack().empty() ? nullptr : Stack().back(); }

Control* Screen::ActiveControl() {
    Form* f = ActiveForm();
    return f ? f->ActiveControl() : nullptr;
}

void Screen::FormShown(Form& form) {
    auto& s = Stack();
    if (!s.empty() && s.back() == &form) return;
    // A form is listed once: with A, B on the stack, showing A gives B, A.
    std::erase(s, &form);
    Form* old = s.empty() ? nullptr : s.back();
    s.push_back(&form);
    if (old) old->RaiseDeactivate();
    form.RaiseActivate();
}

void Screen::FormHidden(Form& form) {
    auto& s = Stack();
    auto it = std::find(s.begin(), s.end(), &form);
    if (it == s.end()) return;
    bool wasActive = (it + 1 == s.end());
    s.erase(it);
    if (!wasActive) return;
    form.RaiseDeactivate();
    // Asked again here because the deactivate handler may itself have shown or hidden forms.
    if (!s.empty() && ActiveForm() && ActiveForm() != &form) ActiveForm()->RaiseActivate();
}

// Drops the pointer without raising events.
void Screen::FormGone(Form& form) { std::erase(Stack(), &form); }

std::vector<Form*> Screen::ShownForms() { return Stack(); }

}  // namespace forms
