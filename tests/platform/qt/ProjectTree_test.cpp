#include <QTest>
#include <stdexcept>

#include "MaskBitmap.h"
#include "QtFixture.h"
#include "forms/Clipboard.h"
#include "TreeRecorder.h"
#include "qt/QtConvert.h"
#include "studio/app/ProjectTreeView.h"

namespace {

// The studio's tree view over a host with the recording add-in; a second host with its own
// recorder is driven through the host's calls, as the headless studio tests drive it.
class ProjectTreeTest : public QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        for (auto* side : {&viaQt, &headless}) {
            side->host = studio::StudioHost::Create();
            side->addIn = std::make_shared<TreeRecorder>();
            side->host->Connect("Recorder", com::ComPtr<studio::CPN4Extensibility>(side->addIn), "Plant");
        }
        view = std::make_unique<studio::ProjectTreeView>();
        view->resize(300, 400);
        // The runners as the studio window sets them.
        view->SetActionRunner([this](const std::function<void()>& action) { runtime->Act(action); },
                              [this](const std::function<void()>& action) { runtime->Act(action, false); });
        view->SetHost(viaQt.host);
        view->show();
    }
    void TearDown() override {
        view.reset();
        for (auto* side : {&viaQt, &headless}) side->host->Disconnect("Recorder");
        QtTest::TearDown();
    }
    // "G0(G1(G1x),G2)" as the view shows it, an expanded node marked with "+".
    std::string Shown() const {
        std::function<std::string(QTreeWidgetItem*)> render = [&](QTreeWidgetItem* i) {
            std::string s = qtpeer::U(i->text(0)) + (i->isExpanded() ? "+" : "");
            if (i->childCount()) {
                s += "(";
                for (int c = 0; c < i->childCount(); ++c) s += (c ? "," : "") + render(i->child(c));
                s += ")";
            }
            return s;
        };
        std::string out;
        for (int t = 0; t < view->topLevelItemCount(); ++t) out += render(view->topLevelItem(t));
        return out;
    }
    QPoint At(const std::string& key) { return view->visualItemRect(view->ItemOf(key)).center(); }

    struct Side {
        std::shared_ptr<studio::StudioHost> host;
        std::shared_ptr<TreeRecorder> addIn;
    } viaQt, headless;
    std::unique_ptr<studio::ProjectTreeView> view;
};

}  // namespace

TEST_F(ProjectTreeTest, ShowsTheHostsTreeWithTextsAndTheSelection) {
    EXPECT_EQ(Shown(), "Plant(Pumps((open me)),Valves)");
    // The person opens G0, then G1: the add-in fills G1 while it opens.
    view->ItemOf("G0")->setExpanded(true);
    view->ItemOf("G1")->setExpanded(true);
    EXPECT_EQ(Shown(), "Plant+(Pumps (1)+(Motors),Valves)");
    EXPECT_EQ(viaQt.addIn->log, "NodeExpand(G0),NodeExpand(G1),");
    viaQt.host->RemoveNode("G2");
    viaQt.host->SelectNode("G3");
    view->Sync();
    EXPECT_EQ(Shown(), "Plant+(Pumps (1)+(Motors))");
    EXPECT_EQ(view->currentItem(), view->ItemOf("G3"));
}

TEST_F(ProjectTreeTest, ClicksRightClicksAndExpandingRaiseTheEventsOfTheHost) {
    view->ItemOf("G0")->setExpanded(true);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, At("G2"));
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, At("G1"));
    // A person's double click: the first press comes as a click, the second as the double click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, At("G2"));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, At("G2"));

    headless.host->Expand("G0");
    headless.host->Click("G2");
    headless.host->RightPress("G1");
    headless.host->DoubleClick("G2");

    EXPECT_EQ(viaQt.addIn->log, headless.addIn->log);
    EXPECT_EQ(viaQt.addIn->log,
              "NodeExpand(G0),NodeClick(G2),NodeClick(G1),NodeMouseDown(G1,2),NodeMouseUp(G1,2),NodeClick(G2),"
              "NodeDblClick(G2),");
    EXPECT_EQ(viaQt.host->SelectedKey(), "G2");
    EXPECT_EQ(view->currentItem(), view->ItemOf("G2"));
}

