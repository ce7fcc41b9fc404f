/*
 * Connects the forms runtime to Qt for as long as the single instance lives. Showing a form
 * reaches Attach through the peer factory; actions reported by peers pass through Act, which
 * reports a failure and then brings the windows in line; a timer drains posted calls through the
 * same path. The list of form peers is shared by all of this and can change while it is being
 * walked, so the loops that call into peers run over a copy.
 */
#include "qt/QtRuntime.h"

#include <algorithm>
#include <cstdio>

#include "forms/Form.h"
#include "forms/Runtime.h"
#include "forms/UserInput.h"
#include "qt/FormPeer.h"
#include "qt/QtModalDriver.h"
#include "win32/MessageQueue.h"

namespace qtpeer {

namespace {
QtRuntime* g_current = nullptr;
}

QtRuntime::QtRuntime() : m_driver(std::make_unique<QtModalDriver>(*this)) {
    // Throwing here skips the destructor, so the first instance stays current and its hooks stay
    // installed.
    if (g_current) throw core::Error(core::err::InvalidProcedureCall, "The Qt runtime is installed already");
    g_current = this;
    m_previousDriver = forms::SetModalDriver(m_driver.get());
    m_previousFactory = forms::SetPeerFactory([this](forms::Form& f) { Attach(f); });
    // Posted calls that no action of the person drains (a timer-less PostMessage from code) run here.
    m_pump.setInterval(20);
    QObject::connect(&m_pump, &QTimer::timeout, [this] { Pump(); });
    m_pump.start();
}

QtRuntime::~QtRuntime() {
    m_pump.stop();
    // The earlier factory and driver go back before the peers are detached, so a form shown from
    // now on no longer attaches to this object.
    forms::SetPeerFactory(std::move(m_previousFactory));
    forms::SetModalDriver(m_previousDriver);
    for (FormPeer* p : std::vector<FormPeer*>(m_forms)) p->Detach();
    m_forms.clear();
    g_current = nullptr;
}

QtRuntime* QtRuntime::Current() { return g_current; }

void QtRuntime::Act(const std::function<void()>& action, bool sync) {
    ++m_depth;
    try {
        action();
    } catch (const core::Error& e) {
        ReportError(e);
    }
    --m_depth;
    if (sync) AfterAction();
}

void QtRuntime::ReportError(const core::Error& e) {
    if (m_onError) {
        m_onError(e);
        return;
    }
    std::fprintf(stderr, "Error %ld: %s%s%s\n", e.Number, e.Description.c_str(), e.Source.empty() ? "" : " in ",
                 e.Source.c_str());
}

void QtRuntime::AfterAction() {
    // Synchronising one window may remove other peers. The copy keeps the loop valid, and the
    // lookup skips a pointer that has left m_forms before it is dereferenced.
    for (FormPeer* p : std::vector<FormPeer*>(m_forms))
        if (std::find(m_forms.begin(), m_forms.end(), p) != m_forms.end()) p->SyncWindow();
    if (m_afterAction) m_afterAction();
}

void QtRuntime::Pump() {
    // Without this test each 20 ms tick would synchronise the windows even with nothing queued.
    if (win32::PendingCalls() == 0) return;
    Act([] { forms::DoEvents(); });
}

void QtRuntime::RegisterHostWindow(long hWnd, QWidget* widget) { m_hosts[hWnd] = widget; }

QWidget* QtRuntime::HostWidget(long hWnd) const {
    auto it = m_hosts.find(hWnd);
    // The QPointer clears itself when its widget is destroyed, so a stale handle gives nullptr
    // just as an unknown one does.
    return it == m_hosts.end() ? nullptr : it->second.data();
}

void QtRuntime::ActivateEmbedded(forms::Form& form) {
    if (m_embeddedActivation)
        m_embeddedActivation(form);
    else
        forms::UserInput::FocusFromOutside(form, true);
}

FormPeer* QtRuntime::PeerOf(const forms::Form& form) const {
    for (FormPeer* p : m_forms)
        if (p->Form() == &form) return p;
    return nullptr;
}

std::vector<FormPeer*> QtRuntime::FormPeers() const { return m_forms; }

FormPeer& QtRuntime::Attach(forms::Form& form) {
    // Repeated calls return the existing peer, so a form gets one window even when both RunModal
    // and the factory ask for it.
    if (FormPeer* p = PeerOf(form)) return *p;
    auto* p = new FormPeer(*this, form);
    // The peer is listed once its constructor has returned; until then PeerOf does not find the
    // form.
    m_forms.push_back(p);
    return *p;
}

void QtRuntime::Forget(FormPeer& peer) { std::erase(m_forms, &peer); }

}  // namespace qtpeer
