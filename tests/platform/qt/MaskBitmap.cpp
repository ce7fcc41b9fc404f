/*
 * Builds a test picture by way of an in-memory BMP and turns three pixels of a drawn image into
 * one comparable string.
 */
#include "MaskBitmap.h"

#include <QBuffer>

forms::PicturePtr MaskBitmap(QColor background, QColor bottomLeft) {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(background);
    for (int y = 6; y < 10; ++y)
        for (int x = 6; x < 10; ++x) img.setPixelColor(x, y, Qt::red);
    img.setPixelColor(0, 15, bottomLeft);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "BMP");
    return forms::Picture::FromBytes(core::Bytes(data.begin(), data.end()));
}

std::string RenderMasked(const QImage& image) {
    auto px = [&](int x, int y) {
        QColor c = image.pixelColor(x, y);
        // The name leaves out alpha, so a partly transparent pixel still reads as its plain
        // colour.
        return c.alpha() == 0 ? std::string("-") : c.name().toStdString();
    };
    return px(2, 2) + "/" + px(7, 7) + "/" + px(0, 15);
}
