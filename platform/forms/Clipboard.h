#pragma once
#include <functional>
#include <string>

#include "forms/Picture.h"

namespace forms {

constexpr int vbCFText = 1;
constexpr int vbCFBitmap = 2;
constexpr int vbCFDIB = 8;

// The clipboard: one text and one picture at a time. The text is the process's own unless a window
// system's clipboard is installed for it (the Qt runtime does), so that it goes to and comes from
// other programs.
class Clipboard {
public:
    struct TextStore {
        std::function<void(const std::string&)> Set;
        std::function<std::string()> Get;  // "" when it holds no text
        std::function<void()> Clear;
    };
    // An empty store goes back to the process's own text; the previous store is returned.
    static TextStore SetTextStore(TextStore store);
    static void Clear();
    static void SetData(const PicturePtr& picture, int format = vbCFBitmap);
    // The picture last set; an empty picture when none (error 5 for a format other than a picture's).
    static PicturePtr GetData(int format = vbCFBitmap);
    static void SetText(const std::string& text);
    static std::string GetText();
    static bool GetFormat(int format);
};

}  // namespace forms
