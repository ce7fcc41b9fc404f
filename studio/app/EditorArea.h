#pragma once
#include <QWidget>

namespace studio {

// The studio's editor area: the widget behind the host's editor window handle. Editor windows that
// an add-in puts there with SetParent show inside it; when the person resizes the studio, the area's
// handle takes the new size and the editor windows in it are made to fill it.
class EditorArea : public QWidget {
public:
    explicit EditorArea(QWidget* parent = nullptr);
    // The handle of the host's editor window (0: none); registers the area for it.
    void SetWindow(long hWnd);
    long Window() const { return m_hWnd; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    long m_hWnd = 0;
};

}  // namespace studio
