#pragma once
#include <QColor>
#include <QImage>
#include <string>

#include "forms/Picture.h"

// A 16x16 bitmap as the editor's images are drawn: a background colour with a red square in
// the middle, the bottom-left pixel given its own colour.
forms::PicturePtr MaskBitmap(QColor background, QColor bottomLeft);
// "background/square/bottom-left" of such an image as drawn, each pixel "-" (transparent) or
// its colour's name.
std::string RenderMasked(const QImage& image);
