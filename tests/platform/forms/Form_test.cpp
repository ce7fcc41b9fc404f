/*
 * Drives a demo form with simulated typing, clicks and key presses, and compares the event log it
 * writes with the exact order expected. Modal dialogs are scripted: a test queues a callback with
 * ExpectForm before calling Show(1), and Show runs that callback as the person's part, then
 * returns once the form is hidden. The queue must therefore be filled first, in the order in which
 * the forms will appear. Several tests build strings such as order or reports in handlers, so one
 * comparison checks both that an event came and when.
 */
#include <stdexcept>

#include "DemoForm.h"
#include "forms/Screen.h"
#include "forms/UserInput.h"

using forms::UserInput;

namespace {

class FormTest : public FormsTest {};

TEST_F(FormTest, FirstControlAccessAfterCreationLoadsTheForm) {
    auto f = forms::New<FDemo>();
    // Creating the form does not load it; Form_Load waits until a control is touched, which is
    // what the next line does.
    EXPECT_FALSE(f->Loaded());
    f->txtName.SetText("abc");
    EXPECT_TRUE(f->Loaded());
    // Form_Load ran before the value was set, so the value stays.
    EXPECT_EQ(f->log, "Load,Change(abc),");
    EXPECT_EQ(f->txtName.Text(), "abc");
}

TEST_F(FormTest, ModalShowRunsTheScriptAndReturnsWhenHidden) {
    TestModal modal;
    auto f = forms::New<FDemo>();
    // Queued before Show(1), because that call does not return until the script has closed the
    // dialog; a script added after it would come too late.
    modal.ExpectForm("FDemo", [](forms::Form& dlg) {
        auto& d = static_cast<FDemo&>(dlg);
        // Typing raises Change once per character with the text so far, so "Pump" gives the four
        // entries from Change(P) to Change(Pump).
        UserInput::Type(d.txtName, "Pump");
        UserInput::Click(d.cmdOk);
    });
    f->Show(1);
    // The click on cmdOk hid the form, which is what let Show(1) come back; Deactivate is already
    // in the log by then.
    EXPECT_FALSE(f->Visible());
    EXPECT_FALSE(f->Cancel);
    EXPECT_EQ(f->log, "Load,Activate,Change(P),Change(Pu),Change(Pum),Change(Pump),cmdOk,Deactivate,");
    EXPECT_EQ(modal.Log(), std::vector<std::string>{"form:FDemo"});
}

TEST_F(FormTest, EnterClicksTheDefaultButtonAndEscTheCancelButton) {
    TestModal modal;
    auto f = forms::New<FDemo>();
    // Both scripts name FDemo and are used up in the order queued: the first Show gets the Enter
    // key (13), the second the Esc key (27).
    modal.ExpectForm("FDemo", [](forms::Form& dlg) { UserInput::PressKey(static_cast<FDemo&>(dlg).txtName, 13); });
    // The key goes to the form itself here, not to a control, and still reaches the cancel button.
    modal.ExpectForm("FDemo", [](forms::Form& dlg) { UserInput::PressKey(dlg, 27); });
    f->Show(1);
    EXPECT_FALSE(f->Cancel);
    f->Cancel = true;
    f->Show(1);
    EXPECT_TRUE(f->Cancel);
    // The log runs on over both dialogs, so the test searches for each button's entry instead of
    // comparing the whole text.
    EXPECT_NE(f->log.find("cmdOk,"), std::string::npos);
    EXPECT_NE(f->log.find("cmdCancel,"), std::string::npos);
}

TEST_F(FormTest, ModalFormsNestFromInsideEvents) {
    TestModal modal;
    auto outer = forms::New<FDemo>();
    auto inner = forms::New<FDemo>();
    std::string order;
    // The inner dialog opens while the outer script is still inside its Click call, so two modal
    // loops are stacked at that moment.
    outer->chkFlag.Click.Subscribe([&] {
        order += "open inner,";
        // Blocks until the second script has closed the inner form; "inner closed" is added after
        // that, still within the outer form's event.
        inner->Show(1, outer.get());
        order += "inner closed,";
    });
    // The outer form is shown first, so its script must be queued first, although the inner script
    // finishes earlier.
    modal.ExpectForm("FDemo", [&](forms::Form& dlg) {
        UserInput::Click(static_cast<FDemo&>(dlg).chkFlag);
        order += "outer script,";
        UserInput::Click(static_cast<FDemo&>(dlg).cmdCancel);
    });
    modal.ExpectForm("FDemo", [&](forms::Form& dlg) {
        // Both forms are FDemo, so the name cannot tell them apart; comparing addresses proves
        // that the second script got the inner one.
        EXPECT_EQ(&dlg, inner.get());
        // The outer dialog is behind the inner modal one: the person cannot reach it.
        EXPECT_THROW(UserInput::Click(outer->cmdOk), core::Error);
        UserInput::Click(static_cast<FDemo&>(dlg).cmdOk);
    });
    outer->Show(1);
    // "outer script" comes last because the click on chkFlag returns only when the inner dialog
    // has been opened and closed again.
    EXPECT_EQ(order, "open inner,inner closed,outer script,");
    // Each form keeps its own result: inner was left through cmdOk and outer through cmdCancel.
    EXPECT_FALSE(inner->Cancel);
    EXPECT_TRUE(outer->Cancel);
}

TEST_F(FormTest, AHandlersFaultGoesToTheFormsReportOrOnToTheRaiser) {
    auto f = forms::New<FDemo>();
    f->Show();
    f->chkFlag.Click.Subscribe([] { throw std::out_of_range("map::at"); });
    // Without a report the fault reaches whoever caused the event.
    EXPECT_THROW(UserInput::Click(f->chkFlag), std::out_of_range);
    std::string reports;
    // The report gets the exception as a pointer plus the name of its source; rethrowing it is the
    // way to reach the message in what().
    f->SetFaultReport([&](const std::exception_ptr& fault, const std::string& source) {
        try {
            std::rethrow_exception(fault);
        } catch (const std::exception& e) {
            reports += source + ":" + e.what() + ",";
        }
    });
    // Drops the entries from the earlier part, so that a cmdOk found below must come from the
    // click after the fault.
    f->log.clear();
    UserInput::Click(f->chkFlag);
    UserInput::Click(f->cmdOk);  // the form goes on
    // The source is the form's name, a dot and the control's name. With the report set, Click
    // returned normally instead of throwing.
    EXPECT_EQ(reports, "FDemo.chkFlag:map::at,");
    EXPECT_NE(f->log.find("cmdOk,"), std::string::npos) << f->log;
    // core::Error is the caller's to handle, report or not.
    f->txtName.Change.Subscribe([] { throw core::Error(3021, "No current record"); });
    // f still has its report here, yet the error comes out of SetText and adds nothing to reports.
    EXPECT_THROW(f->txtName.SetText("x"), core::Error);

    // A modal dialog without a report of its own reports to its owner.
    TestModal modal;
    auto dlg = forms::New<FDemo>();
    // A std exception, since a core::Error would go to the caller and not to a report.
    dlg->chkFlag.Click.Subscribe([] { throw std::runtime_error("in the dialog"); });
    modal.ExpectForm("FDemo", [&](forms::Form& d) {
        UserInput::Click(static_cast<FDemo&>(d).chkFlag);
        UserInput::Click(static_cast<FDemo&>(d).cmdCancel);
    });
    // Passing f as the owner is what links the dialog to f's report. Both forms are FDemo, so the
    // new entry reads FDemo.chkFlag as well.
    dlg->Show(1, f.get());
    EXPECT_EQ(reports, "FDemo.chkFlag:map::at,FDemo.chkFlag:in the dialog,");

    // A fault in Form_Load stops the Load itself: the loading code must not go on half loaded.
    auto broken = forms::New<FDemo>();
    // A report is set on purpose, to show that a fault while loading passes it by: Load throws and
    // reports stays as it was.
    broken->SetFaultReport([&](const std::exception_ptr&, const std::string& source) { reports += source; });
    broken->LoadEvent.Subscribe([] { throw std::bad_alloc(); });
    EXPECT_THROW(broken->Load(), std::bad_alloc);
    EXPECT_EQ(reports, "FDemo.chkFlag:map::at,FDemo.chkFlag:in the dialog,");
}

TEST_F(FormTest, UnexpectedModalFailsLoudly) {
    std::vector<std::string> failures;
    {
        // Collects the failures in a vector instead of failing the test. The inner block matters:
        // an expectation that was not met is reported when modal is destroyed, so the count below
        // is taken after the block.
        forms::ScriptedModal modal([&](const std::string& m) { failures.push_back(m); });
        auto f = forms::New<FDemo>();
        try {
            f->Show(1);
            FAIL() << "no error";
        } catch (const core::Error& e) {
            EXPECT_NE(e.Description.find("unexpected modal form FDemo"), std::string::npos);
        }
        // A refused modal form is not left on the screen.
        EXPECT_FALSE(f->Visible());
        EXPECT_THROW(forms::MsgBox("Hello"), core::Error);
        // Queued but not used, which gives the third failure at the end of the block.
        modal.ExpectForm("FOther", [](forms::Form&) {});
    }
    // One failure each for the unexpected form, the unexpected box and the unused expectation;
    // ASSERT stops the test before the indexing if one is absent.
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[1], "unexpected message box \"Hello\"");
    EXPECT_EQ(failures[2], "expected modal form FOther was never shown");
}

