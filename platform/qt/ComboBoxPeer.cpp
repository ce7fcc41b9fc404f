/*
 * Shows a combo control in a QComboBox and hands a picked entry to the runtime. Update writes
 * style, entries and selection in that order, because the text needs a line edit and the index
 * needs its entry.
 */
#include "qt/ComboBoxPeer.h"

#include <QLineEdit>

#include "forms/UserInput.h"
#include "qt/FormPeer.h"
#include "qt/ListSync.h"
#include "qt/QtConvert.h"

namespace qtpeer {

ComboBoxPeer::ComboBoxPeer(FormPeer& form, forms::ComboBox& combo) : WidgetPeer(form, combo), m_combo(new QComboBox) {
    SetWidget(m_combo);
    // activated comes from a choice by the person, not from setCurrentIndex, so Update does not
    // trigger it.
    QObject::connect(m_combo, &QComboBox::activated, m_combo, [this](int index) {
        if (m_form.Updating()) return;
        Act([index](forms::Control& c) { forms::UserInput::Choose(c, index); });
        Guard([this] { SyncAll(); });
    });
}

bool ComboBoxPeer::WantsQtFocus() const { return m_combo->isEditable(); }

QWidget* ComboBoxPeer::FocusWidget() const {
    return m_combo->lineEdit() ? static_cast<QWidget*>(m_combo->lineEdit()) : m_combo;
}

void ComboBoxPeer::Update(std::string_view p) {
    auto& c = static_cast<forms::ComboBox&>(*m_control);
    const bool all = p.empty();
    if (all || p == "Style") {
        const bool editable = c.Style() != forms::vbComboDropdownList;
        if (m_combo->isEditable() != editable) {
            m_combo->setEditable(editable);
            // Turning editable on creates a new line edit, so it needs its focus policy and the
            // form's event filter again.
            if (editable) {
                m_combo->lineEdit()->setFocusPolicy(Qt::ClickFocus);
                m_form.Watch(m_combo);
            }
        }
    }
    if (all || p == "Items") {
        std::vector<std::string> now;
        for (int i = 0; i < c.ListCount(); ++i) now.push_back(c.List(i));
        SyncEntries(
            m_shown, now, [this](int i, const std::string& t) { m_combo->insertItem(i, Q(t)); },
            [this](int i) { m_combo->removeItem(i); }, [this] { m_combo->clear(); });
    }
    if (all || p == "Items" || p == "ListIndex" || p == "Text") {
        m_combo->setCurrentIndex(c.ListIndex());
        if (m_combo->isEditable()) {
            QString text = Q(c.Text());
            // setText moves the cursor to the end and drops the selection, so equal text is left
            // alone.
            if (m_combo->lineEdit()->text() != text) m_combo->lineEdit()->setText(text);
        }
    }
}

}  // namespace qtpeer
