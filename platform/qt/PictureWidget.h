#pragma once
#include <QPixmap>
#include <QWidget>

namespace qtpeer {

// Paints a picture at its own size from the top-left corner, or stretched over the whole widget.
class PictureWidget : public QWidget {
public:
    explicit PictureWidget(bool frame) : m_frame(frame) {}
    void SetPixmap(const QPixmap& pixmap, bool stretch);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_pixmap;
    bool m_stretch = false;
    bool m_frame;
};

}  // namespace qtpeer