TEST_F(FormTest, ScriptThatLeavesTheFormOpenIsAnError) {
    std::vector<std::string> failures;
    forms::ScriptedModal modal([&](const std::string& m) { failures.push_back(m); });
    auto f = forms::New<FDemo>();
    // An empty script does nothing to close the form, so Show throws and hides the form itself.
    modal.ExpectForm("FDemo", [](forms::Form&) {});
    EXPECT_THROW(f->Show(1), core::Error);
    EXPECT_FALSE(f->Visible());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "modal form FDemo was still shown when its script ended");
}

TEST_F(FormTest, MessageBoxesAreRecordedAndAnswered) {
    TestModal modal;
    forms::App::SetTitle("PNAlarmEditor");
    modal.ExpectBox(forms::vbNo);
    // An answer may be computed from the request: MsgBox is called with 257 below, so this one
    // gives vbCancel.
    modal.ExpectBox([](const forms::MessageBoxRequest& b) { return b.buttons == 257 ? forms::vbCancel : forms::vbOK; });
    EXPECT_EQ(forms::MsgBox("Delete?", forms::vbYesNo), forms::vbNo);
    EXPECT_EQ(forms::MsgBox("Sure?", 257, "Title", "help.chm", 20029), forms::vbCancel);
    ASSERT_EQ(modal.Boxes().size(), 2u);
    EXPECT_EQ(modal.Boxes()[0].title, "PNAlarmEditor");  // empty title: the component's name
    EXPECT_EQ(modal.Boxes()[1].title, "Title");
    EXPECT_EQ(modal.Boxes()[1].helpFile, "help.chm");
    EXPECT_EQ(modal.Boxes()[1].context, 20029);
}

