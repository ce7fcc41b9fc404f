#pragma once
#include <vector>

namespace forms {

class Form;
class Control;

constexpr int vbDefault = 0;
constexpr int vbHourglass = 11;

// Screen: the mouse pointer, the active form and the stack of shown forms.
class Screen {
public:
    static int MousePointer();
    static void SetMousePointer(int pointer);
    // The active form (the last shown that is still shown), nullptr when none.
    static Form* ActiveForm();
    static Control* ActiveControl();
    // Pixels of the stand-in screen, in twips.
    static float Width() { return 1280 * 15.0f; }
    static float Height() { return 1024 * 15.0f; }
    static float TwipsPerPixelX() { return 15.0f; }
    static float TwipsPerPixelY() { return 15.0f; }

    // Bookkeeping of Form: activation order.
    static void FormShown(Form& form);
    static void FormHidden(Form& form);
    static void FormGone(Form& form);
    static std::vector<Form*> ShownForms();
};

}  // namespace forms
