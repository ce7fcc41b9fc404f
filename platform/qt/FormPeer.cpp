/*
 * Keeps one Qt window in step with a form and carries the person's input back to the runtime.
 * Property changes run from the form to the widgets between BeginUpdate and EndUpdate, so that the
 * resizes they cause are not taken for the person's. Input runs the other way: eventFilter catches
 * what is thrown, Route sorts the event, and Key, PersonResized or the owning peer's Filter starts
 * the action. An action can destroy the form, which sets m_form to null, so m_form has to be
 * checked again after one. Peers of vanished controls wait in m_gone until their Qt objects are
 * deleted.
 */
#include "qt/FormPeer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/Menu.h"
#include "forms/Runtime.h"
#include "forms/UserInput.h"
#include "qt/MenuPeer.h"
#include "qt/PeerFactory.h"
#include "qt/QtConvert.h"
#include "qt/QtRuntime.h"
#include "qt/WidgetPeer.h"
#include "win32/Window.h"

namespace qtpeer {

namespace {
// PersonResized adds these to the client size to get the form's outer size. A client of 3000 by
// 2000 twips gives 3120 by 2420, or 3120 by 2720 with the menu bar showing.
constexpr float BorderTwips = 60, CaptionTwips = 300, MenuBarTwips = 300;
}

FormPeer::FormPeer(QtRuntime& runtime, forms::Form& form) : m_runtime(runtime), m_form(&form) {
    m_window = new QWidget(nullptr, Qt::Window);
    m_window->setObjectName(Q(form.Name()));
    auto* shell = new QVBoxLayout(m_window);
    shell->setContentsMargins(0, 0, 0, 0);
    // The body (menu bar and client area) moves between this window and a host; the window
    // itself is never reparented.
    m_body = new QWidget(m_window);
    m_body->setFocusPolicy(Qt::StrongFocus);
    shell->addWidget(m_body);
    auto* layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menuBar = new QMenuBar(m_body);
    // A native menu bar would leave the body on some platforms; this one has to move with it when
    // the form is embedded.
    m_menuBar->setNativeMenuBar(false);
    m_menuBar->setFixedHeight(Px(MenuBarTwips));
    layout->addWidget(m_menuBar);
    m_client = new QWidget(m_body);
    layout->addWidget(m_client, 1);
    m_window->installEventFilter(this);
    m_body->installEventFilter(this);
    m_client->installEventFilter(this);
    m_menuBar->installEventFilter(this);
    form.SetPeer(this);
    // Has to come before SyncGeometry, which adds the menu bar's height only if RebuildMenus has
    // made the bar visible.
    AddMissingPeers();
    BeginUpdate();
    m_window->setWindowTitle(Q(form.Caption()));
    m_window->setFont(QtFont(*form.Font()));
    if (form.BackColor() != 0xFFFFFF) {
        QPalette pal = m_client->palette();
        pal.setColor(QPalette::Window, Color(form.BackColor()));
        m_client->setPalette(pal);
        m_client->setAutoFillBackground(true);
    }
    SyncGeometry();
    EndUpdate();
    // Outside the update bracket: Route passes WindowActivate on only while Updating() is false.
    SyncVisible();
}

FormPeer::~FormPeer() {
    QuitLoops();
    // Deleting the widgets sends events; none may reach this half-destroyed peer.
    for (auto& [o, p] : m_watched) o->removeEventFilter(this);
    if (m_window) m_window->removeEventFilter(this);
    if (m_body) m_body->removeEventFilter(this);
    m_watched.clear();
    m_byControl.clear();
    m_menus.clear();
    m_peers.clear();
    m_gone.clear();
    // While embedded the body is a child of the host's widget, so deleting the window would not
    // delete it.
    if (m_body && m_body->parentWidget() != m_window) delete m_body.data();
    if (m_window) delete m_window.data();
}

// Ends with delete this, so the caller must not use the peer afterwards. The form's peer pointer
// is cleared only if it still points here, and m_form is null by the time Forget and the
// destructor run.
void FormPeer::Detach() {
    QuitLoops();
    if (m_form && m_form->Peer() == this) m_form->SetPeer(nullptr);
    m_form = nullptr;
    m_runtime.Forget(*this);
    delete this;
}

WidgetPeer* FormPeer::PeerOfControl(const forms::Control& control) const {
    auto it = m_byControl.find(&control);
    return it == m_byControl.end() ? nullptr : it->second;
}

QWidget* FormPeer::WidgetOf(const forms::Control& control) const {
    WidgetPeer* p = PeerOfControl(control);
    return p ? p->Widget() : nullptr;
}

// Moves the peer out of m_peers without destroying it, or returns null if it is not there. The
// callers put it in m_gone, because one of the peer's own methods may still be on the call stack.
std::unique_ptr<forms::ControlPeer> FormPeer::TakePeer(const forms::ControlPeer& peer) {
    auto it = std::find_if(m_peers.begin(), m_peers.end(), [&](const auto& p) { return p.get() == &peer; });
    if (it == m_peers.end()) return nullptr;
    std::unique_ptr<forms::ControlPeer> out = std::move(*it);
    m_peers.erase(it);
    return out;
}

void FormPeer::Unwatch(const WidgetPeer& peer) {
    for (auto it = m_watched.begin(); it != m_watched.end();) {
        if (it->second == &peer) {
            it->first->removeEventFilter(this);
            it = m_watched.erase(it);
        } else {
            ++it;
        }
    }
}

void FormPeer::BuryGone() {
    // A gone peer is deleted once nothing of Qt can reach it: its widget (or menu action) is deleted.
    std::erase_if(m_gone, [](const std::unique_ptr<forms::ControlPeer>& p) {
        if (auto* w = dynamic_cast<WidgetPeer*>(p.get())) return w->Widget() == nullptr;
        if (auto* m = dynamic_cast<MenuPeer*>(p.get())) return !m->HasQtObject();
        return true;
    });
}

void FormPeer::PeerGone(WidgetPeer& peer) {
    BuryGone();
    std::erase_if(m_byControl, [&](const auto& e) { return e.second == &peer; });
    // Hiding a widget sends events, so the filter is removed first and they are not routed to a
    // control that is gone.
    Unwatch(peer);
    std::unique_ptr<forms::ControlPeer> owned = TakePeer(peer);
    if (QWidget* w = peer.Widget()) {
        w->hide();
        // The widget may be the one whose event is being handled right now (a button that unloads
        // itself): Qt deletes it when that event is done.
        w->deleteLater();
    }
    if (owned) m_gone.push_back(std::move(owned));
}

void FormPeer::MenuGone(MenuPeer& peer) {
    BuryGone();
    std::erase_if(m_menus, [&](const auto& e) { return e.second == &peer; });
    std::unique_ptr<forms::ControlPeer> owned = TakePeer(peer);
    peer.DropQtObject();
    if (owned) m_gone.push_back(std::move(owned));
}

// Can run any number of times: controls that already have a peer are skipped. A control for which
// MakePeer returns null stays without one and is asked about again on the next run.
void FormPeer::AddMissingPeers() {
    if (!m_form) return;
    BuryGone();
    std::vector<WidgetPeer*> added;
    bool menus = false;
    for (forms::Control* c : m_form->Controls()) {
        if (c->Peer()) continue;
        if (auto* m = dynamic_cast<forms::Menu*>(c)) {
            auto peer = std::make_unique<MenuPeer>(*this, *m);
            m_menus[c] = peer.get();
            c->SetPeer(peer.get());
            m_peers.push_back(std::move(peer));
            menus = true;
            continue;
        }
        std::unique_ptr<WidgetPeer> peer = MakePeer(*this, *c);
        if (!peer) continue;
        m_byControl[c] = peer.get();
        c->SetPeer(peer.get());
        added.push_back(peer.get());
        m_peers.push_back(std::move(peer));
    }
    // Containers first had to exist; now every widget can go into its container.
    for (WidgetPeer* p : added) p->Place();
    for (WidgetPeer* p : added) p->SyncAll();
    if (menus || m_menus.empty()) RebuildMenus();
    Restack();
}

// Starts from an empty bar and adds the menus that have no parent menu. The bar shows if at least
// one of them is visible; otherwise it is hidden and takes no height.
void FormPeer::RebuildMenus() {
    if (!m_menuBar || !m_form) return;
    m_menuBar->clear();
    bool any = false;
    for (forms::Control* c : m_form->Controls()) {
        auto* m = dynamic_cast<forms::Menu*>(c);
        if (!m || m->ParentMenu()) continue;
        auto it = m_menus.find(m);
        if (it == m_menus.end()) continue;
        it->second->AddTo(m_menuBar);
        any = any || m->Visible();
    }
    m_menuBar->setVisible(any);
}

// Raises the widgets from the lowest ZIndex to the highest, so the last one raised ends on top: 1,
// 5, 3 are raised as 1, 3, 5. raise() acts among siblings, so one sorted pass serves the form and
// its containers alike.
void FormPeer::Restack() {
    std::vector<WidgetPeer*> peers;
    for (auto& [c, p] : m_byControl)
        if (p->Control() && p->Widget()) peers.push_back(p);
    std::sort(peers.begin(), peers.end(),
              [](WidgetPeer* a, WidgetPeer* b) { return a->Control()->ZIndex() < b->Control()->ZIndex(); });
    for (WidgetPeer* p : peers) p->Widget()->raise();
}

// The owner is the peer showing this widget or, for a part a peer made later, the peer found
// through its parents. Calling it again picks up new children; objects already watched keep their
// owner.
void FormPeer::Watch(QWidget* widget) {
    if (!widget) return;
    WidgetPeer* owner = nullptr;
    for (auto& [c, p] : m_byControl)
        if (p->Widget() == widget) owner = p;
    if (!owner) owner = OwnerOf(widget->parent());
    auto add = [&](QObject* o) {
        if (m_watched.count(o)) return;
        m_watched[o] = owner;
        o->installEventFilter(this);
        // Widgets a peer rebuilds (toolbar buttons, panels) go; so must their entries.
        QObject::connect(o, &QObject::destroyed, this, [this, o] { m_watched.erase(o); });
    };
    add(widget);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        // Children that are controls of their own are watched for their own peer.
        bool ownControl = false;
        for (auto& [c, p] : m_byControl)
            if (p->Widget() == child && p != owner) ownControl = true;
        if (!ownControl) add(child);
    }
}

