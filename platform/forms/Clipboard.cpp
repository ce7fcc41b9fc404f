/*
 * Keeps one picture and one text in process-wide state. The two are independent: setting one
 * leaves the other in place, and only Clear drops both.
 */
#include "forms/Clipboard.h"

#include "core/Error.h"

namespace forms {

namespace {
struct ClipboardState {
    PicturePtr picture;
    std::string text;
    bool hasText = false;
};
ClipboardState& S() {
    static ClipboardState s;
    return s;
}
bool IsPictureFormat(int format) { return format == vbCFBitmap || format == vbCFDIB || format == 3 || format == 14; }
}  // namespace

void Clipboard::Clear() { S() = ClipboardState{}; }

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
    S().text = text;
    S().hasText = true;
}

std::string Clipboard::GetText() { return S().text; }

bool Clipboard::GetFormat(int format) {
    // A flag and not the text decides, so SetText("") still counts as having text.
    if (format == vbCFText) return S().hasText;
    return IsPictureFormat(format) && S().picture && !S().picture->IsEmpty();
}

}  // namespace forms
