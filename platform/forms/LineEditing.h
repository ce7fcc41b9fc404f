#pragma once
#include <functional>
#include <optional>
#include <string>

namespace forms {

// The caret and selection of a one-line entry (a text box, a grid cell being edited), in code
// points: the selection runs from Anchor to Caret, in either direction.
struct LineSelection {
    long Anchor = 0;
    long Caret = 0;
    long Start() const { return Anchor < Caret ? Anchor : Caret; }
    long Length() const { return Anchor < Caret ? Caret - Anchor : Anchor - Caret; }
    // From SelStart/SelLength, with the caret at the end (or at the start when caretAtStart).
    static LineSelection Of(long start, long length, bool caretAtStart = false);
};

// What an editing key asks of the entry.
enum class LineCommand {
    None,       // no editing key: the key goes on (KeyPress, the form's keys)
    Moved,      // the caret or the selection moved (already applied)
    SelectAll,  // Ctrl+A
    Copy,       // Ctrl+C, Ctrl+Insert
    Cut,        // Ctrl+X, Shift+Delete
    Paste,      // Ctrl+V, Shift+Insert
    Undo,       // Ctrl+Z
    Delete,     // Delete: the selection, or the character after the caret
};

// The standard keys of a line entry: Left/Right by a character and with Ctrl by a word, Home/End,
// Shift extending the selection; the commands above. Moves are applied to sel.
LineCommand LineEditKey(const std::string& text, LineSelection& sel, int keyCode, int shift);

// The word (letters, digits, underscore) or run of other characters at a position: what a double
// click selects.
LineSelection WordAt(const std::string& text, long position);

// The code points of UTF-8 text.
std::u32string CodePointsOf(const std::string& text);

// Pasted text as an entry takes it, each character through keyPress (which may zero it, keeping
// it out), as if typed: line breaks ("\r\n", "\n") only where lineBreaks, as "\r\n", without
// keyPress; other control characters dropped; no more than room characters (-1: any number).
std::string PastedText(const std::string& text, bool lineBreaks, long room, const std::function<int(int)>& keyPress);

// One step of undo: the text and selection before the last change; Ctrl+Z swaps it with the
// present ones, so that a second Ctrl+Z redoes. Typed characters in a row make one step.
struct LineUndo {
    struct Step {
        std::string Text;
        long SelStart = 0;
        long SelLength = 0;
    };
    std::optional<Step> Before;
    bool Typing = false;  // the last change was a typed character
    // Before a change by the person; typing continues the step of the characters typed before.
    void Record(const std::string& text, long selStart, long selLength, bool typing);
    void Clear() {
        Before.reset();
        Typing = false;
    }
};

}  // namespace forms
