#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "QtFixture.h"
#include "QtGridForm.h"
#include "forms/Keys.h"
#include "forms/Runtime.h"
#include "forms/UserInput.h"
#include "grid/GridInput.h"
#include "qt/QtConvert.h"
#include "win32/MessageQueue.h"

using grid::GridInput;

namespace {

// Two copies of the grid window: one driven through the painted grid, one through GridInput.
class QtGridTest : public QtTest {
protected:
    void SetUp() override {
        QtTest::SetUp();
        viaQt = forms::New<FQtGrid>();
        viaQt->Show();
        headless = forms::New<FQtGrid>();
        headless->Show();
        forms::DoEvents();  // the application's rows arrive from the message loop
        Settle();
        viaQt->log.clear();
        headless->log.clear();
    }
    void TearDown() override {
        viaQt.reset();
        headless.reset();
        QtTest::TearDown();
    }
    // The middle of a cell in widget pixels, by the grid's geometry.
    QPoint Cell(grid::DataGrid& g, int split, long row, int col) {
        float x = 0, y = 0;
        EXPECT_TRUE(g.CellPoint(split, row, col, x, y));
        return QPoint(qtpeer::Px(x), qtpeer::Px(y));
    }
    QWidget* Canvas() { return WidgetOf(viaQt->tdb); }
    std::shared_ptr<FQtGrid> viaQt, headless;
};

}  // namespace

TEST_F(QtGridTest, ClickingAndTypingInACellRaiseTheEventsOfGridInput) {
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, Cell(viaQt->tdb, 1, 2, gValue));
    QTest::keyClicks(Canvas(), "42");
    QTest::keyClick(Canvas(), Qt::Key_Return);

    GridInput::ClickCell(headless->tdb, 2, gValue);
    forms::UserInput::Type(headless->tdb, "42");
    forms::UserInput::PressKey(*headless, forms::vbKeyReturn);

    EXPECT_EQ(viaQt->log, headless->log);
    EXPECT_EQ(viaQt->log,
              "MouseDown(1),RowColChange(0,0),MouseUp(1),Click,KeyDown(52),BeforeColEdit(1,52),Change,KeyDown(50),"
              "Change,KeyDown(13),BeforeColUpdate(1,3),Write(2,1,42),AfterColUpdate(1),");
    EXPECT_EQ(viaQt->tdb.CellText(core::Variant("2"), gValue), "42");
}

TEST_F(QtGridTest, CheckBoxesCellButtonsAndDropDownsWorkThroughThePaintedGrid) {
    // The check box of row 1 toggles on a click.
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, Cell(viaQt->tdb, 1, 1, gFlag));
    GridInput::ClickCell(headless->tdb, 1, gFlag);
    // The cell button shows on the current cell: a click on the cell, then on its button.
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, Cell(viaQt->tdb, 1, 0, gFile));
    const QPoint file = Cell(viaQt->tdb, 1, 0, gFile);
    const int right = file.x() + qtpeer::Px(1100) / 2 - 4;
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, QPoint(right, file.y()));
    GridInput::ClickCell(headless->tdb, 0, gFile);
    GridInput::ClickCellButton(headless->tdb, 0, gFile);
    EXPECT_EQ(viaQt->log, headless->log);
    EXPECT_NE(viaQt->log.find("ButtonClick(4)"), std::string::npos) << viaQt->log;

    // The drop-down of "Kind": its list shows the items' texts; the chosen one goes in.
    viaQt->log.clear();
    headless->log.clear();
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, Cell(viaQt->tdb, 1, 3, gKind));
    GridInput::ClickCell(headless->tdb, 3, gKind);
    std::string shown;
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 100 && !QApplication::activePopupWidget(); ++i) QTest::qWait(5);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions()) shown += qtpeer::U(a->text()) + "|";
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint kind = Cell(viaQt->tdb, 1, 3, gKind);
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, QPoint(kind.x() + qtpeer::Px(1100) / 2 - 4, kind.y()));
    GridInput::ChooseItem(headless->tdb, 3, gKind, 1);
    EXPECT_EQ(shown, "Alarm|Warning|Info|");
    EXPECT_EQ(viaQt->log, headless->log);
    EXPECT_EQ(viaQt->tdb.Text(), "Warning");
}

TEST_F(QtGridTest, TheWheelScrollsAndTheGridPaintsWhatItHolds) {
    viaQt->tdb.Move(60, 60, 7800, 1200);  // two rows fit above the horizontal scroll bars
    QWheelEvent wheel(QPointF(50, 50), Canvas()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Canvas(), &wheel);
    EXPECT_EQ(viaQt->tdb.FirstRow(), 3);  // three rows a notch, as far as the rows go
    // The scroll bar shows where the grid is and takes the person back up.
    auto* bar = Canvas()->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->maximum(), 3);
    EXPECT_EQ(bar->value(), 3);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(viaQt->tdb.FirstRow(), 2);
    EXPECT_EQ(bar->value(), 2);

    auto f = forms::New<FQtGrid>();
    f->Show();
    forms::DoEvents();
    Settle(50);
    const QImage shot = WindowOf(*f)->grab().toImage();
    const QString path = QDir::current().absoluteFilePath("qt_grid.png");
    ASSERT_TRUE(shot.save(path));
    std::printf("screenshot: %s\n", path.toUtf8().constData());
    // The regex cell style colours the names with "Pump"; the others keep the column's white.
    QWidget* canvas = WidgetOf(f->tdb);
    const QPoint pump = canvas->mapTo(WindowOf(*f), Cell(f->tdb, 0, 0, gName) + QPoint(40, 0));
    const QPoint valve = canvas->mapTo(WindowOf(*f), Cell(f->tdb, 0, 2, gName) + QPoint(40, 0));
    EXPECT_EQ(shot.pixelColor(pump), qtpeer::Color(0x8080FF));
    EXPECT_EQ(shot.pixelColor(valve), QColor(Qt::white));
}
