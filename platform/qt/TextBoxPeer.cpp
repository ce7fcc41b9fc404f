/*
 * Keeps a Qt line edit or plain text area in step with a runtime text box, in both directions.
 * Update pushes text, selection, alignment and the locked state to Qt; selections made in Qt come
 * back through TakeSelectionFromQt. ToQt and FromQt translate positions between the two, since the
 * runtime counts code points and Qt counts UTF-16 units. The form's updating state keeps a
 * selection shown by Update from being read back as the person's.
 */
#include "qt/TextBoxPeer.h"

#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>
#include <QTextCursor>

#include "forms/UserInput.h"
#include "qt/FormPeer.h"
#include "qt/QtConvert.h"

namespace qtpeer {

namespace {

// The text as shown: a multi-line box shows "\r\n" as one break.
QString Shown(const std::string& text, bool multiLine) {
    QString s = Q(text);
    if (multiLine) s.replace("\r\n", "\n");
    return s;
}

}  // namespace

TextBoxPeer::TextBoxPeer(FormPeer& form, forms::TextBox& box) : WidgetPeer(form, box) {
    if (box.MultiLine()) {
        m_area = new QPlainTextEdit;
        SetWidget(m_area);
        // Must follow SetWidget, which sets the policy to NoFocus.
        m_area->setFocusPolicy(Qt::ClickFocus);
        m_area->viewport()->setFocusPolicy(Qt::ClickFocus);
    } else {
        m_edit = new QLineEdit;
        SetWidget(m_edit);
        m_edit->setFocusPolicy(Qt::ClickFocus);
    }
    // What the person selects with the mouse (a drag, a double click on a word) becomes SelStart
    // and SelLength; the peer's own showing of the runtime's selection is not taken back.
    auto take = [this] {
        if (!m_form.Updating()) Guard([this] { TakeSelectionFromQt(); });
    };
    if (m_edit) {
        QObject::connect(m_edit, &QLineEdit::selectionChanged, m_edit, take);
        QObject::connect(m_edit, &QLineEdit::cursorPositionChanged, m_edit, take);
    } else {
        QObject::connect(m_area, &QPlainTextEdit::selectionChanged, m_area, take);
        QObject::connect(m_area, &QPlainTextEdit::cursorPositionChanged, m_area, take);
    }
}

QWidget* TextBoxPeer::FocusWidget() const { return m_area ? static_cast<QWidget*>(m_area) : m_edit; }

// Counts the Qt units before a runtime position; positions past the end stop at the end. In a
// multi-line box with "a\r\nb", position 3 (before b) gives 2, because the "\r" of a pair is not
// shown. A character above 0xFFFF counts 2.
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

// The reverse of ToQt: in a multi-line box with "a\r\nb", Qt position 2 gives 3. A position inside
// a surrogate pair comes out after the whole character.
long TextBoxPeer::FromQt(int position) const {
    const auto& t = static_cast<forms::TextBox&>(*m_control);
    const std::u32string cps = Q(t.Text()).toStdU32String();
    int units = 0;
    long i = 0;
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
            // Set only when different, since setText moves the caret and drops the selection.
            if (m_edit->text() != text) m_edit->setText(text);
            if (end > start)
                m_edit->setSelection(start, end - start);
            else
                m_edit->setCursorPosition(start);
        } else {
            if (m_area->toPlainText() != text) m_area->setPlainText(text);
            QTextCursor c = m_area->textCursor();
            c.setPosition(start);
            // KeepAnchor leaves the anchor at start and moves only the caret, which makes the
            // selection.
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
    // The widget can outlive its control for a while and still send signals.
    if (!m_control) return;
    auto& t = static_cast<forms::TextBox&>(*m_control);
    int anchor, caret;
    if (m_edit) {
        caret = m_edit->cursorPosition();
        // QLineEdit does not tell its anchor, so it is taken as the end of the selection opposite
        // the caret: with 2 to 5 selected and the caret at 2, the anchor is 5.
        anchor = !m_edit->hasSelectedText() ? caret
                 : caret == m_edit->selectionStart() ? m_edit->selectionEnd()
                                                     : m_edit->selectionStart();
    } else {
        const QTextCursor c = m_area->textCursor();
        anchor = c.anchor();
        caret = c.position();
    }
    const long a = FromQt(anchor), p = FromQt(caret);
    // Compares without direction: anchor 5 and caret 2 match SelStart 2 with SelLength 3. Stopping
    // here spares the runtime a selection it already has, as several Qt signals can tell of one
    // change.
    if (std::min(a, p) == t.SelStart() && std::abs(a - p) == t.SelLength()) return;
    // Marks the form as updating, so signals from any redisplay that InputSelect causes are
    // ignored by the slots.
    m_form.BeginUpdate();
    t.InputSelect(a, p);
    m_form.EndUpdate();
}

bool TextBoxPeer::Filter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        // The runtime moves its focus first; returning false then lets Qt handle the same press.
        if (me->button() == Qt::LeftButton) Act([](forms::Control& c) { forms::UserInput::Focus(c); });
        return false;  // Qt puts the caret
    }
    // Where the person put the caret or what they selected becomes SelStart/SelLength.
    if (event->type() == QEvent::MouseButtonRelease) TakeSelectionFromQt();
    return false;
}

}  // namespace qtpeer
