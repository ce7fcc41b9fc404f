/*
 * Shows a runtime text box in a QLineEdit or a QPlainTextEdit and keeps the selection in step both
 * ways. Update pushes text and selection to Qt; after a mouse release TakeSelectionFromQt carries
 * the person's selection back. The two sides count positions differently, so both directions pass
 * through ToQt and FromQt.
 */
#include "qt/TextBoxPeer.h"

#include <QMouseEvent>
#include <QTextCursor>

#include "forms/UserInput.h"
#include "qt/FormPeer.h"
#include "qt/QtConvert.h"

namespace qtpeer {

namespace {

// The text as shown: a multi-line box shows "\r\n" as one break.
QString Shown(const std::string& text, bool multiLine) {
    QString s = Q(text);
    // Just the pair is replaced; a lone "\r" or "\n" stays. ToQt and FromQt skip the "\r" of a
    // pair to match, so the three must change together.
    if (multiLine) s.replace("\r\n", "\n");
    return s;
}

}  // namespace

TextBoxPeer::TextBoxPeer(FormPeer& form, forms::TextBox& box) : WidgetPeer(form, box) {
    // MultiLine is read once, here. Exactly one of m_area and m_edit is set, and the rest of the
    // class tests them to tell the two kinds apart.
    if (box.MultiLine()) {
        m_area = new QPlainTextEdit;
        SetWidget(m_area);
        m_area->setFocusPolicy(Qt::ClickFocus);
        // The viewport is the child that receives the mouse in a text area, so it needs the same
        // focus policy.
        m_area->viewport()->setFocusPolicy(Qt::ClickFocus);
    } else {
        m_edit = new QLineEdit;
        SetWidget(m_edit);
        m_edit->setFocusPolicy(Qt::ClickFocus);
    }
}

QWidget* TextBoxPeer::FocusWidget() const { return m_area ? static_cast<QWidget*>(m_area) : m_edit; }

// With "a\r\nb" in a text area, position 3 counts "a" as 1, skips "\r" and counts "\n" as 1,
// giving 2; a line edit gives 3. Code points above 0xFFFF count 2. A position past the end stops
// at the end, and a negative one gives 0.
int TextBoxPeer::ToQt(long position) const {
    const auto& t = static_cast<forms::TextBox&>(*m_control);
    const std::u32string cps = Q(t.Text()).toStdU32String();
    int units = 0;
    for (long i = 0; i < position && i < static_cast<long>(cps.size()); ++i) {
        const char32_t c = cps[static_cast<std::size_t>(i)];
        if (m_area && c == U'\r' && i + 1 < static_cast<long>(cps.size()) && cps[static_cast<std::size_t>(i + 1)] == U'\n') continue;
        units += c > 0xFFFF ? 2 : 1;
    }
    return units;
}

long TextBoxPeer::FromQt(int position) const {
    const auto& t = static_cast<forms::TextBox&>(*m_control);
    const std::u32string cps = Q(t.Text()).toStdU32String();
    int units = 0;
    long i = 0;
    // The reverse walk: in the same text Qt position 2 gives 3, and position 1 gives 1, before the
    // "\r". A position inside a surrogate pair moves on to the end of that character.
    for (; i < static_cast<long>(cps.size()) && units < position; ++i) {
        const char32_t c = cps[static_cast<std::size_t>(i)];
        if (m_area && c == U'\r' && i + 1 < static_cast<long>(cps.size()) && cps[static_cast<std::size_t>(i + 1)] == U'\n') continue;
        units += c > 0xFFFF ? 2 : 1;
    }
    return i;
}

void TextBoxPeer::Update(std::string_view p) {
    auto& t = static_cast<forms::TextBox&>(*m_control);
    const bool all = p.empty();
    if (all || p == "Text" || p == "SelStart" || p == "SelLength") {
        const QString text = Shown(t.Text(), m_area != nullptr);
        const int start = ToQt(t.SelStart());
        const int end = ToQt(t.SelStart() + t.SelLength());
        if (m_edit) {
            // Setting the text resets caret and selection, so it is done just when the text
            // differs, and before the selection is applied.
            if (m_edit->text() != text) m_edit->setText(text);
            if (end > start)
                m_edit->setSelection(start, end - start);
            else
                m_edit->setCursorPosition(start);
        } else {
            if (m_area->toPlainText() != text) m_area->setPlainText(text);
            QTextCursor c = m_area->textCursor();
            c.setPosition(start);
            // KeepAnchor leaves the anchor at start and moves the caret to end, which selects the
            // range; with equal values it merely places the caret.
            c.setPosition(end, QTextCursor::KeepAnchor);
            m_area->setTextCursor(c);
        }
    }
    if (all || p == "Alignment") {
        const Qt::Alignment a = t.Alignment() == 1 ? Qt::AlignRight : t.Alignment() == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        if (m_edit) m_edit->setAlignment(a);
    }
    if (all || p == "Locked" || p == "Enabled") {
        if (m_edit) m_edit->setReadOnly(t.Locked());
        if (m_area) m_area->setReadOnly(t.Locked());
    }
}

void TextBoxPeer::TakeSelectionFromQt() {
    if (!m_control) return;
    auto& t = static_cast<forms::TextBox&>(*m_control);
    int anchor, position;
    if (m_edit) {
        // A line edit reports -1 as its selection start when nothing is selected, so the caret
        // position stands in for both ends.
        anchor = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
        position = m_edit->hasSelectedText() ? m_edit->selectionEnd() : anchor;
    } else {
        const QTextCursor c = m_area->textCursor();
        anchor = c.selectionStart();
        position = c.selectionEnd();
    }
    // Both branches deliver the lower end first, so the length is not negative; the direction in
    // which the person dragged is not kept.
    const long start = FromQt(anchor), len = FromQt(position) - start;
    if (start == t.SelStart() && len == t.SelLength()) return;
    // The bracket marks these changes as an update in progress, which the form reports through
    // Updating().
    m_form.BeginUpdate();
    t.SetSelStart(start);
    t.SetSelLength(len);
    m_form.EndUpdate();
}

bool TextBoxPeer::Filter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        // The filter sees the press before the widget does, so the runtime focus moves first;
        // other buttons leave it alone.
        if (me->button() == Qt::LeftButton) Act([](forms::Control& c) { forms::UserInput::Focus(c); });
        return false;  // Qt puts the caret
    }
    // Where the person put the caret or what they selected becomes SelStart/SelLength.
    if (event->type() == QEvent::MouseButtonRelease) TakeSelectionFromQt();
    return false;
}

}  // namespace qtpeer
