/*
 * Keeps the last pixmap and stretch flag it was given and redraws from them on each paint:
 * background, then picture, then frame, so the frame stays visible over the picture.
 */
#include "qt/PictureWidget.h"

#include <QPainter>

namespace qtpeer {

void PictureWidget::SetPixmap(const QPixmap& pixmap, bool stretch) {
    m_pixmap = pixmap;
    m_stretch = stretch;
    update();
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (autoFillBackground()) p.fillRect(rect(), palette().color(QPalette::Window));
    if (!m_pixmap.isNull()) {
        if (m_stretch)
            p.drawPixmap(rect(), m_pixmap);
        else
            p.drawPixmap(0, 0, m_pixmap);
    }
    if (m_frame) {
        p.setPen(palette().color(QPalette::Mid));
        // drawRect outlines one pixel beyond the given size, so a 100 by 50 widget passes 99 by 49
        // to keep the right and bottom edges inside.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

}  // namespace qtpeer
