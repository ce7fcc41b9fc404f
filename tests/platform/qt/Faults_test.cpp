// Exceptions other than core::Error thrown where a Qt event enters the runtime (a click, a key, a
// menu item, a timer, a paint; in a handler or in the peer-side code itself) are reported to the
// person and go no further: Qt ends the program on an exception that passes through its event loop.
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "QtFixture.h"
#include "QtGridForm.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Menu.h"
#include "forms/Runtime.h"
#include "forms/TextBox.h"
#include "qt/FormPeer.h"
#include "qt/QtConvert.h"

namespace {

// A button whose own click (the control's side of the person's action, outside any handler) fails.
class BrokenButton : public forms::CommandButton {
public:
    void InputClick() override { throw std::logic_error("the button broke"); }
};

class FFaults : public forms::Form {
public:
    FFaults()
        : Form("FFaults"),
          cmdHandler(Add<forms::CommandButton>("cmdHandler")),
          cmdBroken(Add<BrokenButton>("cmdBroken")),
          cmdOdd(Add<forms::CommandButton>("cmdOdd")),
          cmdGone(Add<forms::CommandButton>("cmdGone", nullptr, 0)),
          cmdOk(Add<forms::CommandButton>("cmdOk")),
          txtKeys(Add<forms::TextBox>("txtKeys")),
          mnuFile(Add<forms::Menu>("mnuFile")),
          mnuFail(Add<forms::Menu>("mnuFail")) {
        Move(0, 0, 7000, 4000);
        int i = 0;
        for (forms::CommandButton* b : {&cmdHandler, static_cast<forms::CommandButton*>(&cmdBroken), &cmdOdd, &cmdGone, &cmdOk}) {
            b->Move(120, 120 + 450.0f * static_cast<float>(i++), 2400, 375);
            b->SetCaption(b->Name());
        }
        txtKeys.Move(3000, 120, 2400, 315);
        mnuFile.SetCaption("&File");
        mnuFail.SetCaption("Fail");
        mnuFail.SetParentMenu(&mnuFile);
        cmdHandler.Click.Subscribe([] { throw std::runtime_error("the handler failed"); });
        cmdOdd.Click.Subscribe([] { throw 42; });
        // A run-time element that unloads itself and then fails.
        LoadEvent.Subscribe([this] {
            auto& b = LoadElementAs<forms::CommandButton>("cmdGone", 1);
            b.Move(3000, 600, 2400, 375);
            b.SetCaption("cmdGone1");
            b.SetVisible(true);
        });
        WireArray<forms::CommandButton>("cmdGone", [this](forms::CommandButton& b) {
            b.Click.Subscribe([this, &b] {
                if (b.Index() == 0) return;
                UnloadElement("cmdGone", b.Index());
                throw std::runtime_error("failed after its unload");
            });
        });
        cmdOk.Click.Subscribe([this] { ++clicks; });
        txtKeys.KeyDown.Subscribe([](int& code, int&) {
            if (code == 116) throw std::out_of_range("F5 failed");
        });
        mnuFail.Click.Subscribe([] { throw std::runtime_error("the menu item failed"); });
    }
    forms::CommandButton& cmdHandler;
    BrokenButton& cmdBroken;
    forms::CommandButton& cmdOdd;
    forms::CommandButton& cmdGone;
    forms::CommandButton& cmdOk;
    forms::TextBox& txtKeys;
    forms::Menu& mnuFile;
    forms::Menu& mnuFail;
    int clicks = 0;
};

class QtFaultsTest : public QtTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        QtTest::SetUp();
        // The error handler as the studio has it: number, description and where.
        runtime->SetErrorHandler([this](const core::Error& e) {
            reported.push_back(std::to_string(e.Number) + " " + e.Description + " @" + e.Source);
        });
        form = forms::New<FFaults>();
        if (GetParam())
            form->SetFaultReport([this](const std::exception_ptr& fault, const std::string& source) {
                try {
                    std::rethrow_exception(fault);
                } catch (const std::exception& e) {
                    faults.push_back(std::string(e.what()) + " @" + source);
                } catch (...) {
                    faults.push_back("? @" + source);
                }
            });
        form->Show();
        window = WindowOf(*form);
    }
    void TearDown() override {
        form.reset();
        QtTest::TearDown();
    }
    // What reached the person: the form's fault report when it has one, else the error handler.
    std::vector<std::string> Reports() {
        Settle();
        auto out = GetParam() ? std::exchange(faults, {}) : std::exchange(reported, {});
        EXPECT_TRUE(GetParam() ? reported.empty() : faults.empty());
        reported.clear();
        faults.clear();
        return out;
    }
    // The window still takes the person's clicks.
    void ExpectAlive() {
        const int before = form->clicks;
        QTest::mouseClick(ShownButton(window, "cmdOk"), Qt::LeftButton);
        EXPECT_EQ(form->clicks, before + 1);
        EXPECT_TRUE(window->isVisible());
    }
    std::shared_ptr<FFaults> form;
    QWidget* window = nullptr;
    std::vector<std::string> reported, faults;
};

}  // namespace

