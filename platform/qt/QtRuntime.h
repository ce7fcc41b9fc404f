#pragma once
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/Error.h"
#include "forms/Clipboard.h"
#include "forms/ControlPeer.h"
#include "forms/ModalDriver.h"

namespace forms {
class Form;
}

namespace qtpeer {

class FormPeer;
class QtModalDriver;

// The Qt side of the forms runtime, one per process, made after the QApplication: installs the peer
// factory (every form that is shown gets a window), the Qt modal driver, the system clipboard for
// the runtime's clipboard text and a timer that runs the deferred-call queue from the Qt event loop.
// Destroying it uninstalls them.
//
// Peers call Act() for what the person does; Act runs the forms::UserInput call, hands a failure to
// the error handler (it never reaches Qt), then brings every window in line: focus, embedding into
// host windows, and the after-action callback of the application.
class QtRuntime {
public:
    QtRuntime();
    ~QtRuntime();
    QtRuntime(const QtRuntime&) = delete;
    QtRuntime& operator=(const QtRuntime&) = delete;

    static QtRuntime* Current();

    // sync false: a frequent action (a mouse move) that leaves the windows alone.
    void Act(const std::function<void()>& action, bool sync = true);
    // Default: the error is written to stderr.
    void SetErrorHandler(std::function<void(const core::Error&)> handler) { m_onError = std::move(handler); }
    void ReportError(const core::Error& error);
    void SetAfterAction(std::function<void()> callback) { m_afterAction = std::move(callback); }
    // Runs after Act and whenever the pump ran queued calls.
    void AfterAction();

    // A window handle whose children (SetParent) are shown inside widget: the studio's editor area.
    void RegisterHostWindow(long hWnd, QWidget* widget);
    QWidget* HostWidget(long hWnd) const;
    // The person pressed into an embedded window: by default the focus enters it from outside
    // (WM_ACTIVATE); the studio routes it through its host instead.
    void SetEmbeddedActivation(std::function<void(forms::Form&)> handler) { m_embeddedActivation = std::move(handler); }
    void ActivateEmbedded(forms::Form& form);

    // The peer of a form that has one (nullptr otherwise).
    FormPeer* PeerOf(const forms::Form& form) const;
    std::vector<FormPeer*> FormPeers() const;
    // Creates the peers of a form and its controls now (the factory does it when a form is shown).
    FormPeer& Attach(forms::Form& form);
    void Forget(FormPeer& peer);

    QtModalDriver& ModalDriver() { return *m_driver; }

    // Qt's own texts (the buttons of message boxes, the standard dialogs) in the language of an
    // LCID, from Qt's translations; English, and any language Qt has no translation for, keeps
    // Qt's English texts. True when a translation is in use.
    bool SetLanguage(long lcid);

private:
    void Pump();

    std::vector<FormPeer*> m_forms;
    std::map<long, QPointer<QWidget>> m_hosts;
    std::unique_ptr<QtModalDriver> m_driver;
    forms::ModalDriver* m_previousDriver = nullptr;
    forms::PeerFactory m_previousFactory;
    forms::Clipboard::TextStore m_previousClipboard;
    QTimer m_pump;
    std::unique_ptr<QTranslator> m_translator;
    std::function<void(const core::Error&)> m_onError;
    std::function<void()> m_afterAction;
    std::function<void(forms::Form&)> m_embeddedActivation;
    int m_depth = 0;
};

}  // namespace qtpeer