// Walks up from the object until a peer is found, so a bare child widget counts for the control
// around it. Entries with a null owner do not end the walk.
WidgetPeer* FormPeer::OwnerOf(QObject* watched) const {
    for (QObject* o = watched; o; o = o->parent()) {
        auto it = m_watched.find(o);
        if (it != m_watched.end() && it->second) return it->second;
        for (auto& [c, p] : m_byControl)
            if (p->Widget() == o) return p;
    }
    return nullptr;
}

void FormPeer::PropertyChanged(forms::Control& control, std::string_view p) {
    if (&control != m_form || !m_window) return;
    BeginUpdate();
    if (p == "Caption") m_window->setWindowTitle(Q(m_form->Caption()));
    if (p == "Left" || p == "Top" || p == "Width" || p == "Height" || p == "Move" || p == "WindowState") SyncGeometry();
    if (p == "Font") m_window->setFont(QtFont(*m_form->Font()));
    if (p == "Controls") AddMissingPeers();
    if (p == "ZOrder") m_window->raise();
    EndUpdate();
    if (p == "Visible") SyncVisible();
}

void FormPeer::ControlDestroyed(forms::Control& control) {
    if (&control != m_form) return;
    // Cleared first, so that events sent by the hide() calls below find no form to act on.
    m_form = nullptr;
    QuitLoops();
    m_runtime.Forget(*this);
    if (m_window) m_window->hide();
    if (m_body) m_body->hide();
    // Called from inside the form's destructor, possibly while one of its widgets is handling an
    // event: the window and the peers go once control is back in the event loop.
    deleteLater();
}