TEST_F(FormTest, CloseBoxRaisesQueryUnloadModeZeroAndMayBeCancelled) {
    auto f = forms::New<FDemo>();
    f->Show();
    // Makes the form refuse in QueryUnload, so the close box leaves it loaded and visible.
    f->refuseClose = true;
    UserInput::CloseWindow(*f);
    EXPECT_TRUE(f->Loaded());
    EXPECT_TRUE(f->Visible());
    f->refuseClose = false;
    EXPECT_TRUE(f->Unload());
    EXPECT_FALSE(f->Loaded());
    // The refused attempt ends after QueryUnload(0). Unload from code asks again with mode 1, and
    // only then do Unload and Deactivate follow.
    EXPECT_EQ(f->log, "Load,Activate,QueryUnload(0),QueryUnload(1),Unload,Deactivate,");
}

TEST_F(FormTest, FormReleasedInsideItsOwnHandlerLivesUntilTheHandlerReturns) {
    auto f = forms::New<FDemo>();
    // Watches the form's life without holding it, so expired() tells when the last owner is gone.
    std::weak_ptr<FDemo> weak = f;
    bool stillThere = false;
    f->cmdOk.Click.Subscribe([&] {
        f.reset();  // the last reference goes while the handler runs
        stillThere = !weak.expired();
    });
    f->Show();
    UserInput::Click(weak.lock()->cmdOk);
    EXPECT_TRUE(stillThere);
    // The form was shown and not hidden again, yet it is gone: being on the screen does not keep
    // it alive.
    EXPECT_TRUE(weak.expired());
}

