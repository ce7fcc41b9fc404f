/*
 * Supplies the shared parts of the form tests: a dialog whose event handlers append a token to one
 * string, a modal driver that turns its complaints into test failures, and a fixture that empties
 * the queue of deferred calls around a test. A test creates the dialog, acts on it and compares
 * the string, so the order of tokens shows the order in which events fired.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/Menu.h"
#include "forms/PictureBox.h"
#include "forms/Runtime.h"
#include "forms/App.h"
#include "help/Help.h"
#include "forms/ScriptedModal.h"
#include "forms/TextBox.h"
#include "win32/MessageQueue.h"

// A small dialog with the usual controls; every handler appends to log.
class FDemo : public forms::Form {
public:
    // C++ initializes members in declaration order, so fraMain has to stay declared above lblName
    // and txtName, which take its address as their parent. The order of the Add calls also shows
    // in Controls(), which a test compares name by name.
    FDemo()
        : Form("FDemo"),
          fraMain(Add<forms::Frame>("fraMain")),
          lblName(Add<forms::Label>("lblName", &fraMain)),
          txtName(Add<forms::TextBox>("txtName", &fraMain)),
          chkFlag(Add<forms::CheckBox>("chkFlag")),
          cmbKind(Add<forms::ComboBox>("cmbKind")),
          lstItems(Add<forms::ListBox>("lstItems")),
          cmdOk(Add<forms::CommandButton>("cmdOk")),
          cmdCancel(Add<forms::CommandButton>("cmdCancel")),
          mnuFile(Add<forms::Menu>("mnuFile")),
          mnuFileItem0(Add<forms::Menu>("mnuFileItem", nullptr, 0)),
          mnuFileItem1(Add<forms::Menu>("mnuFileItem", nullptr, 1)) {
        cmdOk.SetDefault(true);
        cmdCancel.SetCancel(true);
        cmbKind.SetStyle(forms::vbComboDropdownList);
        mnuFileItem0.SetParentMenu(&mnuFile);
        mnuFileItem1.SetParentMenu(&mnuFile);
        mnuFileItem1.SetShortcut(116);
        LoadEvent.Subscribe([this] { log += "Load,"; });
        Activate.Subscribe([this] { log += "Activate,"; });
        Deactivate.Subscribe([this] { log += "Deactivate,"; });
        // The entry is logged before the refusal is decided, so a refused close still leaves its
        // QueryUnload token but no Unload token.
        QueryUnload.Subscribe([this](int& cancel, int mode) {
            log += "QueryUnload(" + std::to_string(mode) + "),";
            if (refuseClose) cancel = 1;
        });
        UnloadEvent.Subscribe([this](int&) { log += "Unload,"; });
        txtName.Change.Subscribe([this] { log += "Change(" + txtName.Text() + "),"; });
        // Cancel is cleared before Hide, so it already holds the answer when a modal Show returns.
        // The cmdCancel handler leaves the flag alone, so a form shown a second time needs it set
        // back to true first.
        cmdOk.Click.Subscribe([this] {
            log += "cmdOk,";
            Cancel = false;
            Hide();
        });
        cmdCancel.Click.Subscribe([this] {
            log += "cmdCancel,";
            Hide();
        });
        chkFlag.Click.Subscribe([this] { log += "chkFlag(" + std::to_string(chkFlag.Value()) + "),"; });
        lstItems.Click.Subscribe([this] { log += "lstItems(" + std::to_string(lstItems.ListIndex()) + "),"; });
        cmbKind.Click.Subscribe([this] { log += "cmbKind(" + cmbKind.Text() + "),"; });
        mnuFile.Click.Subscribe([this] { log += "mnuFile,"; });
        // The wiring also reaches elements loaded later: index 2, created at run time, logs
        // "mnuFileItem(2),".
        WireArray<forms::Menu>("mnuFileItem", [this](forms::Menu& m) {
            m.Click.Subscribe([this, &m] { log += "mnuFileItem(" + std::to_string(m.Index()) + "),"; });
        });
    }

    forms::Frame& fraMain;
    forms::Label& lblName;
    forms::TextBox& txtName;
    forms::CheckBox& chkFlag;
    forms::ComboBox& cmbKind;
    forms::ListBox& lstItems;
    forms::CommandButton& cmdOk;
    forms::CommandButton& cmdCancel;
    forms::Menu& mnuFile;
    forms::Menu& mnuFileItem0;
    forms::Menu& mnuFileItem1;

    // Starts true, so a dialog hidden in some other way than through cmdOk reads as cancelled.
    bool Cancel = true;
    bool refuseClose = false;
    std::string log;
};

// A scripted modal driver whose failures fail the test.
struct TestModal : forms::ScriptedModal {
    // ADD_FAILURE records the failure without leaving the function, so the driver carries on after
    // reporting.
    TestModal() : forms::ScriptedModal([](const std::string& m) { ADD_FAILURE() << m; }) {}
};

// Each test starts with an empty deferred queue.
class FormsTest : public ::testing::Test {
protected:
    // A fixture that overrides SetUp has to call this one, or calls left in the queue could run in
    // its test.
    void SetUp() override { win32::ClearPendingCalls(); }
    void TearDown() override { win32::ClearPendingCalls(); }
};
