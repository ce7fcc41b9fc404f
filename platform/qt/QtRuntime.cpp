/*
 * Joins the forms runtime to the Qt event loop. The constructor swaps in Qt versions of the modal
 * driver, peer factory and clipboard store and keeps the previous ones for the destructor to put
 * back. What the person does enters through Act, which runs the action under Guard and then lets
 * AfterAction bring the windows in line; queued calls take the same path from a timer. Faults from
 * either end in Report, which picks the form's own fault report or the error handler.
 */
#include "qt/QtRuntime.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <algorithm>
#include <cstdio>

#include "forms/Form.h"
#include "forms/Runtime.h"
#include "forms/UserInput.h"
#include "qt/FormPeer.h"
#include "qt/QtConvert.h"
#include "qt/QtModalDriver.h"
#include "win32/MessageQueue.h"

namespace qtpeer {

namespace {
QtRuntime* g_current = nullptr;

// The language of an LCID (its primary language, the low ten bits) as a locale name; "" for none known.
const char* LanguageOf(long lcid) {
    // The mask drops the sublanguage, so regional variants share one entry: 1031 is 0x407, 0x407 &
    // 0x3FF is 0x07, and the result is "de".
    switch (lcid & 0x3FF) {
        case 0x01: return "ar";
        case 0x02: return "bg";
        case 0x03: return "ca";
        case 0x04: return "zh";
        case 0x05: return "cs";
        case 0x06: return "da";
        case 0x07: return "de";
        case 0x08: return "el";
        case 0x09: return "en";
        case 0x0A: return "es";
        case 0x0B: return "fi";
        case 0x0C: return "fr";
        case 0x0D: return "he";
        case 0x0E: return "hu";
        case 0x10: return "it";
        case 0x11: return "ja";
        case 0x12: return "ko";
        case 0x13: return "nl";
        case 0x14: return "nb";
        case 0x15: return "pl";
        case 0x16: return "pt";
        case 0x19: return "ru";
        case 0x1A: return "hr";
        case 0x1B: return "sk";
        case 0x1D: return "sv";
        case 0x1F: return "tr";
        case 0x22: return "uk";
        default: return "";
    }
}
}  // namespace

QtRuntime::QtRuntime() : m_driver(std::make_unique<QtModalDriver>(*this)) {
    // Thrown before anything is installed, so a second instance leaves the first one's driver,
    // factory and clipboard store in place.
    if (g_current) throw core::Error(core::err::InvalidProcedureCall, "The Qt runtime is installed already");
    g_current = this;
    m_previousDriver = forms::SetModalDriver(m_driver.get());
    // The factory captures this, so it must be replaced before the runtime is gone; the destructor
    // does that.
    m_previousFactory = forms::SetPeerFactory([this](forms::Form& f) { Attach(f); });
    // Text copied in a text box or grid cell goes to the system clipboard, and comes from it.
    m_previousClipboard = forms::Clipboard::SetTextStore(
        {[](const std::string& text) { QGuiApplication::clipboard()->setText(Q(text)); },
         [] { return U(QGuiApplication::clipboard()->text()); }, [] { QGuiApplication::clipboard()->clear(); }});
    // Posted calls that no action of the person drains (a timer-less PostMessage from code) run here.
    m_pump.setInterval(20);
    QObject::connect(&m_pump, &QTimer::timeout, [this] { Pump(); });
    m_pump.start();
}

QtRuntime::~QtRuntime() {
    m_pump.stop();
    if (m_translator) QCoreApplication::removeTranslator(m_translator.get());
    forms::SetPeerFactory(std::move(m_previousFactory));
    forms::SetModalDriver(m_previousDriver);
    forms::Clipboard::SetTextStore(std::move(m_previousClipboard));
    // Walks a copy, because a peer that calls Forget while it detaches would change m_forms under
    // the loop.
    for (FormPeer* p : std::vector<FormPeer*>(m_forms)) p->Detach();
    m_forms.clear();
    g_current = nullptr;
}

QtRuntime* QtRuntime::Current() { return g_current; }

// What a report needs of the control an action is about, taken before the action (which may unload
// the control or destroy its form).
struct QtRuntime::FaultSite {
    // Finds the form (the control itself or its parent) and builds the source text now, while both
    // exist. A control Text1 on Form1 gives "Form1." and its qualified name; the form itself gives
    // just "Form1". A null control leaves everything empty.
    explicit FaultSite(const forms::Control* about) {
        if (!about) return;
        form = dynamic_cast<const forms::Form*>(about);
        if (!form) form = about->Parent();
        if (!form) return;
        life = form->weak_from_this();
        // A form without a shared owner has an expired pointer from the start; this flag tells
        // that case from a form destroyed during the action.
        tracked = !life.expired();
        source = form->Name();
        if (form != about) source += "." + about->QualifiedName();
    }
    // The form while it is there (a form that no shared pointer owns is taken to be there).
    const forms::Form* Form() const { return form && (!tracked || !life.expired()) ? form : nullptr; }

