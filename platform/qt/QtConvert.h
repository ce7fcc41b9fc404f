#pragma once
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <cstdint>
#include <string>

#include "core/Variant.h"
#include "forms/Font.h"
#include "forms/ImageList.h"
#include "forms/Picture.h"

class QKeyEvent;

namespace qtpeer {

// VB's Alignment (0 left, 1 right, 2 centre) for text at the top.
Qt::Alignment TextAlignment(int vbAlignment);

// Twips to pixels at 15 twips per pixel, rounded to the nearest pixel.
int Px(float twips);
float Twips(double pixels);
QRect PxRect(float left, float top, float width, float height);

QString Q(const std::string& s);
std::string U(const QString& s);
// A caption with VB's "&" access keys ("&&" is a literal ampersand) for a widget that shows
// text as it is.
QString PlainCaption(const std::string& caption);

// A colour as the runtime stores it: 0x00BBGGRR, or a system colour 0x800000nn.
QColor Color(std::int32_t vbColor);
std::int32_t VbColor(const QColor& color);
QFont QtFont(const forms::Font& font);
// An empty pixmap for an empty picture or a format Qt cannot read (metafiles).
QPixmap Pixmap(const forms::Picture& picture);
// An image of an image list as it is drawn: with the list's mask colour transparent when
// UseMaskColor is on. Error 35601 when the list lacks it.
QPixmap ListImagePixmap(const forms::ImageList& list, const core::Variant& indexOrKey);

// The key code a KeyDown would report for the Qt key (0 when it has none) and the shift state.
int KeyCode(const QKeyEvent& event);
int ShiftState(Qt::KeyboardModifiers modifiers);
int MouseButtons(Qt::MouseButtons buttons);
int MouseButton(Qt::MouseButton button);

}  // namespace qtpeer
