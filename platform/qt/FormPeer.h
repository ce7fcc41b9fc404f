#pragma once
#include <QEventLoop>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "forms/ControlPeer.h"
#include "forms/Form.h"

namespace qtpeer {

class QtRuntime;
class WidgetPeer;
class MenuPeer;

// The window of a form and the owner of the peers of its controls. It mirrors the form (caption,
// place, size, shown or hidden) and passes on what the person does to the window: keys go to the
// runtime's focused control (forms::UserInput::Type for characters, PressKey for the rest), the
// close box is CloseWindow, a resize by the person moves the form's window handle. A form whose
// window handle is a child of a host window (SetParent into the studio's editor area) shows inside
// that host's widget.
class FormPeer : public QObject, public forms::ControlPeer {
public:
    FormPeer(QtRuntime& runtime, forms::Form& form);
    ~FormPeer() override;

    void PropertyChanged(forms::Control& control, std::string_view property) override;
    void ControlDestroyed(forms::Control& control) override;
    // The runtime goes away: every control loses its peer and the window goes.
    void Detach();

    forms::Form* Form() const { return m_form; }
    QtRuntime& Runtime() const { return m_runtime; }
    // The top-level window of the form; Body() is what shows it (menu bar and client area), inside
    // Window() or, when embedded, inside the host.
    QWidget* Window() const { return m_window.data(); }
    QWidget* Body() const { return m_body.data(); }
    QWidget* ClientArea() const { return m_client.data(); }
    bool Embedded() const { return m_embeddedIn != 0; }
    WidgetPeer* PeerOfControl(const forms::Control& control) const;
    // The widget that shows the control (nullptr for controls without one).
    QWidget* WidgetOf(const forms::Control& control) const;

    // A control's peer whose control went (unloaded or destroyed): it leaves every map now; the peer
    // and its widget go once Qt is back in the event loop that the widget's event came from.
    void PeerGone(WidgetPeer& peer);
    void MenuGone(MenuPeer& peer);

    // Routes the widget's (and its children's) input through this form.
    void Watch(QWidget* widget);
    // Mirror updates in progress: widget signals and resizes are not the person's.
    void BeginUpdate() { ++m_updating; }
    void EndUpdate() { --m_updating; }
    bool Updating() const { return m_updating > 0; }

    // Brings the window in line after an action: embedding, focus.
    void SyncWindow();
    void Restack();
    void RebuildMenus();
    // Runs a nested event loop until the form is hidden, unloaded or destroyed.
    void RunModal();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddMissingPeers();
    std::unique_ptr<forms::ControlPeer> TakePeer(const forms::ControlPeer& peer);
    void Unwatch(const WidgetPeer& peer);
    void BuryGone();
    void SyncGeometry();
    void SyncVisible();
    void SyncEmbedding();
    void SyncFocus();
    void QuitLoops();
    bool Route(QObject* watched, QEvent* event);
    bool Key(QEvent* event);
    void PersonResized();
    WidgetPeer* OwnerOf(QObject* watched) const;

    QtRuntime& m_runtime;
    forms::Form* m_form;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_body;
    QPointer<QMenuBar> m_menuBar;
    QPointer<QWidget> m_client;
    std::vector<std::unique_ptr<forms::ControlPeer>> m_peers;
    // Peers of gone controls whose widgets wait for their deferred deletion.
    std::vector<std::unique_ptr<forms::ControlPeer>> m_gone;
    std::map<const forms::Control*, WidgetPeer*> m_byControl;
    std::map<const forms::Control*, MenuPeer*> m_menus;
    std::map<QObject*, WidgetPeer*> m_watched;
    std::vector<QEventLoop*> m_loops;
    long m_embeddedIn = 0;
    int m_updating = 0;
};

}  // namespace qtpeer
