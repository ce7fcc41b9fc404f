/*
 * Answers modal dialogs from a queue of expectations set up beforehand, in place of a person.
 * While the object lives it is the current modal driver; each dialog shown is logged, matched
 * against the front of the queue by Take and answered by that entry's callback. A dialog out of
 * order fails at once, and expectations left over are reported on destruction, so the queue must
 * list the dialogs in the exact order they appear.
 */
#include "forms/ScriptedModal.h"

#include <cstdio>
#include <cstdlib>

#include "core/Error.h"
#include "core/Text.h"
#include "forms/Form.h"
#include "forms/Menu.h"

namespace forms {

namespace {
const char* KindName(int k) {
    return k == 0 ? "modal form" : k == 1 ? "message box" : k == 2 ? "popup menu" : "common dialog";
}
}  // namespace

ScriptedModal::ScriptedModal(Failure onFailure) : m_onFailure(std::move(onFailure)), m_previous(SetModalDriver(this)) {}

ScriptedModal::~ScriptedModal() {
    // Objects of this class must be destroyed in the reverse order of their creation, or an older
    // driver would be put back over a newer one.
    SetModalDriver(m_previous);
    for (const auto& e : m_expected)
        Report(std::string("expected ") + KindName(static_cast<int>(e.kind)) + (e.name.empty() ? "" : " " + e.name) +
               " was never shown");
}

void ScriptedModal::ExpectForm(std::string formName, std::function<void(Form&)> script) {
    m_expected.push_back({Kind::Form, std::move(formName), std::move(script), {}, {}, {}});
}

void ScriptedModal::ExpectBox(int answer) {
    ExpectBox([answer](const MessageBoxRequest&) { return answer; });
}

void ScriptedModal::ExpectBox(std::function<int(const MessageBoxRequest&)> answer) {
    m_expected.push_back({Kind::Box, "", {}, std::move(answer), {}, {}});
}

void ScriptedModal::ExpectPopup(std::string menuName, std::function<Menu*(Form&, Menu&)> choose) {
    m_expected.push_back({Kind::Popup, std::move(menuName), {}, {}, std::move(choose), {}});
}

void ScriptedModal::ExpectPopup(std::string menuName, std::string itemName, int itemIndex) {
    ExpectPopup(std::move(menuName), [itemName, itemIndex](Form& form, Menu&) -> Menu* {
        // An empty item name means the menu is closed without a choice.
        if (itemName.empty()) return nullptr;
        return &form.ControlAs<Menu>(itemName, itemIndex);
    });
}

void ScriptedModal::ExpectCommonDialog(CommonDialog::Kind kind, std::function<bool(CommonDialogChoice&)> answer) {
    // The dialog's kind is stored as the name, so Take compares it the way it compares a form's
    // name.
    m_expected.push_back({Kind::Common, kind == CommonDialog::Kind::Color ? "color" : "font", {}, {}, {}, std::move(answer)});
}

void ScriptedModal::Report(const std::string& message) {
    // Recorded before the callback runs, so the message is kept even if the callback throws.
    m_failures.push_back(message);
    if (m_onFailure) {
        m_onFailure(message);
    } else {
        std::fprintf(stderr, "ScriptedModal: %s\n", message.c_str());
        std::abort();
    }
}

// Does not return: either Report aborts or the error leaves the dialog call. Take relies on this,
// as it reads the front of the queue right after its check for an empty one.
void ScriptedModal::Fail(const std::string& message) {
    Report(message);
    throw core::Error(core::err::InvalidProcedureCall, "ScriptedModal: " + message);
}

ScriptedModal::Expectation ScriptedModal::Take(Kind kind, const std::string& name, const std::string& what) {
    if (m_expected.empty()) Fail("unexpected " + what);
    Expectation& next = m_expected.front();
    // Boxes have no name and match by kind alone. On a mismatch the expectation stays in the
    // queue.
    if (next.kind != kind || (kind != Kind::Box && !core::TextEqual(next.name, name)))
        Fail("unexpected " + what + " while expecting " + KindName(static_cast<int>(next.kind)) +
             (next.name.empty() ? "" : " " + next.name));
    // Moved out and removed before its callback runs, so a script that opens another dialog meets
    // the next expectation.
    Expectation e = std::move(next);
    m_expected.pop_front();
    return e;
}

void ScriptedModal::RunModal(Form& form) {
    // Logged before the match, so an unexpected dialog appears in the log too.
    m_log.push_back("form:" + form.Name());
    Expectation e = Take(Kind::Form, form.Name(), "modal form " + form.Name());
    e.form(form);
    // The script has to hide or unload the form, as a person would to end a modal form.
    if (form.Visible() && form.Loaded()) Fail("modal form " + form.Name() + " was still shown when its script ended");
}

int ScriptedModal::MessageBox(const MessageBoxRequest& box) {
    m_boxes.push_back(box);
    m_log.push_back("box:" + box.prompt);
    Expectation e = Take(Kind::Box, "", "message box \"" + box.prompt + "\"");
    return e.box(box);
}

Menu* ScriptedModal::RunPopup(Form& form, Menu& menu) {
    m_log.push_back("popup:" + menu.Name());
    Expectation e = Take(Kind::Popup, menu.Name(), "popup menu " + menu.Name());
    return e.popup(form, menu);
}

}  // namespace forms

namespace forms {

// The returned bool comes from the expectation's callback, which fills in choice.
bool ScriptedModal::RunCommonDialog(CommonDialog& dialog, CommonDialog::Kind kind, CommonDialogChoice& choice) {
    std::string what = kind == CommonDialog::Kind::Color ? "color" : "font";
    m_log.push_back(what + ":" + dialog.Name());
    Expectation e = Take(Kind::Common, what, what + " dialog " + dialog.Name());
    return e.common(choice);
}

}  // namespace forms
