#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "forms/ModalDriver.h"

namespace forms {

// The ModalDriver of tests: answers modal forms, message boxes and popup menus from a script, in
// the order they were expected, and keeps what every box said. Anything unexpected (nothing
// scripted, another kind or another form than the next expectation, a form still shown after its
// script) is reported to onFailure and raised as core::Error 5; expectations left over when the
// driver goes are reported too. Without onFailure a failure prints and aborts the program.
// Installs itself on construction and puts the previous driver back on destruction.
class ScriptedModal : public ModalDriver {
public:
    using Failure = std::function<void(const std::string&)>;
    explicit ScriptedModal(Failure onFailure = {});
    ~ScriptedModal() override;
    ScriptedModal(const ScriptedModal&) = delete;
    ScriptedModal& operator=(const ScriptedModal&) = delete;

    // The next modal form must be formName; script acts on it and must hide or unload it.
    void ExpectForm(std::string formName, std::function<void(Form&)> script);
    // The next message box is answered with answer (or by answer(box)).
    void ExpectBox(int answer);
    void ExpectBox(std::function<int(const MessageBoxRequest&)> answer);
    // The next popup must show menuName; choose returns the item to run (nullptr dismisses it).
    void ExpectPopup(std::string menuName, std::function<Menu*(Form&, Menu&)> choose);
    // The same, choosing the item of that name (and index, for an element of a menu array);
    // an empty itemName dismisses the popup.
    void ExpectPopup(std::string menuName, std::string itemName, int itemIndex = -1);

    // The next common dialog must be of kind; answer changes the choice and returns true for OK.
    void ExpectCommonDialog(CommonDialog::Kind kind, std::function<bool(CommonDialogChoice&)> answer);

    const std::vector<MessageBoxRequest>& Boxes() const { return m_boxes; }
    // "box:prompt", "form:FGroup", "popup:mnuAlarmgruppen", "color:cdl", "font:cdl", in the order they were shown.
    const std::vector<std::string>& Log() const { return m_log; }
    std::size_t Pending() const { return m_expected.size(); }
    const std::vector<std::string>& Failures() const { return m_failures; }

    void RunModal(Form& form) override;
    int MessageBox(const MessageBoxRequest& box) override;
    Menu* RunPopup(Form& form, Menu& menu) override;
    bool RunCommonDialog(CommonDialog& dialog, CommonDialog::Kind kind, CommonDialogChoice& choice) override;

private:
    enum class Kind { Form, Box, Popup, Common };
    struct Expectation {
        Kind kind;
        std::string name;
        std::function<void(Form&)> form;
        std::function<int(const MessageBoxRequest&)> box;
        std::function<Menu*(Form&, Menu&)> popup;
        std::function<bool(CommonDialogChoice&)> common;
    };
    Expectation Take(Kind kind, const std::string& name, const std::string& what);
    [[noreturn]] void Fail(const std::string& message);
    void Report(const std::string& message);

    Failure m_onFailure;
    ModalDriver* m_previous;
    std::deque<Expectation> m_expected;
    std::vector<MessageBoxRequest> m_boxes;
    std::vector<std::string> m_log;
    std::vector<std::string> m_failures;
};

}  // namespace forms
