#pragma once
#include <string>

#include "forms/Picture.h"

namespace forms {

constexpr int vbCFText = 1;
constexpr int vbCFBitmap = 2;
constexpr int vbCFDIB = 8;

// The clipboard of this process: one text and one picture at a time.
class Clipboard {
public:
    static void Clear();
    static void SetData(const PicturePtr& picture, int format = vbCFBitmap);
    // The picture last set; an empty picture when none (error 5 for a format other than a picture's).
    static PicturePtr GetData(int format = vbCFBitmap);
    static void SetText(const std::string& text);
    static std::string GetText();
    static bool GetFormat(int format);
};

}  // namespace forms
