#include "qt/TextBoxPeer.h"

#include <QMouseEvent>

#include "forms/UserInput.h"
#include "qt/FormPeer.h"
#include "qt/QtConvert.h"

namespace qtpeer {

TextBoxPeer::TextBoxPeer(FormPeer& form, forms::TextBox& box) : WidgetPeer(form, box), m_edit(new QLineEdit) {
    SetWidget(m_edit);
    m_edit->setFocusPolicy(Qt::ClickFocus);
}

void TextBoxPeer::Update(std::string_view p) {
    auto& t = static_cast<forms::TextBox&>(*m_control);
    const bool all = p.empty();
    if (all || p == "Text" || p == "SelStart" || p == "SelLength") {
        QString text = Q(t.Text());
        if (m_edit->text() != text) m_edit->setText(text);
        // Positions are code points in the runtime, UTF-16 units in Qt.
        auto units = [&](long cp) {
            const QString& prefix = text;
            qsizetype i = 0;
            for (long n = 0; n < cp && i < prefix.size(); ++n) i += prefix[i].isHighSurrogate() ? 2 : 1;
            return static_cast<int>(i);
        };
        int start = units(t.SelStart());
        int end = units(t.SelStart() + t.SelLength());
        if (end > start)
            m_edit->setSelection(start, end - start);
        else
            m_edit->setCursorPosition(start);
    }
    if (all || p == "Alignment")
        m_edit->setAlignment(t.Alignment() == 1 ? Qt::AlignRight : t.Alignment() == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
    if (all || p == "Locked" || p == "Enabled") m_edit->setReadOnly(t.Locked());
}

bool TextBoxPeer::Filter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton) Act([](forms::Control& c) { forms::UserInput::Focus(c); });
        return false;  // Qt puts the caret
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // Where the person put the caret or what they selected becomes SelStart/SelLength.
        if (!m_control || !m_edit) return false;
        auto& t = static_cast<forms::TextBox&>(*m_control);
        const QString text = m_edit->text();
        int startUnit = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
        int lenUnit = m_edit->hasSelectedText() ? static_cast<int>(m_edit->selectedText().size()) : 0;
        auto cps = [&](int from, int count) { return static_cast<long>(text.mid(from, count).toUcs4().size()); };
        long start = cps(0, startUnit), len = cps(startUnit, lenUnit);
        if (start != t.SelStart() || len != t.SelLength()) {
            m_form.BeginUpdate();
            t.SetSelStart(start);
            t.SetSelLength(len);
            m_form.EndUpdate();
        }
        return false;
    }
    return false;
}

}  // namespace qtpeer