TEST_F(FormTest, ControlsCollectionIsFlatAndOrderedAndFindsArrayElements) {
    auto f = forms::New<FDemo>();
    std::string names;
    for (forms::Control* c : f->Controls()) names += c->QualifiedName() + ",";
    // Controls inside a container or a menu stand in the same list as their parents; elements of a
    // control array carry their index in the name.
    EXPECT_EQ(names, "fraMain,lblName,txtName,chkFlag,cmbKind,lstItems,cmdOk,cmdCancel,mnuFile,mnuFileItem(0),mnuFileItem(1),");
    // Lookup by name ignores case and returns the form's own member, not a copy.
    EXPECT_EQ(&f->GetControl("TXTNAME"), &f->txtName);
    EXPECT_EQ(&f->GetControl("mnuFileItem", 1), &f->mnuFileItem1);
    try {
        f->GetControl("txtMissing");
        FAIL();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, 730);
    }
}

TEST_F(FormTest, ControlArrayElementsLoadFromTheFirstAndAreWired) {
    auto f = forms::New<FDemo>();
    // Set before the new element is loaded, because element 2 takes its caption from the first
    // element at that moment.
    f->mnuFileItem0.SetCaption("Open");
    auto& m2 = f->LoadElementAs<forms::Menu>("mnuFileItem", 2);
    EXPECT_EQ(m2.Caption(), "Open");
    EXPECT_FALSE(m2.Visible());  // new elements start hidden
    EXPECT_EQ(m2.ParentMenu(), &f->mnuFile);
    // An index that is already loaded is refused.
    EXPECT_THROW(f->LoadElement("mnuFileItem", 2), core::Error);
    m2.SetVisible(true);
    f->Show();
    UserInput::ChooseMenu(m2);
    // Choosing a menu item raises the parent menu's event first. The (2) shows that the form's
    // handler also serves an element made at run time.
    EXPECT_NE(f->log.find("mnuFile,mnuFileItem(2),"), std::string::npos);
    // Unload removes the run-time element; a new Load may create it again.
    f->Unload();
    // FindControl answers null for an absent control, where GetControl throws. m2 named the
    // removed element, so nothing below uses it.
    EXPECT_EQ(f->FindControl("mnuFileItem", 2), nullptr);
    EXPECT_NO_THROW(f->LoadElement("mnuFileItem", 2));
}