TEST_P(QtFaultsTest, AFaultInAClickAKeyOrAMenuItemIsReportedAndTheWindowGoesOn) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string withoutReport, withReport;
    };
    const std::vector<Case> cases = {
        {"a handler", [this] { QTest::mouseClick(ShownButton(window, "cmdHandler"), Qt::LeftButton); },
         "51 Internal error: the handler failed @FFaults.cmdHandler", "the handler failed @FFaults.cmdHandler"},
        {"the control's own click",
         [this] { QTest::mouseClick(ShownButton(window, "cmdBroken"), Qt::LeftButton); },
         "51 Internal error: the button broke @FFaults.cmdBroken", "the button broke @FFaults.cmdBroken"},
        {"no std::exception", [this] { QTest::mouseClick(ShownButton(window, "cmdOdd"), Qt::LeftButton); },
         "51 Internal error @FFaults.cmdOdd", "? @FFaults.cmdOdd"},
        {"a control that unloaded itself first",
         [this] { QTest::mouseClick(ShownButton(window, "cmdGone1"), Qt::LeftButton); },
         "51 Internal error: failed after its unload @FFaults.cmdGone(1)",
         "failed after its unload @FFaults.cmdGone(1)"},
        {"a key", [this] {
             QTest::mouseClick(WidgetOf(form->txtKeys), Qt::LeftButton);
             QTest::keyClick(WidgetOf(form->txtKeys), Qt::Key_F5);
         },
         "51 Internal error: F5 failed @FFaults.txtKeys", "F5 failed @FFaults.txtKeys"},
        {"a menu item", [this] { MenuAction(window, "Fail")->trigger(); },
         "51 Internal error: the menu item failed @FFaults.mnuFail", "the menu item failed @FFaults.mnuFail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(Reports(), std::vector<std::string>{GetParam() ? c.withReport : c.withoutReport});
        ExpectAlive();
    }
    EXPECT_EQ(form->FindControl("cmdGone", 1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(FaultReport, QtFaultsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OfTheForm" : "None"; });

// A painting that fails (a cell the grid fetches from a handler) is reported once, not on every
// repaint: each box over the grid would paint it again.
TEST_F(QtTest, AGridWhosePaintingFailsReportsItOnceAndStillTakesClicks) {
    auto f = forms::New<FQtGrid>();
    bool fail = true;
    f->tdb.UnboundColumnFetch.Subscribe([&](const core::Variant&, int col, core::Variant&) {
        if (fail && col == gValue) throw std::runtime_error("the cell cannot be read");
    });
    f->Show();
    QWidget* grid = WidgetOf(f->tdb);
    grid->repaint();
    f->tdb.Refresh();  // fetched again, failing again
    grid->repaint();
    Settle();
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"51 Internal error: the cell cannot be read"});
    float x = 0, y = 0;
    ASSERT_TRUE(f->tdb.CellPoint(0, 2, gName, x, y));
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(qtpeer::Px(x), qtpeer::Px(y)));
    EXPECT_NE(f->log.find("RowColChange"), std::string::npos) << f->log;

    // Once a painting succeeded, the next failure is news again.
    fail = false;
    f->tdb.Refresh();
    grid->repaint();
    EXPECT_TRUE(TakeErrors().empty());
    fail = true;
    f->tdb.Refresh();
    grid->repaint();
    Settle();
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"51 Internal error: the cell cannot be read"});
}

TEST_F(QtTest, AFaultOfAPostedCallIsReportedFromTheQueuesTimer) {
    forms::Post([] { throw std::runtime_error("the posted call failed"); });
    QTest::qWait(100);  // no action of the person drains the queue: the runtime's pump does, from a Qt timer
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"51 Internal error: the posted call failed"});
    bool ran = false;
    forms::Post([&] { ran = true; });
    QTest::qWait(100);
    EXPECT_TRUE(ran);
}
