#include "forms/LineEditing.h"

#include <algorithm>
#include "core/Text.h"
#include "forms/Control.h"
#include "forms/Keys.h"

namespace forms {

namespace {

constexpr int vbKeyZ = 90;

}  // namespace

std::u32string CodePointsOf(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < n && i + k < text.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

namespace {

// Letters (any beyond ASCII count as letters), digits and the underscore.
bool IsWordChar(char32_t c) {
    return c == U'_' || (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c >= 0x80;
}
bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

long WordLeft(const std::u32string& t, long pos) {
    while (pos > 0 && IsBlank(t[static_cast<std::size_t>(pos - 1)])) --pos;
    if (pos == 0) return 0;
    const bool word = IsWordChar(t[static_cast<std::size_t>(pos - 1)]);
    while (pos > 0 && !IsBlank(t[static_cast<std::size_t>(pos - 1)]) && IsWordChar(t[static_cast<std::size_t>(pos - 1)]) == word) --pos;
    return pos;
}

long WordRight(const std::u32string& t, long pos) {
    const long len = static_cast<long>(t.size());
    if (pos < len && !IsBlank(t[static_cast<std::size_t>(pos)])) {
        const bool word = IsWordChar(t[static_cast<std::size_t>(pos)]);
        while (pos < len && !IsBlank(t[static_cast<std::size_t>(pos)]) && IsWordChar(t[static_cast<std::size_t>(pos)]) == word) ++pos;
    }
    while (pos < len && IsBlank(t[static_cast<std::size_t>(pos)])) ++pos;
    return pos;
}

}  // namespace

LineSelection LineSelection::Of(long start, long length, bool caretAtStart) {
    return caretAtStart ? LineSelection{start + length, start} : LineSelection{start, start + length};
}

LineCommand LineEditKey(const std::string& text, LineSelection& sel, int keyCode, int shift) {
    if (shift & vbAltMask) return LineCommand::None;
    const bool ctrl = (shift & vbCtrlMask) != 0, extend = (shift & vbShiftMask) != 0;
    if (ctrl && !extend) {
        switch (keyCode) {
            case vbKeyA: return LineCommand::SelectAll;
            case vbKeyC:
            case vbKeyInsert: return LineCommand::Copy;
            case vbKeyX: return LineCommand::Cut;
            case vbKeyV: return LineCommand::Paste;
            case vbKeyZ: return LineCommand::Undo;
            default: break;
        }
    }
    if (extend && !ctrl) {
        if (keyCode == vbKeyDelete) return LineCommand::Cut;
        if (keyCode == vbKeyInsert) return LineCommand::Paste;
    }
    if (keyCode == vbKeyDelete && !ctrl) return LineCommand::Delete;
    const std::u32string t = CodePointsOf(text);
    const long len = static_cast<long>(t.size());
    long caret = std::clamp(sel.Caret, 0L, len);
    switch (keyCode) {
        case vbKeyLeft:
            if (ctrl) caret = WordLeft(t, caret);
            else if (!extend && sel.Length()) caret = sel.Start();  // a selection collapses to its start
            else caret = std::max(0L, caret - 1);
            break;
        case vbKeyRight:
            if (ctrl) caret = WordRight(t, caret);
            else if (!extend && sel.Length()) caret = sel.Start() + sel.Length();
            else caret = std::min(len, caret + 1);
            break;
        case vbKeyHome: caret = 0; break;
        case vbKeyEnd: caret = len; break;
        default: return LineCommand::None;
    }
    sel.Caret = caret;
    if (!extend) sel.Anchor = caret;
    return LineCommand::Moved;
}

LineSelection WordAt(const std::string& text, long position) {
    const std::u32string t = CodePointsOf(text);
    const long len = static_cast<long>(t.size());
    if (len == 0) return {};
    long pos = std::clamp(position, 0L, len - 1);
    // A click past the end, or behind a word, takes the word before.
    if (position >= len && pos > 0) pos = len - 1;
    const char32_t c = t[static_cast<std::size_t>(pos)];
    auto same = [&](char32_t d) {
        if (IsBlank(c)) return IsBlank(d);
        return !IsBlank(d) && IsWordChar(d) == IsWordChar(c);
    };
    long start = pos, end = pos + 1;
    while (start > 0 && same(t[static_cast<std::size_t>(start - 1)])) --start;
    while (end < len && same(t[static_cast<std::size_t>(end)])) ++end;
    return {start, end};
}

std::string PastedText(const std::string& text, bool lineBreaks, long room, const std::function<int(int)>& keyPress) {
    const std::u32string t = CodePointsOf(text);
    std::string out;
    for (std::size_t i = 0; i < t.size() && room != 0; ++i) {
        const char32_t c = t[i];
        if (c == U'\r' || c == U'\n') {
            if (c == U'\r' && i + 1 < t.size() && t[i + 1] == U'\n') ++i;
            if (!lineBreaks) continue;
            out += "\r\n";
        } else {
            if (c < 32 && c != U'\t') continue;
            const int ascii = keyPress(static_cast<int>(c));
            if (!ascii) continue;
            out += core::CharFromCode(ascii);
        }
        if (room > 0) --room;
    }
    return out;
}

void LineUndo::Record(const std::string& text, long selStart, long selLength, bool typing) {
    if (!(typing && Typing && Before)) Before = Step{text, selStart, selLength};
    Typing = typing;
}

}  // namespace forms