void FormPeer::SyncGeometry() {
    if (!m_form || !m_window) return;
    // isVisibleTo tells whether the bar would show once the body does, so the answer also holds
    // before the window's first show.
    const bool menu = m_menuBar && m_menuBar->isVisibleTo(m_body);
    if (Embedded()) {
        m_body->setGeometry(PxRect(m_form->Left(), m_form->Top(), m_form->CurrentWidth(), m_form->CurrentHeight()));
        return;
    }
    if (m_form->WindowState() == forms::vbMaximized || m_form->WindowState() == forms::vbMinimized) {
        if (m_form->Visible()) m_form->WindowState() == forms::vbMaximized ? m_window->showMaximized() : m_window->showMinimized();
        return;
    }
    if (m_window->isMaximized() || m_window->isMinimized()) m_window->showNormal();
    m_window->move(Px(m_form->Left()), Px(m_form->Top()));
    m_window->resize(Px(m_form->ScaleWidth()), Px(m_form->ScaleHeight()) + (menu ? Px(MenuBarTwips) : 0));
}

void FormPeer::SyncVisible() {
    if (!m_form || !m_window) return;
    if (m_form->Visible()) {
        SyncEmbedding();
        if (Embedded()) {
            m_body->show();
        } else {
            // Qt takes the modality into account when a window is shown, so it is set before
            // show().
            if (m_form->IsModal()) m_window->setWindowModality(Qt::ApplicationModal);
            m_window->show();
            m_window->activateWindow();
        }
        SyncFocus();
    } else {
        m_window->hide();
        if (Embedded()) m_body->hide();
        m_window->setWindowModality(Qt::NonModal);
        QuitLoops();
    }
}

