/*
 * Puts many kinds of control on one form and checks them through their Qt widgets, once by picture
 * and once by mouse clicks. The form extends the demo dialog, whose controls and handlers already
 * exist when the derived constructor adds the rest and makes room for them. All handlers, the
 * grid's included, write to the one log inherited from the demo. The first test shows the form,
 * waits for the grid's rows and grabs the window; the second clears the log, clicks a tab, a
 * toolbar button and a list row, and compares the exact entries.
 */
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

#include "QtDemoForm.h"
#include "QtFixture.h"
#include "QtGridForm.h"
#include "forms/CommonDialog.h"
#include "forms/Image.h"
#include "forms/ImageList.h"
#include "forms/ListView.h"
#include "forms/StatusBar.h"
#include "forms/TabbedDialog.h"
#include "forms/Toolbar.h"
#include "forms/UserInput.h"
#include "qt/FormPeer.h"

namespace {

// A small PNG of one colour with a dark border, as an image file's bytes.
forms::PicturePtr Swatch(QColor colour, int size = 16) {
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(colour);
    QPainter p(&img);
    p.setPen(Qt::black);
    // The outline reaches one pixel past the given width and height, so size - 1 puts the border
    // on the last row and column: from 0 to 15 for size 16.
    p.drawRect(0, 0, size - 1, size - 1);
    p.end();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return forms::Picture::FromBytes(core::Bytes(data.begin(), data.end()));
}

// The demo dialog grown by every other kind of control.
class FAllKinds : public FQtDemo {
public:
    FAllKinds()
        : ilsIcons(Add<forms::ImageList>("ilsIcons")),
          tbrMain(Add<forms::Toolbar>("tbrMain")),
          sbrMain(Add<forms::StatusBar>("sbrMain")),
          lvwList(Add<forms::ListView>("lvwList")),
          tabPages(Add<forms::TabbedDialog>("tabPages")),
          lblPage0(Add<forms::Label>("lblPage0", &tabPages)),
          lblPage1(Add<forms::Label>("lblPage1", &tabPages)),
          imgLogo(Add<forms::Image>("imgLogo")),
          dlgCommon(Add<forms::CommonDialog>("dlgCommon")),
          tdbGrid(Add<grid::DataGrid>("tdbGrid")) {
        Move(0, 0, 9600, 8400);
        SetCaption("Every control");
        ilsIcons.Add("red", Swatch(Qt::red));
        ilsIcons.Add("green", Swatch(Qt::green));
        ilsIcons.Add("blue", Swatch(Qt::blue));
        tbrMain.SetImageList(&ilsIcons);
        tbrMain.AddButton("new", core::Variant("red"), forms::tbrDefault, "New");
        tbrMain.AddButton("sep", {}, forms::tbrSeparator);
        tbrMain.AddButton("delete", core::Variant(3), forms::tbrDefault, "Delete");
        sbrMain.Panels(1).SetText("Groups: 12");
        // Panel 1 is there from the start; the added one is reached as panel 2, so panels count
        // from 1.
        sbrMain.AddPanel(0, "func", "Func: Alarms");
        sbrMain.Panels(2).SetWidth(2400);
        lvwList.SetSmallIcons(&ilsIcons);
        lvwList.AddColumn("name", "State", 1800);
        lvwList.AddColumn("text", "Comment", 1200);
        lvwList.AddItem("s1", "Pump on", "green");
        lvwList.AddItem("s2", "Pump off", "red");
        tabPages.SetTabs(2);
        tabPages.SetTabCaption(0, "General");
        tabPages.SetTabCaption(1, "Texts");
        lblPage0.SetContainerPage(0);
        lblPage0.SetCaption("Page one");
        lblPage1.SetContainerPage(1);
        lblPage1.SetCaption("Page two");
        imgLogo.SetPicture(Swatch(QColor(200, 120, 0), 32));
        tbrMain.ButtonClick.Subscribe([this](forms::ToolbarButton& b) { log += "ButtonClick(" + b.Key() + "),"; });
        tabPages.TabClick.Subscribe([this](int previous) { log += "TabClick(" + std::to_string(previous) + "),"; });
        lvwList.MouseDown.Subscribe([this](int, int, float, float y) { log += "lvwList.MouseDown(" + std::to_string(static_cast<int>(y)) + "),"; });
        FillSampleGrid(tdbGrid, log);
        Layout();
    }