TEST_F(FormTest, TabOrderAndFocusEvents) {
    auto f = forms::New<FDemo>();
    std::string focus;
    f->txtName.GotFocus.Subscribe([&] { focus += "txtName+,"; });
    f->txtName.LostFocus.Subscribe([&] { focus += "txtName-,"; });
    f->chkFlag.GotFocus.Subscribe([&] { focus += "chkFlag+,"; });
    f->Show();
    EXPECT_EQ(f->ActiveControl(), &f->txtName);  // first in tab order that takes focus
    UserInput::PressKey(*f, 9);
    EXPECT_EQ(f->ActiveControl(), &f->chkFlag);
    UserInput::PressKey(*f, 9, forms::vbShiftMask);
    EXPECT_EQ(f->ActiveControl(), &f->txtName);
    // The old control loses the focus before the new one gains it. chkFlag's loss does not appear
    // because the test subscribes only to its GotFocus.
    EXPECT_EQ(focus, "txtName+,txtName-,chkFlag+,txtName+,");
    // A disabled control is skipped.
    f->chkFlag.SetEnabled(false);
    UserInput::PressKey(*f, 9);
    EXPECT_EQ(f->ActiveControl(), &f->cmbKind);
    EXPECT_THROW(UserInput::Click(f->chkFlag), core::Error);
}

TEST_F(FormTest, WindowStateKeepsTheRestoreSizeAndScaleConverts) {
    auto f = forms::New<FDemo>();
    f->SetWindowState(forms::vbMaximized);
    // While the form is maximized a new width changes just the restore size; the current width
    // stays the screen's until the state is normal again.
    f->SetWidth(6000);
    EXPECT_EQ(f->RestoreWidth(), 6000);
    EXPECT_EQ(f->CurrentWidth(), forms::Screen::Width());
    f->SetWindowState(forms::vbNormal);
    EXPECT_EQ(f->CurrentWidth(), 6000);
    // 2540 HIMETRIC units are one inch, and so are 1440 twips. Below, 15 twips make one pixel
    // because 1440 / 15 = 96 pixels per inch.
    EXPECT_DOUBLE_EQ(forms::Form::ScaleX(2540, forms::vbHimetric, forms::vbTwips), 1440);
    EXPECT_DOUBLE_EQ(forms::Form::ScaleY(15, forms::vbTwips, forms::vbPixels), 1);
    EXPECT_THROW(forms::Form::ScaleX(1, 42, 1), core::Error);
}

TEST_F(FormTest, ModalDialogDeactivatesItsOwnerAndActivatesItAgain) {
    TestModal modal;
    auto owner = forms::New<FDemo>();
    auto dlg = forms::New<FDemo>();
    owner->SetMember("Visible", {}, core::Variant(true));  // shows it modeless
    ASSERT_TRUE(owner->Visible());
    std::string order;
    // Subscribed after the owner is shown, so its first activation is not part of order.
    owner->Activate.Subscribe([&] { order += "owner+,"; });
    owner->Deactivate.Subscribe([&] { order += "owner-,"; });
    dlg->Activate.Subscribe([&] { order += "dlg+,"; });
    dlg->Deactivate.Subscribe([&] { order += "dlg-,"; });
    modal.ExpectForm("FDemo", [&](forms::Form&) {
        EXPECT_EQ(forms::Screen::ActiveForm(), dlg.get());
        UserInput::PressKey(*dlg, 27);
    });
    dlg->Show(1, owner.get());
    // The owner is deactivated before the dialog is activated, and gets active again after the
    // dialog has gone.
    EXPECT_EQ(order, "owner-,dlg+,dlg-,owner+,");
    EXPECT_EQ(forms::Screen::ActiveForm(), owner.get());
    // A hidden form cannot be used by the person.
    owner->Hide();
    EXPECT_THROW(UserInput::Click(owner->cmdOk), core::Error);
}

TEST_F(FormTest, PostedCallsRunAfterTheActionThatPostedThem) {
    auto f = forms::New<FDemo>();
    std::string order;
    f->cmdOk.Click.Subscribe([&] {
        // Post only queues the call; if it ran the call at once, order would read
        // "posted,handler,".
        forms::Post([&] { order += "posted,"; });
        order += "handler,";
    });
    f->Show();
    UserInput::Click(f->cmdOk);
    EXPECT_EQ(order, "handler,posted,");
}

}  // namespace
