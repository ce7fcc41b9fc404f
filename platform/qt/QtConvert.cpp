/*
 * Converts values between the forms runtime and Qt in small free functions that keep no state:
 * lengths, UTF-8 text, packed colours, fonts, pictures, and key and mouse codes. The larger ones
 * build on the smaller: PxRect on Px, PlainCaption and QtFont on Q, ListImagePixmap on Pixmap and
 * Color. System colours are read from the application palette at the time of the call, so a colour
 * that was converted earlier does not follow a later palette change.
 */
#include "qt/QtConvert.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPalette>
#include <cmath>

#include "forms/Control.h"
#include "forms/Form.h"

namespace qtpeer {

Qt::Alignment TextAlignment(int vbAlignment) {
    switch (vbAlignment) {
        case 1: return Qt::AlignRight | Qt::AlignTop;
        case 2: return Qt::AlignHCenter | Qt::AlignTop;
        default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

// lround takes halves away from zero, so 22.5 twips (1.5 pixels) give 2 and -22.5 give -2; a plain
// cast would cut both towards zero.
int Px(float twips) { return static_cast<int>(std::lround(twips / forms::TwipsPerPixel)); }

float Twips(double pixels) { return static_cast<float>(pixels * forms::TwipsPerPixel); }

// Position and size are rounded separately, so the right edge can differ by a pixel from Px(left +
// width): left 7 and width 7 both round to 0, while 14 twips round to 1. A negative size becomes
// 0.
QRect PxRect(float left, float top, float width, float height) {
    return QRect(Px(left), Px(top), std::max(0, Px(width)), std::max(0, Px(height)));
}

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string U(const QString& s) { return s.toUtf8().toStdString(); }

QString PlainCaption(const std::string& caption) {
    QString out;
    QString in = Q(caption);
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '&') {
            // A doubled "&" yields one and skips its partner; a single one is dropped, also at the
            // end of the text. "A&&B &C" becomes "A&B C".
            if (i + 1 < in.size() && in[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += in[i];
    }
    return out;
}

QColor Color(std::int32_t vb) {
    auto u = static_cast<std::uint32_t>(vb);
    // The top bit marks a system colour, and then just the low byte selects the palette role; the
    // bytes between are ignored.
    if (u & 0x80000000u) {
        const QPalette p = QApplication::palette();
        switch (u & 0xFFu) {
            case 0x05: return p.color(QPalette::Base);        // window background
            case 0x08: return p.color(QPalette::Text);        // window text
            case 0x0D: return p.color(QPalette::Highlight);
            case 0x0E: return p.color(QPalette::HighlightedText);
            case 0x11: return p.color(QPalette::Disabled, QPalette::Text);
            case 0x12: return p.color(QPalette::ButtonText);
            case 0x18: return p.color(QPalette::ToolTipBase);
            default: return p.color(QPalette::Button);        // button face and the rest
        }
    }
    // Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF));
}

// Alpha is dropped and the top byte stays 0, so the result is a plain colour even when the QColor
// came from a system colour; the link to the palette is lost in a round trip.
std::int32_t VbColor(const QColor& c) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
                                     (static_cast<std::uint32_t>(c.blue()) << 16));
}

QFont QtFont(const forms::Font& font) {
    QFont f(Q(font.Name()));
    f.setPointSizeF(font.Size());
    f.setWeight(font.Bold() ? QFont::Bold : QFont::Normal);
    f.setItalic(font.Italic());
    f.setUnderline(font.Underline());
    f.setStrikeOut(font.Strikethrough());
    return f;
}

QPixmap Pixmap(const forms::Picture& picture) {
    QPixmap pm;
    if (picture.IsEmpty()) return pm;
    const core::Bytes& data = picture.Data();
    std::string format = picture.FormatName();
    // Cursor files share the icon container layout, so Qt's icon reader is asked to decode them.
    if (format == "cur") format = "ico";
    // When decoding fails the pixmap stays null, which callers have to test before they use its
    // pixels.
    pm.loadFromData(reinterpret_cast<const uchar*>(data.data()), static_cast<uint>(data.size()), format.c_str());
    return pm;
}

QPixmap ListImagePixmap(const forms::ImageList& list, const core::Variant& indexOrKey) {
    QPixmap pm = Pixmap(*list.Item(indexOrKey).Picture());
    // The null test must come before the mask is worked out: a null image has no bottom-left pixel
    // to read.
    if (!list.UseMaskColor() || pm.isNull()) return pm;
    // This format holds one 32-bit QRgb per pixel, which the scan line cast below relies on, and
    // it has the alpha channel that the cleared pixels need.
    QImage image = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    // A mask colour of -1 takes the bottom-left pixel as the mask; other values go through Color,
    // so a system colour works as well. Alpha plays no part in the comparison below.
    const QRgb mask = list.MaskColor() == -1 ? image.pixel(0, image.height() - 1) : Color(list.MaskColor()).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qRed(line[x]) == qRed(mask) && qGreen(line[x]) == qGreen(mask) && qBlue(line[x]) == qBlue(mask))
                line[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(image);
}

int KeyCode(const QKeyEvent& e) {
    const int k = e.key();
    // Qt numbers letters, digits and function keys in unbroken runs, so an offset is enough: Key_C
    // gives 65 + 2 = 67 and Key_F5 gives 112 + 4 = 116.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 65 + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return 48 + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return 112 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as Backtab; both give 9, and ShiftState tells them apart.
        case Qt::Key_Backtab: return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Alt: return 18;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        default: return 0;
    }
}

int ShiftState(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= forms::vbShiftMask;
    if (m & Qt::ControlModifier) s |= forms::vbCtrlMask;
    if (m & Qt::AltModifier) s |= forms::vbAltMask;
    return s;
}

int MouseButton(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return forms::vbLeftButton;
        case Qt::RightButton: return forms::vbRightButton;
        case Qt::MiddleButton: return forms::vbMiddleButton;
        default: return 0;
    }
}

// Combines the buttons held down into one mask, whereas MouseButton translates the single button
// an event is about.
int MouseButtons(Qt::MouseButtons b) {
    int out = 0;
    if (b & Qt::LeftButton) out |= forms::vbLeftButton;
    if (b & Qt::RightButton) out |= forms::vbRightButton;
    if (b & Qt::MiddleButton) out |= forms::vbMiddleButton;
    return out;
}

}  // namespace qtpeer