void FormPeer::SyncWindow() {
    if (!m_form) return;
    SyncEmbedding();
    SyncFocus();
}

// Moves the body between the form's window and a host widget, following the parent of the form's
// window handle. A parent without a host widget counts as none, and an unchanged host returns
// early.
void FormPeer::SyncEmbedding() {
    if (!m_form || !m_window) return;
    long parent = win32::IsWindow(m_form->hWnd()) ? win32::GetParent(m_form->hWnd()) : 0;
    QWidget* host = parent ? m_runtime.HostWidget(parent) : nullptr;
    long now = host ? parent : 0;
    if (now == m_embeddedIn) return;
    BeginUpdate();
    const bool visible = m_form->Visible();
    // Set before SyncGeometry, which picks its branch by Embedded().
    m_embeddedIn = now;
    if (host) {
        m_window->hide();
        m_body->setParent(host);
        SyncGeometry();
        // setParent leaves a widget hidden, so the body has to be shown again.
        m_body->setVisible(visible);
    } else {
        m_window->layout()->addWidget(m_body);
        m_body->show();
        SyncGeometry();
        m_window->setVisible(visible);
    }
    EndUpdate();
}

void FormPeer::SyncFocus() {
    if (!m_form || !m_window || !m_form->Visible()) return;
    // The body takes the keys when the active control has no focus widget to offer; Key sends them
    // to the active control either way.
    QWidget* target = m_body;
    if (forms::Control* c = m_form->ActiveControl())
        if (WidgetPeer* p = PeerOfControl(*c); p && p->WantsQtFocus() && p->FocusWidget()) target = p->FocusWidget();
    // An embedded window takes the keyboard only once the person works in it: the host's other
    // widgets (the studio's tree) keep it otherwise.
    QWidget* focus = QApplication::focusWidget();
    const bool inBody = focus && (focus == m_body.data() || m_body->isAncestorOf(focus));
    const bool ours = Embedded() ? inBody : (m_window->isActiveWindow() || m_form->IsModal());
    if (focus != target && ours) target->setFocus(Qt::OtherFocusReason);
}

void FormPeer::RunModal() {
    if (!m_form || !m_form->Visible()) return;
    SyncVisible();
    QEventLoop loop;
    m_loops.push_back(&loop);
    // The form can be destroyed while the loop runs, and this peer with it; m_loops is touched
    // only if self is still set.
    QPointer<FormPeer> self(this);
    loop.exec(QEventLoop::DialogExec);
    if (self) std::erase(m_loops, &loop);
}

// quit() only asks: each loop returns later in its own RunModal, which also removes it from
// m_loops.
void FormPeer::QuitLoops() {
    for (QEventLoop* l : m_loops) l->quit();
}

void FormPeer::PersonResized() {
    if (!m_form || Updating() || Embedded() || !m_form->Visible()) return;
    const bool menu = m_menuBar && m_menuBar->isVisibleTo(m_body);
    const float w = Twips(m_client->width()) + 2 * BorderTwips;
    const float h = Twips(m_client->height()) + 2 * BorderTwips + CaptionTwips + (menu ? MenuBarTwips : 0);
    // Compared in pixels, so a difference in twips too small to show does not move the form.
    if (Px(w) == Px(m_form->CurrentWidth()) && Px(h) == Px(m_form->CurrentHeight())) return;
    forms::Form* f = m_form;
    m_runtime.Act(
        [&] {
            win32::MoveWindow(f->hWnd(), Px(f->Left()), Px(f->Top()), Px(w), Px(h));
            forms::DoEvents();
        },
        true, f);
}

