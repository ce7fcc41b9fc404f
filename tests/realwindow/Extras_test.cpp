// The Extras menu, the language box and the settings the editor leaves when the studio closes.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "RealStudio.h"
#include "grid/DataGrid.h"
#include "qt/QtConvert.h"

namespace {

class Extras : public RealStudio {
protected:
    void SetUp() override {
        RealStudio::SetUp();
        Start();
        OpenEditor();
        ClickNode(GroupKey("Plant"));
    }
    std::string StatusText() {
        std::string out;
        for (QLabel* l : Widget("frmtabGrid", "sb")->findChildren<QLabel*>())
            if (l->isVisibleTo(EditorBody())) out += qtpeer::U(l->text()) + "|";
        return out;
    }
    // The message grid and the index of its column bound to field (fails the test when there is none).
    grid::DataGrid& MessageGrid() { return *dynamic_cast<grid::DataGrid*>(FormNamed("frmtabGrid")->FindControl("tdbM")); }
    int MessageColumn(const std::string& field) {
        for (int c = 0; c < MessageGrid().Columns().Count(); ++c)
            if (MessageGrid().Columns().Item(c).DataField() == field) return c;
        ADD_FAILURE() << "no column bound to " << field;
        return 0;
    }
    // Opens the drop-down of a combo box and clicks its entry.
    void ChooseInCombo(QWidget* w, int index) {
        auto* combo = qobject_cast<QComboBox*>(w);
        ASSERT_NE(combo, nullptr);
        When("QComboBoxPrivateContainer", [combo, index](QWidget*) {
            QAbstractItemView* view = combo->view();
            // The drop-down ignores a release that comes right after it opened, as a person's would.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(index, 0)).center());
        });
        Click(combo);
        WaitSteps();
        Settle();
    }
};

// The number of pixel rows inside r of the picture that hold dark ink: the height of the text drawn there.
int InkHeight(const QImage& picture, const QRect& r) {
    int top = -1, bottom = -1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(picture.pixel(x, y)) < 100) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

}  // namespace