TEST_F(ProjectTreeTest, KeysGoToTheAddInsAndWhatTheyLeaveMovesTheSelection) {
    view->ItemOf("G0")->setExpanded(true);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, At("G1"));
    QTest::keyClick(view.get(), Qt::Key_F8);    // the add-in takes it
    QTest::keyClick(view.get(), Qt::Key_Down);  // the tree moves on to G2
    QTest::keyClick(view.get(), Qt::Key_A);

    headless.host->Expand("G0");
    headless.host->Click("G1");
    headless.host->PressKey(119);
    headless.host->PressKey(40);
    headless.host->Click("G2");
    headless.host->PressKey(65);

    EXPECT_EQ(viaQt.addIn->log, headless.addIn->log);
    EXPECT_EQ(viaQt.addIn->log,
              "NodeExpand(G0),NodeClick(G1),NodeKeyDown(G1,119),NodeKeyUp(G1,119),NodeKeyDown(G1,40),NodeKeyUp(G1,40),"
              "NodeClick(G2),NodeKeyDown(G2,65),NodeKeyPress(G2,97),NodeKeyUp(G2,65),");
    EXPECT_EQ(view->currentItem(), view->ItemOf("G2"));
}

// Something that listens to the host's tree fails with an exception other than core::Error while the
// person uses the tree: it is reported, and the tree goes on taking clicks and keys.
TEST_F(ProjectTreeTest, AFaultBehindATreeEventIsReportedAndTheTreeGoesOn) {
    // The listener stays subscribed until TearDown disconnects the recorder, after this body returns.
    auto failOn = std::make_shared<std::string>();
    viaQt.host->TreeChanged.Subscribe([failOn](const std::string& what, const std::string&) {
        if (what == *failOn) throw std::runtime_error("the listener failed on " + what);
    });
    view->ItemOf("G0")->setExpanded(true);
    struct Case {
        const char* what;
        std::string failOn;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"a click", "select", [&] { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, At("G2")); }},
        {"a right click", "select", [&] { QTest::mouseClick(view->viewport(), Qt::RightButton, {}, At("G1")); }},
        {"the expand indicator", "expand",
         [&] {
             const QRect row = view->visualItemRect(view->ItemOf("G1"));
             QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(row.left() - view->indentation() / 2, row.center().y()));
         }},
        {"a key that moves the selection", "select", [&] { QTest::keyClick(view.get(), Qt::Key_Down); }},
        {"a key that collapses", "collapse", [&] { QTest::keyClick(view.get(), Qt::Key_Left); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        viaQt.host->SelectNode("G1");
        view->Sync();
        *failOn = c.failOn;
        c.act();
        failOn->clear();
        EXPECT_EQ(TakeErrors(), std::vector<std::string>{"51 Internal error: the listener failed on " + c.failOn});
        viaQt.addIn->log.clear();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, At("G0"));
        EXPECT_EQ(viaQt.addIn->log, "NodeClick(G0),");
        EXPECT_EQ(view->currentItem(), view->ItemOf("G0"));
    }
}

// The tree draws its images with the image list's mask colour (the bottom-left pixel) transparent.
TEST_F(ProjectTreeTest, NodeImagesShowTheirMaskColourTransparent) {
    forms::Clipboard::SetData(MaskBitmap(QColor(255, 0, 255), QColor(255, 0, 255)));
    viaQt.host->AddImageFromClipboard("grp");
    viaQt.host->AddNode("G0", "Motors", "G9", "", "grp", 0, 0, 0, 0);
    view->Sync();
    QTreeWidgetItem* item = view->ItemOf("G9");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(RenderMasked(item->icon(0).pixmap(16, 16).toImage()), "-/#ff0000/-");
    forms::Clipboard::Clear();
}
