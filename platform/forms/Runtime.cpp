/*
 * Connects program-level calls to what carries them out: message boxes go to the current modal
 * driver, queued calls to the win32 message queue, and sent keys to UserInput. SendKeys parses its
 * text at once but delivers the keys from a queued call, so they arrive when the queue is next
 * run. The driver pointer and the beep counter are shared by the whole process.
 */
#include "forms/Runtime.h"

#include <cctype>
#include <map>

#include "core/Error.h"
#include "core/Text.h"
#include "forms/App.h"
#include "forms/Form.h"
#include "forms/Keys.h"
#include "forms/Screen.h"
#include "forms/UserInput.h"
#include "win32/MessageQueue.h"

namespace forms {

namespace {
ModalDriver* g_driver = nullptr;
int g_beeps = 0;

struct Key {
    int code = 0;
    int shift = 0;
    int character = 0;  // typed text: the character, code 0
};

// Goes through the text once, gathering modifiers in shift until a key takes and clears them.
// "^+{TAB}a" gives Tab with shift 2 + 1 = 3, then the character a with shift 0.
std::vector<Key> ParseKeys(std::string_view keys) {
    static const std::map<std::string, int, core::TextLessCmp> names = {
        {"TAB", vbKeyTab},        {"ENTER", vbKeyReturn},   {"ESC", vbKeyEscape},      {"ESCAPE", vbKeyEscape},
        {"BACKSPACE", vbKeyBack}, {"BS", vbKeyBack},        {"DELETE", vbKeyDelete},   {"DEL", vbKeyDelete},
        {"HOME", vbKeyHome},      {"END", vbKeyEnd},        {"LEFT", vbKeyLeft},       {"RIGHT", vbKeyRight},
        {"UP", vbKeyUp},          {"DOWN", vbKeyDown},      {"PGUP", vbKeyPageUp},     {"PGDN", vbKeyPageDown},
        {"INSERT", vbKeyInsert},  {"F1", vbKeyF1},          {"F2", vbKeyF2},           {"F5", vbKeyF5},
        {"F8", vbKeyF8},          {"F9", vbKeyF9},          {"F12", vbKeyF12},
    };
    std::vector<Key> out;
    int shift = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        char c = keys[i];
        if (c == '^') { shift |= 2; continue; }
        if (c == '+') { shift |= 1; continue; }
        if (c == '%') { shift |= 4; continue; }
        if (c == '~') { out.push_back({vbKeyReturn, shift, 0}); shift = 0; continue; }
        if (c == '{') {
            // The search starts two characters on, so a name has at least one character and "{}}"
            // yields "}".
            auto close = keys.find('}', i + 2);
            if (close == std::string_view::npos)
                throw core::Error(core::err::InvalidProcedureCall, "SendKeys: '{' without '}' in " + std::string(keys));
            std::string name(keys.substr(i + 1, close - i - 1));
            i = close;
            // A single character in braces is typed as it stands, so "{+}" or "{~}" enters a
            // character that otherwise has a meaning of its own.
            if (name.size() == 1) {
                out.push_back({0, shift, static_cast<unsigned char>(name[0])});
            } else {
                auto it = names.find(name);
                if (it == names.end()) throw core::Error(core::err::InvalidProcedureCall, "SendKeys: unknown key {" + name + "}");
                out.push_back({it->second, shift, 0});
            }
            shift = 0;
            continue;
        }
        // With Ctrl, a character becomes a key press instead of text: "^a" gives code 65, the
        // upper-case letter, with shift 2.
        if (shift & 2) {
            int code = std::toupper(static_cast<unsigned char>(c));
            out.push_back({code, shift, 0});
        } else {
            out.push_back({0, shift, static_cast<unsigned char>(c)});
        }
        shift = 0;
    }
    return out;
}
}  // namespace

ModalDriver* CurrentModalDriver() { return g_driver; }

// Returns the driver it replaces so that the caller can put it back. The pointer is not owned, so
// a driver must be replaced before it is destroyed.
ModalDriver* SetModalDriver(ModalDriver* driver) {
    ModalDriver* old = g_driver;
    g_driver = driver;
    return old;
}

void Post(std::function<void()> call) { win32::PostCall(std::move(call)); }

void DoEvents() { win32::DoEvents(); }

int MsgBox(const std::string& prompt, int buttons, const std::string& title, const std::string& helpFile, long context) {
    if (!g_driver) throw core::Error(core::err::InvalidProcedureCall, "No modal driver: cannot show the message box \"" + prompt + "\"");
    MessageBoxRequest box{prompt, buttons, title.empty() ? App::Title() : title, helpFile, context};
    return g_driver->MessageBox(box);
}

void SendKeys(std::string_view keys) {
    // Parsed before queuing, so bad syntax raises its error in the caller and sends no key. The
    // queued call holds its own copy of the result, because the text behind keys may be gone when
    // it runs.
    auto parsed = ParseKeys(keys);
    Post([parsed] {
        for (const Key& k : parsed) {
            // Looked up again for each key, since the key before may have moved the focus or shown
            // another form.
            Form* f = Screen::ActiveForm();
            if (!f) throw core::Error(core::err::InvalidProcedureCall, "SendKeys: no active form");
            if (k.code) {
                UserInput::PressKey(*f, k.code, k.shift);
            } else {
                Control* c = f->ActiveControl();
                if (!c) throw core::Error(core::err::InvalidProcedureCall, "SendKeys: no control has the focus");
                UserInput::Type(*c, std::string(1, static_cast<char>(k.character)));
            }
        }
    });
}

// Makes no sound; it just counts, for BeepCount to report.
void Beep() { ++g_beeps; }
int BeepCount() { return g_beeps; }

}  // namespace forms