bool FormPeer::Key(QEvent* event) {
    auto* ke = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyRelease) return true;  // PressKey and Type release the key themselves
    if (!m_form) return true;
    const int code = KeyCode(*ke);
    const int shift = ShiftState(ke->modifiers());
    const QString text = ke->text();
    const bool modifierOnly = code == 16 || code == 17 || code == 18;
    // Codes 48 to 111 count as typing unless Ctrl or Alt is down: 65 with printable text goes to
    // Type, 65 with Ctrl goes to PressKey, and so does 112 on its own.
    const bool special = code && (code < 48 || code >= 112 || (shift & (forms::vbCtrlMask | forms::vbAltMask)));
    forms::Form* f = m_form;
    // The action can unload the form; this holds it until the method returns.
    auto keep = f->weak_from_this().lock();
    if (modifierOnly) return true;
    // The key goes to the active control: a fault is that control's.
    const forms::Control* about = f->ActiveControl() ? f->ActiveControl() : f;
    if (special) {
        m_runtime.Act([&] { forms::UserInput::PressKey(*f, code, shift); }, true, about);
    } else if (!text.isEmpty() && text[0].isPrint()) {
        m_runtime.Act(
            [&] {
                forms::Control* target = f->ActiveControl() ? f->ActiveControl() : f;
                forms::UserInput::Type(*target, U(text));
            },
            true, about);
    } else if (code) {
        m_runtime.Act([&] { forms::UserInput::PressKey(*f, code, shift); }, true, about);
    }
    return true;
}

bool FormPeer::eventFilter(QObject* watched, QEvent* event) {
    // Every event of the window and its widgets comes through here: nothing thrown may go on into Qt.
    try {
        return Route(watched, event);
    } catch (...) {
        m_runtime.ReportFault(std::current_exception(), m_form);
        return true;
    }
}

bool FormPeer::Route(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return Key(event);
        case QEvent::ShortcutOverride:
            // Keys go to the runtime, not to Qt shortcuts; only Alt with a letter stays Qt's, for the
            // access keys of the menu bar and the buttons.
            if ((static_cast<QKeyEvent*>(event)->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == Qt::AltModifier)
                return false;
            // An accepted override reaches the widget as a plain KeyPress instead of firing a
            // shortcut. Ctrl with Alt lands here too, since the test above wants Alt without Ctrl.
            event->accept();
            return true;
        default: break;
    }
    // The client area's size is the one the layout settled on, after the window's.
    if (watched == m_client.data() && event->type() == QEvent::Resize) PersonResized();
    if (watched == m_window.data()) {
        switch (event->type()) {
            case QEvent::Close:
                // Qt must not close the window itself: the request goes to CloseWindow, and the
                // window hides when the form's Visible changes.
                event->ignore();
                if (m_form && m_form->Visible()) {
                    forms::Form* f = m_form;
                    auto keep = f->weak_from_this().lock();
                    m_runtime.Act([&] { forms::UserInput::CloseWindow(*f); }, true, f);
                }
                return true;
            case QEvent::WindowActivate:
            case QEvent::WindowDeactivate:
                if (m_form && !Embedded() && m_form->Visible() && !Updating()) {
                    forms::Form* f = m_form;
                    const bool active = event->type() == QEvent::WindowActivate;
                    auto keep = f->weak_from_this().lock();
                    m_runtime.Act([&] { forms::UserInput::FocusFromOutside(*f, active); }, true, f);
                }
                // Qt still needs the event for its own activation, so it is not consumed.
                return false;
            default: break;
        }
    }
    if (event->type() == QEvent::MouseButtonPress && Embedded() && m_form) {
        forms::Form* f = m_form;
        auto keep = f->weak_from_this().lock();
        m_runtime.Act([&] { m_runtime.ActivateEmbedded(*f); }, true, f);
        if (!m_form) return true;
        QWidget* focus = QApplication::focusWidget();
        // Puts the focus inside the body, which SyncFocus requires before it moves the focus on in
        // an embedded form.
        if (!focus || (focus != m_body.data() && !m_body->isAncestorOf(focus))) m_body->setFocus(Qt::MouseFocusReason);
    }
    if (WidgetPeer* p = OwnerOf(watched); p && p->Control()) return p->Filter(watched, event);
    return false;
}

}  // namespace qtpeer
