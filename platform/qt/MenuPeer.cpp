/*
 * Shows one menu control as a Qt action or submenu and carries the person's clicks back to it.
 * AddTo builds the Qt object for the menu and, through the peers of its items, for everything
 * below it; Show then copies caption and state, again on later property changes. Both click
 * handlers run inside the runtime's Act. FillPopup works apart from this: it builds throwaway
 * actions for a popup and raises no Click itself.
 */
#include "qt/MenuPeer.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "forms/Runtime.h"
#include "qt/FormPeer.h"
#include "qt/QtConvert.h"
#include "qt/QtRuntime.h"

namespace qtpeer {

namespace {

// Gives the shortcut text, or an empty string for a key it has no name for, and Text then shows
// the caption alone. Modifiers are put in front one by one, so Ctrl ends up first: key 46 with
// Shift and Ctrl gives "Ctrl+Shift+Del". 45 and 46 are tested before the printable range, which
// would turn them into "-" and ".".
QString KeyName(int keyCode, int shift) {
    QString name;
    if (keyCode >= 112 && keyCode <= 123) name = "F" + QString::number(keyCode - 111);
    else if (keyCode == 46) name = "Del";
    else if (keyCode == 45) name = "Ins";
    else if (keyCode > 32 && keyCode < 127) name = QString(QChar(keyCode));
    else return {};
    if (shift & forms::vbShiftMask) name = "Shift+" + name;
    if (shift & forms::vbAltMask) name = "Alt+" + name;
    if (shift & forms::vbCtrlMask) name = "Ctrl+" + name;
    return name;
}

}  // namespace

MenuPeer::MenuPeer(FormPeer& form, forms::Menu& menu) : m_form(form), m_menu(&menu) {}

MenuPeer::~MenuPeer() {
    // m_menu is null once the control has gone, and a control that already has another peer keeps
    // it.
    if (m_menu && m_menu->Peer() == this) m_menu->SetPeer(nullptr);
}

QString MenuPeer::Text(const forms::Menu& m) {
    QString text = Q(m.Caption());
    QString key = KeyName(m.ShortcutKey(), m.ShortcutShift());
    if (!key.isEmpty()) text += "\t" + key;
    return text;
}

void MenuPeer::DropQtObject() {
    // Hidden at once, since deleteLater leaves the object alive until the event loop runs again.
    if (m_action) m_action->setVisible(false);
    if (m_shown) m_shown->deleteLater();  // it may be the action being triggered right now
    m_shown.clear();
    m_action.clear();
}

void MenuPeer::AddTo(QWidget* parent) {
    if (!m_menu) return;
    // A rebuild of the menu bar makes new actions; the old ones go.
    DropQtObject();
    forms::Menu& m = *m_menu;
    if (m.IsSeparator()) {
        auto* sep = new QAction(parent);
        sep->setSeparator(true);
        m_action = sep;
        m_shown = sep;
    } else if (m.HasItems()) {
        auto* sub = new QMenu(Q(m.Caption()), parent);
        for (forms::Menu* item : m.Items())
            if (auto* p = dynamic_cast<MenuPeer*>(item->Peer())) p->AddTo(sub);
        forms::Menu* self = m_menu;
        QObject::connect(sub, &QMenu::aboutToShow, sub, [this, self] {
            if (!m_menu) return;
            // The handler may unload this very menu; the strong reference keeps self valid until
            // Act returns.
            auto keep = self->weak_from_this().lock();
            m_form.Runtime().Act(
                [&] {
                    self->RaiseClick();
                    forms::DoEvents();
                },
                true, self);
        });
        m_action = sub->menuAction();
        m_shown = sub;
    } else {
        auto* action = new QAction(Text(m), parent);
        forms::Menu* self = m_menu;
        QObject::connect(action, &QAction::triggered, action, [this, self] {
            if (!m_menu) return;
            auto keep = self->weak_from_this().lock();
            m_form.Runtime().Act(
                [&] {
                    // Asked of the control at the moment of the click, as the action holds just
                    // what Show last copied.
                    if (self->Enabled() && self->Visible()) self->RaiseClick();
                    forms::DoEvents();
                },
                true, self);
        });
        m_action = action;
        m_shown = action;
    }
    if (auto* bar = qobject_cast<QMenuBar*>(parent))
        bar->addAction(m_action);
    else
        parent->addAction(m_action);
    Show();
}

void MenuPeer::Show() {
    if (!m_action || !m_menu) return;
    forms::Menu& m = *m_menu;
    if (!m.IsSeparator()) m_action->setText(m.HasItems() ? Q(m.Caption()) : Text(m));
    m_action->setVisible(m.Visible());
    m_action->setEnabled(m.Enabled());
    // Checkable only while checked, so an unchecked item shows no empty box.
    m_action->setCheckable(m.Checked());
    m_action->setChecked(m.Checked());
}

void MenuPeer::PropertyChanged(forms::Control& control, std::string_view property) {
    if (&control != m_menu) return;
    // A top-level menu that appears or goes has the form rebuild its menus; other changes are made
    // in place.
    if (property == "Visible" && !m_menu->ParentMenu()) {
        m_form.RebuildMenus();
        return;
    }
    Show();
}

void MenuPeer::ControlDestroyed(forms::Control& control) {
    if (&control != m_menu) return;
    // Cleared before MenuGone, so that neither a late signal nor the destructor touches the dying
    // control.
    m_menu = nullptr;
    m_form.MenuGone(*this);  // the form's peer owns this one and deletes it later
}

void MenuPeer::FillPopup(QMenu* menu, forms::Menu& source, std::map<QAction*, std::weak_ptr<core::Object>>& chosen) {
    for (forms::Menu* item : source.Items()) {
        if (!item->Visible()) continue;
        if (item->IsSeparator()) {
            menu->addSeparator();
        } else if (item->HasItems()) {
            QMenu* sub = menu->addMenu(Q(item->Caption()));
            sub->setEnabled(item->Enabled());
            FillPopup(sub, *item, chosen);
        } else {
            QAction* a = menu->addAction(Text(*item));
            a->setEnabled(item->Enabled());
            a->setCheckable(item->Checked());
            a->setChecked(item->Checked());
            // Items of nested submenus land in the same map; separators and submenu titles do not,
            // so they can't be a choice.
            chosen[a] = item->weak_from_this();
        }
    }
}

}  // namespace qtpeer