TEST_F(Extras, StatisticsOptionsConfigurationReportAndRefreshRunFromTheMenu) {
    ChooseMenu("mnuExtras", "mnuExtra", 0);
    EXPECT_EQ(StatusText(), "Func: Statistik|Gruppen: 4|Meldungen: 8|WertAlarme: 0|Meldeklassen: " +
                                Query("SELECT COUNT(*) FROM TalaMessageClasses") + "|");

    OpenExtra(4, "FConfigEditor", [this](QWidget*) {
        ClickTab("FConfigEditor", "tabConfig", 1);
        ClickTab("FConfigEditor", "tabConfig", 2);
        ClickTab("FConfigEditor", "tabConfig", 0);
        // The font chooser is Qt's, left with Cancel.
        When("QFontDialog", [](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
        Click(Widget("FConfigEditor", "cmdEditorFont"));
        WaitSteps();
        Click(Widget("FConfigEditor", "cmdOk"));
    });
    OpenExtra(5, "FStudioConfiguration", [this](QWidget*) { Click(Widget("FStudioConfiguration", "cmdOk")); });
    std::string report;
    OpenExtra(6, "FStudioProjectReport", [&](QWidget*) {
        auto* text = qobject_cast<QPlainTextEdit*>(Widget("FStudioProjectReport", "txtReport"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isVisible());
        report = qtpeer::U(text->toPlainText());
        Click(Widget("FStudioProjectReport", "cmdClose"));
    });
    EXPECT_NE(report.find("Message groups: 4"), std::string::npos) << report;
    EXPECT_NE(report.find("Messages: 8"), std::string::npos) << report;

    // Refresh restarts the editor: its window goes, the tree is built again, and it works as before.
    ChooseMenu("mnuExtras", "mnuExtra", 2);
    Settle(50);
    EXPECT_TRUE(TakeReports().empty());
    OpenEditor();
    bool classDialog = false;
    OpenClassDialog([&](QWidget* d) {
        classDialog = true;
        Key(d, Qt::Key_Escape);
    });
    EXPECT_TRUE(classDialog);
    // F5 in the message grid is the refresh item's shortcut.
    ClickNode(GroupKey("Plant"));
    QWidget* grid = Widget("frmtabGrid", "tdbM");
    Click(grid, CellPoint("frmtabGrid", "tdbM", -1, 0, 0));
    Key(grid, Qt::Key_F5);
    Settle(50);
    EXPECT_TRUE(TakeReports().empty());
    OpenEditor();
}

TEST_F(Extras, TheLanguageBoxSwitchesTheEditedLanguageAndTheStudioKeepsItInTheSettings) {
    QWidget* combo = Widget("frmtabGrid", "cmbLanguage");
    const int before = qobject_cast<QComboBox*>(combo)->currentIndex();
    ChooseInCombo(combo, before == 0 ? 1 : 0);
    EXPECT_NE(qobject_cast<QComboBox*>(combo)->currentIndex(), before);
    // The message texts of the grid are the other language's now.
    ClickNode(GroupKey("Plant"));
    QWidget* grid = Widget("frmtabGrid", "tdbM");
    EXPECT_TRUE(grid->isVisible());
    CloseStudio();
    const std::string ini = SettingsFile();
    EXPECT_NE(ini.find(before == 0 ? "CurrentLCID=1033" : "CurrentLCID=1031"), std::string::npos) << ini;
    EXPECT_NE(ini.find("TDBMColOrders="), std::string::npos) << ini;
}

TEST_F(Extras, TheEditorFontOfTheOptionsShowsInTheGridCellsAndTheRowsAndHeaderAreTallEnoughForIt) {
    const QFont chosen("DejaVu Sans", 16);
    OpenExtra(4, "FConfigEditor", [&](QWidget*) {
        When("QFontDialog", [&](QWidget* d) {
            auto* dialog = static_cast<QFontDialog*>(d);
            dialog->setCurrentFont(chosen);
            dialog->accept();
        });
        Click(Widget("FConfigEditor", "cmdEditorFont"));
        WaitSteps();
        Click(Widget("FConfigEditor", "cmdOk"));
    });
    Settle();
    grid::DataGrid* model = &MessageGrid();
    const int nameCol = MessageColumn("Name");
    const QPoint first = CellPoint("frmtabGrid", "tdbM", 0, 0, nameCol);
    const QPoint second = CellPoint("frmtabGrid", "tdbM", 0, 1, nameCol);
    const QFontMetrics fm(chosen);
    const int rowHeight = second.y() - first.y();
    EXPECT_GE(rowHeight, fm.height());
    EXPECT_GE(2 * HeaderPoint("frmtabGrid", "tdbM", "Name").y(), fm.height());
    // The second message's name (not the current cell, so no focus frame) is drawn in the chosen font.
    QWidget* grid = Widget("frmtabGrid", "tdbM");
    const QImage picture = grid->grab().toImage();
    const int columnWidth = qtpeer::Px(model->Columns().Item(nameCol).Width());
    const QRect cell(second.x() - columnWidth / 2 + 3, second.y() - rowHeight / 2 + 3, columnWidth - 6, rowHeight - 6);
    EXPECT_GE(InkHeight(picture, cell), fm.capHeight() - 1) << "row height " << rowHeight;
}

TEST_F(Extras, KeysTypedAfterTheOptionsHidTheCurrentColumnWriteNothingIntoIt) {
    const std::string before = Query("SELECT L1031 FROM TidxTexts WHERE Name = 'IdxPlantStart'");
    ASSERT_FALSE(before.empty());
    grid::DataGrid* model = &MessageGrid();
    const int textCol = MessageColumn("L1031");
    QWidget* grid = Widget("frmtabGrid", "tdbM");
    Click(grid, CellPoint("frmtabGrid", "tdbM", 1, 0, textCol));
    ASSERT_EQ(model->Col(), textCol);
    // The message text column leaves the shown columns: a double click on it in their list.
    OpenExtra(4, "FConfigEditor", [&](QWidget*) {
        ClickTab("FConfigEditor", "tabConfig", 1);
        auto* shown = qobject_cast<QListWidget*>(Widget("FConfigEditor", "lstMessageColChoosed"));
        ASSERT_NE(shown, nullptr);
        const QList<QListWidgetItem*> items = shown->findItems("Meldetext", Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        DoubleClick(shown->viewport(), shown->visualItemRect(items.front()).center());
        EXPECT_TRUE(shown->findItems("Meldetext", Qt::MatchExactly).isEmpty());
        Click(Widget("FConfigEditor", "cmdOk"));
    });
    Settle();
    ASSERT_FALSE(model->Splits(1).Columns().Item(textCol).Visible());
    // The person types on, sees no cell take the keys, and changes rows; Insert, which puts the
    // current cell into editing, does not open the hidden one either.
    grid->setFocus();
    Type(grid, "hidden");
    Key(grid, Qt::Key_Return);
    Key(grid, Qt::Key_Insert);
    Type(grid, "inserted");
    Key(grid, Qt::Key_Return);
    Key(grid, Qt::Key_Down);
    Settle();
    EXPECT_EQ(Query("SELECT L1031 FROM TidxTexts WHERE Name = 'IdxPlantStart'"), before);
    EXPECT_TRUE(TakeReports().empty());
}
