#pragma once
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/Error.h"
#include "forms/Clipboard.h"
#include "forms/ControlPeer.h"
#include "forms/ModalDriver.h"

namespace forms {
class Control;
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
// Peers call Act() for what the person does; Act runs the forms::UserInput call, then brings every
// window in line: focus, embedding into host windows, and the after-action callback of the
// application. No exception leaves it (Qt ends the program on one that passes through its event
// loop): a core::Error goes to the error handler; any other exception goes to the fault report of
// the form the action is about when it has one, else to the error handler as error 51.
class QtRuntime {
public:
    QtRuntime();
    ~QtRuntime();
    QtRuntime(const QtRuntime&) = delete;
    QtRuntime& operator=(const QtRuntime&) = delete;

    static QtRuntime* Current();

    // sync false: a frequent action (a mouse move) that leaves the windows alone. about: the control
    // or form the action belongs to, whose form's fault report takes a fault.
    void Act(const std::function<void()>& action, bool sync = true, const forms::Control* about = nullptr);
    // Code that Qt calls outside an action (a paint, a slot that shows the control again): its
    // exceptions end here as in Act; the windows are left alone.
    void Guard(const std::function<void()>& code, const forms::Control* about = nullptr) noexcept;
    // Default: the error is written to stderr.
    void SetErrorHandler(std::function<void(const core::Error&)> handler) { m_onError = std::move(handler); }
    void ReportError(const core::Error& error) noexcept;
    // An exception caught where Qt called in, reported as Act reports it.
    void ReportFault(const std::exception_ptr& fault, const forms::Control* about) noexcept;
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
    struct FaultSite;
    void Report(const std::exception_ptr& fault, const FaultSite& site) noexcept;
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
