#include "forms/Clipboard.h"

#include "core/Error.h"

namespace forms {

namespace {
struct ClipboardState {
    PicturePtr picture;
    std::string text;
    bool hasText = false;
    Clipboard::TextStore store;
};
ClipboardState& S() {
    static ClipboardState s;
    return s;
}
bool IsPictureFormat(int format) { return format == vbCFBitmap || format == vbCFDIB || format == 3 || format == 14; }
}  // namespace

Clipboard::TextStore Clipboard::SetTextStore(TextStore store) {
    TextStore old = std::move(S().store);
    S().store = std::move(store);
    return old;
}

void Clipboard::Clear() {
    TextStore store = std::move(S().store);
    S() = ClipboardState{};
    if (store.Clear) store.Clear();
    S().store = std::move(store);
}

void Clipboard::SetData(const PicturePtr& picture, int format) {
    if (!IsPictureFormat(format)) throw core::Error(core::err::InvalidProcedureCall, "Clipboard.SetData: not a picture format");
    // A null picture is stored as an empty one; GetFormat then still answers false for picture
    // formats.
    S().picture = picture ? picture : std::make_shared<Picture>();
}

PicturePtr Clipboard::GetData(int format) {
    if (!IsPictureFormat(format)) throw core::Error(core::err::InvalidProcedureCall, "Clipboard.GetData: not a picture format");
    // Callers get an empty picture instead of null, so they need no null check.
    return S().picture ? S().picture : std::make_shared<Picture>();
}

void Clipboard::SetText(const std::string& text) {
    if (S().store.Set) {
        S().store.Set(text);
        return;
    }
    S().text = text;
    S().hasText = true;
}

std::string Clipboard::GetText() { return S().store.Get ? S().store.Get() : S().text; }

bool Clipboard::GetFormat(int format) {
    if (format == vbCFText) return S().store.Get ? !S().store.Get().empty() : S().hasText;
    return IsPictureFormat(format) && S().picture && !S().picture->IsEmpty();
}

}  // namespace forms