    // Shifts the demo's controls relative to where they stand, so it must run just once; a second
    // call would push them down by another 480.
    void Layout() {
        // The demo's controls move below the toolbar; the new kinds take the right-hand side.
        tbrMain.Move(0, 0, 9480, 420);
        // Controls inside a container are skipped because they move with it: fraMain goes from 120
        // to 600, and txtName keeps its 300 inside the frame. The new kinds named here get fixed
        // positions instead.
        for (forms::Control* c : Controls())
            if (c->Container() == nullptr && c != &tbrMain && c != &sbrMain && c != &lvwList && c != &tabPages &&
                c != &imgLogo && c != &tdbGrid && dynamic_cast<forms::Menu*>(c) == nullptr)
                c->SetTop(c->Top() + 480);
        lvwList.Move(6000, 600, 3300, 1500);
        tabPages.Move(6000, 2280, 3300, 1500);
        lblPage0.Move(240, 600, 2000, 255);
        lblPage1.Move(240, 600, 2000, 255);
        imgLogo.Move(6000, 3960, 480, 480);
        sbrMain.Move(0, 7020, 9480, 330);
        tdbGrid.Move(120, 4680, 9240, 2220);
        // Set after the handlers are subscribed, so these values may leave entries in log; a test
        // that compares it has to clear it first.
        txtName.SetText("Pump 1");
        chkFlag.SetValue(forms::vbChecked);
        optB.SetValue(true);
        cmbKind.SetListIndex(1);
        lstItems.SetListIndex(0);
        picDraw.SetPicture(Swatch(QColor(80, 160, 255), 48));
    }

    forms::ImageList& ilsIcons;
    forms::Toolbar& tbrMain;
    forms::StatusBar& sbrMain;
    forms::ListView& lvwList;
    forms::TabbedDialog& tabPages;
    forms::Label& lblPage0;
    forms::Label& lblPage1;
    forms::Image& imgLogo;
    forms::CommonDialog& dlgCommon;
    grid::DataGrid& tdbGrid;
};

}  // namespace

TEST_F(QtTest, EveryControlKindRendersIntoAScreenshot) {
    auto f = forms::New<FAllKinds>();
    f->Show();
    Settle(60);  // the grid's rows come from the message loop
    QWidget* window = WindowOf(*f);
    const QImage shot = window->grab().toImage();
    const QString path = QDir::current().absoluteFilePath("qt_all_controls.png");
    ASSERT_TRUE(shot.save(path)) << path.toStdString();
    std::printf("screenshot: %s\n", path.toUtf8().constData());

    // The pictures show as they are: the image control's colour where it stands.
    QWidget* logo = WidgetOf(f->imgLogo);
    // At 15 twips a pixel the logo is 480 / 15 = 32 pixels wide, as large as its picture, so the
    // point (10, 10) lies inside the one-pixel border on plain colour.
    const QPoint inLogo = logo->mapTo(window, QPoint(10, 10));
    EXPECT_EQ(shot.pixelColor(inLogo), QColor(200, 120, 0));
    // Only the controls of the page in front show.
    EXPECT_TRUE(WidgetOf(f->lblPage0)->isVisible());
    EXPECT_FALSE(WidgetOf(f->lblPage1)->isVisible());
    auto* tree = static_cast<QTreeWidget*>(WidgetOf(f->lvwList));
    EXPECT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_FALSE(tree->topLevelItem(0)->icon(0).isNull());
    EXPECT_EQ(f->tdbGrid.RowCount(), 5);
}

TEST_F(QtTest, TabsToolbarsAndListViewsPassTheirClicksOn) {
    auto f = forms::New<FAllKinds>();
    f->Show();
    // The focus is moved before the log is cleared, so that its events stay out of the comparison.
    forms::UserInput::Focus(f->lstItems);
    f->log.clear();
    auto* bar = WidgetOf(f->tabPages)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    // TabClick reports the tab that was left, 0, while Tab() already gives the new one, 1.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(f->tabPages.Tab(), 1);
    EXPECT_FALSE(WidgetOf(f->lblPage0)->isVisible());
    EXPECT_TRUE(WidgetOf(f->lblPage1)->isVisible());

    // Found by object name, so the test relies on the widget carrying the button's key as its
    // name.
    QToolButton* del = WidgetOf(f->tbrMain)->findChild<QToolButton*>("delete");
    ASSERT_NE(del, nullptr);
    QTest::mouseClick(del, Qt::LeftButton);

    // The second row of the list view, by the runtime's metrics: header 300 twips, rows 255.
    auto* tree = static_cast<QTreeWidget*>(WidgetOf(f->lvwList));
    QRect row = tree->visualItemRect(tree->topLevelItem(1));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, row.center());
    // The header lies above the viewport, so the point is first mapped to the whole tree; times 15
    // turns pixels into twips. By the metrics above, row two runs from 300 + 255 = 555 to 810, so
    // a click at pixel 45 would give 675.
    const int y = (tree->viewport()->mapTo(tree, row.center()).y()) * 15;
    EXPECT_GE(y, static_cast<int>(f->lvwList.ItemTop(2)));
    EXPECT_LT(y, static_cast<int>(f->lvwList.ItemTop(3)));

    EXPECT_EQ(f->log, "TabClick(0),ButtonClick(delete),lvwList.MouseDown(" + std::to_string(y) + "),");
}
