/*
 * Builds a row of Qt buttons and separator lines from a toolbar's button list. A change to the
 * buttons or the image list rebuilds the whole row, with no attempt to match old widgets to new
 * ones. Clicks go back to the runtime as a choice by button index.
 */
#include "qt/ToolbarPeer.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>

#include "forms/UserInput.h"
#include "qt/FormPeer.h"
#include "qt/QtConvert.h"

namespace qtpeer {

ToolbarPeer::ToolbarPeer(FormPeer& form, forms::Toolbar& toolbar) : WidgetPeer(form, toolbar), m_bar(new QWidget) {
    auto* layout = new QHBoxLayout(m_bar);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    SetWidget(m_bar);
}

void ToolbarPeer::Update(std::string_view p) {
    if (p.empty() || p == "Buttons" || p == "ImageList") Rebuild();
}

void ToolbarPeer::Rebuild() {
    auto& t = static_cast<forms::Toolbar&>(*m_control);
    auto* layout = static_cast<QHBoxLayout*>(m_bar->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        // A handler of the old button or panel may be what changed them: they go after its event.
        if (QWidget* w = item->widget()) {
            // Deferred deletion leaves the old widget a child of the bar for now, so it is hidden
            // at once.
            w->hide();
            w->deleteLater();
        }
        // takeAt hands the layout item to the caller, and deleting the item does not delete its
        // widget.
        delete item;
    }
    for (int i = 1; i <= t.ButtonCount(); ++i) {
        forms::ToolbarButton& b = t.Buttons(core::Variant(i));
        // Skipped buttons still use up their index. With a separator at 2, the button after it
        // sends 3, the runtime's own number, not its place among the Qt buttons.
        if (!b.Visible()) continue;
        if (b.Style() == forms::tbrSeparator) {
            auto* line = new QFrame;
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            layout->addWidget(line);
            continue;
        }
        auto* button = new QToolButton;
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(Q(b.ToolTipText()));
        button->setEnabled(b.Enabled());
        button->setObjectName(Q(b.Key()));
        if (t.ImageListRef() && !b.Image().IsEmpty()) {
            try {
                button->setIcon(QIcon(ListImagePixmap(*t.ImageListRef(), b.Image())));
                button->setIconSize(QSize(t.ImageListRef()->ImageWidth(), t.ImageListRef()->ImageHeight()));
            } catch (const core::Error&) {
                button->setText(Q(b.Key()));  // an image the list lacks: show the key rather than nothing
            }
        } else {
            button->setText(Q(b.Key()));
        }
        // Captures i by value because the slot runs long after the loop; the button as context
        // ends the connection with it.
        QObject::connect(button, &QToolButton::clicked, button, [this, i] {
            if (m_form.Updating()) return;
            Act([i](forms::Control& c) { forms::UserInput::Choose(c, i); });
        });
        layout->addWidget(button);
    }
    // The stretch takes the spare width, so the buttons stay packed at the start of the row.
    layout->addStretch(1);
    m_form.Watch(m_bar);  // the new buttons and panels report presses like the rest of the window
}

}  // namespace qtpeer
