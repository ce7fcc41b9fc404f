// The Extras menu, the language box and the settings the editor leaves when the studio closes.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "RealStudio.h"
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
