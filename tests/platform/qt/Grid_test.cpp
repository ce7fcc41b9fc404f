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
    auto* bar = Canvas()->findChild<QScrollBar*>("rows");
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

namespace {
// The left button held while the pointer moves (QTest's own moves carry no buttons).
void DragTo(QWidget* w, QPoint to) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), w->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}
}  // namespace

TEST_F(QtGridTest, DraggingAHeaderEdgeSizesTheColumnWhereSizingIsAllowed) {
    for (auto* f : {viaQt.get(), headless.get()}) f->tdb.Splits(1).Columns(gFlag).SetAllowSizing(false);
    float x = 0;
    ASSERT_TRUE(viaQt->tdb.HeaderEdge(1, gValue, x));
    const QPoint edge(qtpeer::Px(x), qtpeer::Px(grid::headerHeight / 2));
    // Over the edge the pointer shows that the column can be sized.
    QTest::mouseMove(Canvas(), edge);
    EXPECT_EQ(Canvas()->cursor().shape(), Qt::SplitHCursor);
    QTest::mousePress(Canvas(), Qt::LeftButton, {}, edge);
    for (int dx = 10; dx <= 30; dx += 10) DragTo(Canvas(), edge + QPoint(dx, 0));
    QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, edge + QPoint(30, 0));
    EXPECT_EQ(viaQt->tdb.Splits(1).Columns(gValue).Width(), 900 + qtpeer::Twips(30));
    GridInput::SizeColumn(headless->tdb, 1, gValue, 900 + qtpeer::Twips(30));
    EXPECT_EQ(headless->tdb.Splits(1).Columns(gValue).Width(), 900 + qtpeer::Twips(30));
    EXPECT_EQ(viaQt->log, headless->log);
    EXPECT_EQ(viaQt->log, "MouseDown(1),MouseUp(1),Click,");
    // Narrower too; the next column moved along with the edge.
    ASSERT_TRUE(viaQt->tdb.HeaderEdge(1, gValue, x));
    QTest::mousePress(Canvas(), Qt::LeftButton, {}, QPoint(qtpeer::Px(x) - 2, edge.y()));
    DragTo(Canvas(), QPoint(qtpeer::Px(x) - 42, edge.y()));
    QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, QPoint(qtpeer::Px(x) - 42, edge.y()));
    EXPECT_EQ(viaQt->tdb.Splits(1).Columns(gValue).Width(), 900 + qtpeer::Twips(30) - qtpeer::Twips(40));

    // A column whose AllowSizing is off keeps its width: the press is one on its header.
    ASSERT_TRUE(viaQt->tdb.HeaderEdge(1, gFlag, x));
    const QPoint flag(qtpeer::Px(x) - 1, edge.y());
    QTest::mouseMove(Canvas(), flag);
    EXPECT_NE(Canvas()->cursor().shape(), Qt::SplitHCursor);
    QTest::mousePress(Canvas(), Qt::LeftButton, {}, flag);
    DragTo(Canvas(), flag + QPoint(30, 0));
    QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, flag + QPoint(30, 0));
    EXPECT_EQ(viaQt->tdb.Splits(1).Columns(gFlag).Width(), 1100);
    EXPECT_THROW(GridInput::SizeColumn(headless->tdb, 1, gFlag, 1500), core::Error);
    EXPECT_EQ(headless->tdb.Splits(1).Columns(gFlag).Width(), 1100);
}

TEST_F(QtGridTest, EachSplitShowsTheHorizontalScrollBarItsScrollBarsAskFor) {
    for (auto* f : {viaQt.get(), headless.get()}) {
        f->tdb.Move(60, 60, 4500, 2100);
        f->tdb.Splits(0).SetScrollBars(grid::scrollNone);
        f->tdb.Splits(1).SetScrollBars(grid::scrollBoth);
    }
    forms::DoEvents();
    Settle();
    auto* left = Canvas()->findChild<QScrollBar*>("split0");
    auto* right = Canvas()->findChild<QScrollBar*>("split1");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_FALSE(left->isVisible());
    ASSERT_TRUE(right->isVisible());
    // Under split 1, along its width, at the grid's bottom.
    EXPECT_EQ(right->x(), qtpeer::Px(viaQt->tdb.SplitLeft(1)));
    EXPECT_EQ(right->geometry().bottom(), Canvas()->height() - 1);
    EXPECT_EQ(right->value(), 0);
    EXPECT_GT(right->maximum(), 0);
    right->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    GridInput::ScrollColumns(headless->tdb, 1, 1);
    EXPECT_EQ(viaQt->tdb.Splits(1).LeftCol(), gFlag);
    EXPECT_EQ(headless->tdb.Splits(1).LeftCol(), gFlag);
    EXPECT_EQ(right->value(), 1);
    // At its end the last column shows whole.
    right->triggerAction(QAbstractSlider::SliderToMaximum);
    float x = 0;
    EXPECT_TRUE(viaQt->tdb.HeaderEdge(1, gFile, x));
    EXPECT_EQ(right->value(), right->maximum());
    // No bar where the split asks for none.
    viaQt->tdb.Splits(1).SetScrollBars(grid::scrollVertical);
    forms::DoEvents();
    Settle();
    EXPECT_FALSE(right->isVisible());
}

TEST_F(QtGridTest, MovingTheCurrentCellByKeysScrollsItIntoViewEitherWay) {
    viaQt->tdb.Move(60, 60, 4500, 1200);  // two rows, and split 1 shows less than its columns
    forms::DoEvents();
    Settle();
    grid::DataGrid& g = viaQt->tdb;
    ASSERT_EQ(g.VisibleRows(), 2);
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, Cell(g, 1, 0, gValue));
    float x = 0;
    ASSERT_FALSE(g.HeaderEdge(1, gFile, x));
    for (int i = 0; i < 3; ++i) QTest::keyClick(Canvas(), Qt::Key_Right);
    EXPECT_EQ(g.Col(), gFile);
    EXPECT_TRUE(g.HeaderEdge(1, gFile, x)) << "the current column shows whole";
    EXPECT_NE(g.Splits(1).LeftCol(), gValue);
    for (int i = 0; i < 3; ++i) QTest::keyClick(Canvas(), Qt::Key_Left);
    EXPECT_EQ(g.Col(), gValue);
    EXPECT_EQ(g.Splits(1).LeftCol(), gValue);
    for (int i = 0; i < 3; ++i) QTest::keyClick(Canvas(), Qt::Key_Down);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.FirstRow(), 2);
    for (int i = 0; i < 3; ++i) QTest::keyClick(Canvas(), Qt::Key_Up);
    EXPECT_EQ(g.Row(), 0);
    EXPECT_EQ(g.FirstRow(), 0);
    // Into the frozen split and back: Left from its first column goes to the name.
    QTest::keyClick(Canvas(), Qt::Key_Left);
    EXPECT_EQ(g.SplitIndex(), 0);
    QTest::keyClick(Canvas(), Qt::Key_End);
    EXPECT_EQ(g.Col(), gName);
}
