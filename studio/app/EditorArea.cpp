/*
 * Hosts a window, known by its handle, inside a Qt widget and keeps it filling that widget:
 * SetWindow registers the handle with the runtime and sizes the window, and resizeEvent sizes it
 * again along with the embedded forms whose parent it is.
 */
#include "studio/app/EditorArea.h"

#include <QPainter>

#include "forms/Form.h"
#include "qt/FormPeer.h"
#include "qt/QtRuntime.h"
#include "win32/Window.h"

namespace studio {

EditorArea::EditorArea(QWidget* parent) : QWidget(parent) { setMinimumSize(200, 150); }

void EditorArea::SetWindow(long hWnd) {
    m_hWnd = hWnd;
    // Zero means no window: later resizes then stop at the handle check.
    if (!hWnd) return;
    if (auto* rt = qtpeer::QtRuntime::Current()) rt->RegisterHostWindow(hWnd, this);
    win32::MoveWindow(hWnd, 0, 0, width(), height());
}

void EditorArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The stored handle can outlive its window, so it is checked on each resize.
    if (!m_hWnd || !win32::IsWindow(m_hWnd)) return;
    auto* rt = qtpeer::QtRuntime::Current();
    if (!rt) {
        win32::MoveWindow(m_hWnd, 0, 0, width(), height());
        return;
    }
    // The editor's windows resize with the area (their Resize handlers run here).
    rt->Act([&] {
        win32::MoveWindow(m_hWnd, 0, 0, width(), height());
        for (qtpeer::FormPeer* p : rt->FormPeers()) {
            forms::Form* f = p->Form();
            if (f && p->Embedded() && win32::GetParent(f->hWnd()) == m_hWnd)
                win32::MoveWindow(f->hWnd(), 0, 0, width(), height());
        }
    });
}

void EditorArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
}

}  // namespace studio