    const forms::Form* form = nullptr;
    std::weak_ptr<const core::Object> life;
    bool tracked = false;
    std::string source;
};

void QtRuntime::Act(const std::function<void()>& action, bool sync, const forms::Control* about) {
    ++m_depth;
    Guard(action, about);
    --m_depth;
    // Runs even when the action failed, under a Guard of its own without a control, so a fault in
    // it goes to the error handler and to no form's report.
    if (sync) Guard([this] { AfterAction(); });
}

void QtRuntime::Guard(const std::function<void()>& code, const forms::Control* about) noexcept {
    try {
        // Taken inside the outer try because building the source text can throw too; that fault is
        // then reported with an empty site.
        const FaultSite site(about);
        try {
            code();
        } catch (...) {
            Report(std::current_exception(), site);
        }
    } catch (...) {
        Report(std::current_exception(), FaultSite(nullptr));
    }
}

void QtRuntime::ReportFault(const std::exception_ptr& fault, const forms::Control* about) noexcept {
    try {
        Report(fault, FaultSite(about));
    } catch (...) {
        Report(fault, FaultSite(nullptr));
    }
}

void QtRuntime::Report(const std::exception_ptr& fault, const FaultSite& site) noexcept {
    try {
        std::rethrow_exception(fault);
    } catch (const core::Error& e) {
        // Runtime errors go straight to the error handler; a form's fault report sees only other
        // exceptions.
        ReportError(e);
        return;
    } catch (...) {
    }
    if (const forms::Form* form = site.Form()) {
        if (const forms::Form::FaultReport* report = form->FindFaultReport()) {
            try {
                // Holds the form while its report runs, since the report may release the last
                // other reference to it.
                auto keep = form->weak_from_this().lock();
                (*report)(fault, site.source);
                return;
            } catch (...) {
                // A report that fails: the error handler still tells of the fault.
            }
        }
    }
    std::string what = "Internal error";
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& e) {
        what += std::string(": ") + e.what();
    } catch (...) {
    }
    try {
        // A std::exception with the text "x" raised for Form1 becomes error 51, "Internal error:
        // x", with source "Form1". Other thrown types keep the bare text.
        ReportError(core::Error(51, what, site.source));
    } catch (...) {
        std::fprintf(stderr, "%s\n", what.c_str());  // no memory left for the error's texts
    }
}

void QtRuntime::ReportError(const core::Error& e) noexcept {
    if (m_onError) {
        try {
            m_onError(e);
            return;
        } catch (...) {
            // The handler could not show it: it goes to stderr below.
        }
    }
    std::fprintf(stderr, "Error %ld: %s%s%s\n", e.Number, e.Description.c_str(), e.Source.empty() ? "" : " in ",
                 e.Source.c_str());
}

void QtRuntime::AfterAction() {
    // SyncWindow may add or remove peers, so the loop walks a copy and calls only those still in
    // m_forms; a pointer to a removed peer is compared but not followed.
    for (FormPeer* p : std::vector<FormPeer*>(m_forms))
        if (std::find(m_forms.begin(), m_forms.end(), p) != m_forms.end()) p->SyncWindow();
    if (m_afterAction) m_afterAction();
}

void QtRuntime::Pump() {
    // Idle ticks end here, otherwise every window would be synchronised on each timer interval.
    if (win32::PendingCalls() == 0) return;
    Act([] { forms::DoEvents(); });
}

void QtRuntime::RegisterHostWindow(long hWnd, QWidget* widget) { m_hosts[hWnd] = widget; }

QWidget* QtRuntime::HostWidget(long hWnd) const {
    auto it = m_hosts.find(hWnd);
    // The map holds guarded pointers, so a host widget that Qt has destroyed reads as nullptr,
    // like a handle that was never registered.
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
    // Attaching twice gives the same peer, so a form has one entry in m_forms.
    if (FormPeer* p = PeerOf(form)) return *p;
    auto* p = new FormPeer(*this, form);
    m_forms.push_back(p);
    return *p;
}

bool QtRuntime::SetLanguage(long lcid) {
    // The old translator goes first, so a return of false below leaves Qt's built-in English texts
    // and not the previous language.
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    const QString language = QString::fromLatin1(LanguageOf(lcid));
    if (language.isEmpty() || language == "en") return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(language), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    // Installing does not pass ownership to Qt, so the translator is kept here until it is
    // removed.
    m_translator = std::move(translator);
    return true;
}

void QtRuntime::Forget(FormPeer& peer) { std::erase(m_forms, &peer); }

}  // namespace qtpeer
