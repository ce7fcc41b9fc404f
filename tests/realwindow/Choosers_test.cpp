// The message dialog with its choosers (variable, index text, file, picture), the class dialog's
// colour control and icon choosers; what was chosen is in the database afterwards.
#include <QAbstractButton>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "RealStudio.h"
#include "grid/DataGrid.h"
#include "qt/QtConvert.h"
#include "studio/project/SampleProject.h"

namespace {

// In Qt's colour dialog, the person types the colour's hex code and takes it with OK.
void TypeColour(QWidget* d, const char* hex) {
    QLineEdit* html = nullptr;
    for (auto* e : d->findChildren<QLineEdit*>())
        if (e->text().startsWith('#')) html = e;
    ASSERT_NE(html, nullptr);
    QTest::keyClick(html, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(html, hex);
    QTest::keyClick(html, Qt::Key_Tab);
    auto* buttons = d->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

class Choosers : public RealStudio {
protected:
    void SetUp() override {
        RealStudio::SetUp();
        ShowIconColumnInSettings();
        Start();
        OpenEditor();
    }
    // Writes a 16x16 bitmap of one colour to path, an icon file for a person to choose.
    static bool SaveIcon(const std::string& path, Qt::GlobalColor colour) {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(colour);
        return image.save(QString::fromStdString(path));
    }
    // Chooses a file in the studio's open dialog by typing its path.
    void OpenFile(const std::string& path) {
        QWidget* name = Widget("FStudioFileOpen", "txtFileName");
        Click(name);
        Type(name, path);
        Click(Widget("FStudioFileOpen", "cmdOpen"));
    }
    // Opens the chooser of a free-parameter row's value: the cell made current, then Space (with
    // the whole cell text selected, as it is before editing).
    void ValueChooser(long row) {
        QWidget* g = Widget("FMessage", "tdb");
        Click(g, CellPoint("FMessage", "tdb", -1, row, 1));
        Key(g, Qt::Key_Space);
    }
    long FreeParameterRow(const std::string& name) {
        auto& grid = static_cast<grid::DataGrid&>(FormNamed("FMessage")->GetControl("tdb"));
        for (long r = 0; r < grid.RowCount(); ++r)
            if (grid.CellText(grid.RowBookmark(r), 0) == name) return r;
        ADD_FAILURE() << "no free parameter " << name;
        return 0;
    }
};

}  // namespace

TEST_F(Choosers, TheMessageDialogsChoosersFillItAndOkWritesWhatWasChosen) {
    const std::string file = env->File("manual.txt");
    {
        FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("PDF2", f);
        std::fclose(f);
    }
    OpenMessageDialog([&](QWidget*) {
        // The variable chooser: a variable picked from its list.
        When("FStudioVariableChooser", [this](QWidget*) {
            auto* list = qobject_cast<QListWidget*>(Widget("FStudioVariableChooser", "lstVariables"));
            ASSERT_NE(list, nullptr);
            const auto found = list->findItems("Pump1.Fault", Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            Click(list->viewport(), list->visualItemRect(found.front()).center());
            Click(Widget("FStudioVariableChooser", "cmdOk"));
        });
        Click(Widget("FMessage", "cmdBrowse", 0));
        WaitSteps();
        EXPECT_EQ(qtpeer::U(qobject_cast<QLineEdit*>(Widget("FMessage", "txtVarEvent"))->text()), "Pump1.Fault");
        // The index text editor: a word added to the text.
        When("FStudioIndexText", [this](QWidget*) {
            QWidget* text = Widget("FStudioIndexText", "txtText");
            Click(text);
            Key(text, Qt::Key_End, Qt::ControlModifier);
            Type(text, " neu");
            Click(Widget("FStudioIndexText", "cmdOk"));
        });
        Click(Widget("FMessage", "cmdBrowseText"));
        WaitSteps();
        // The free parameters: a file read into the File parameter, the picture chooser left with Cancel.
        ClickTab("FMessage", "tabMessage", 2);
        When("FStudioFileOpen", [&](QWidget*) { OpenFile(file); });
        ValueChooser(FreeParameterRow("Manual"));
        WaitSteps();
        When("FChannelPicture", [this](QWidget*) {
            When("FStudioFileOpen", [this](QWidget*) { Click(Widget("FStudioFileOpen", "cmdCancel")); });
            Click(Widget("FChannelPicture", "cmdSearch"));
            WaitSteps();
            Click(Widget("FChannelPicture", "cmdCancel"));
        });
        ValueChooser(FreeParameterRow("Symbol"));
        WaitSteps();
        ClickTab("FMessage", "tabMessage", 0);
        Click(Widget("FMessage", "cmdOk"));
    });
    Settle();
    EXPECT_TRUE(TakeReports().empty());
    const std::string id = Query("SELECT ID FROM TalaMessages WHERE Name = 'PlantStart'");
    EXPECT_EQ(Query("SELECT VarEvent FROM TalaMessages WHERE ID = " + id), "Pump1.Fault");
    EXPECT_EQ(Query("SELECT t.L1031 FROM TalaMessages m JOIN TidxTexts t ON t.ID = m.TextID WHERE m.ID = " + id),
              "Anlage gestartet neu");
    const std::string manual = Query("SELECT ID FROM TalaMessageChannels WHERE Description = 'Manual'");
    EXPECT_EQ(Query("SELECT CAST(L1031 AS TEXT) FROM TalaMessageOutput WHERE ParentID = " + id + " AND ChannelID = " + manual),
              "PDF2");
}

TEST_F(Choosers, TheClassDialogsColourControlAndIconButtonsChangeTheClass) {
    const std::string icon = env->File("state.bmp");
    ASSERT_TRUE(SaveIcon(icon, Qt::blue));
    const std::string id = Query("SELECT MIN(ID) FROM TalaMessageClasses");
    OpenClassDialog([&](QWidget*) {
        ClickTab("FClass", "tabClass", 1);
        // The colour control runs Qt's colour dialog.
        When("QColorDialog", [](QWidget* d) { TypeColour(d, "#ff0000"); });
        Click(Widget("FClass", "clrForeColor1"));
        WaitSteps();
        // The icon of state 1 from a file, state 2 back to the standard icon.
        When("FStudioFileOpen", [&](QWidget*) { OpenFile(icon); });
        Click(Widget("FClass", "cmdBrowseIcon", 0));
        WaitSteps();
        Click(Widget("FClass", "cmdBrowseIcon", 5));
        Click(Widget("FClass", "cmdOk"));
    });
    Settle();
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_EQ(Query("SELECT ForeColor1 FROM TalaMessageClasses WHERE ID = " + id), "255");
    EXPECT_EQ(Query("SELECT Icon1 IS NOT NULL FROM TalaMessageClasses WHERE ID = " + id), "1");
    EXPECT_EQ(Query("SELECT Icon2 IS NULL FROM TalaMessageClasses WHERE ID = " + id), "1");
}

TEST_F(Choosers, TheClassGridsIconCellOpensTheIconChooser) {
    const std::string icon = env->File("grid.bmp");
    ASSERT_TRUE(SaveIcon(icon, Qt::green));
    const std::string id = Query("SELECT MIN(ID) FROM TalaMessageClasses");
    // The icon of state 1 from the icon chooser, which takes it from a file.
    When("FIcon", [&](QWidget*) {
        When("FStudioFileOpen", [&](QWidget*) { OpenFile(icon); });
        Click(Widget("FIcon", "cmdSearch"));
        WaitSteps();
        Click(Widget("FIcon", "cmdOk"));
    });
    ChooseInClassCell("Symbol 'gekommen'");
    WaitSteps();
    Settle(50);
    EXPECT_EQ(Query("SELECT Icon1 IS NOT NULL FROM TalaMessageClasses WHERE ID = " + id), "1");
    EXPECT_TRUE(TakeReports().empty());
}

// The class grid's colour cells run Qt's colour dialog: a chosen colour is stored as the class's
// colour; Cancel leaves a class without that colour without one.
class ClassGridColours : public RealStudio {
protected:
    void SetUp() override {
        RealStudio::SetUp();
        ShowClassColumnsInSettings({"ForeColor1", "ForeColor2"});
        studio::CreateSampleProject(db);
        ExecSql(db, "UPDATE TalaMessageClasses SET ForeColor1 = 255, ForeColor2 = NULL");
        Start(db);
        OpenEditor();
    }
};

TEST_F(ClassGridColours, AChosenColourIsStoredAndCancelLeavesAClassWithoutOne) {
    const std::string id = Query("SELECT MIN(ID) FROM TalaMessageClasses");
    When("QColorDialog", [](QWidget* d) {
        // The dialog starts on the class's colour.
        EXPECT_EQ(qobject_cast<QColorDialog*>(d)->currentColor(), QColor(255, 0, 0));
        TypeColour(d, "#0080ff");
    });
    ChooseInClassCell("ForeColor1");
    WaitSteps();
    Settle(50);
    // Red in the low byte, blue in the high one.
    EXPECT_EQ(Query("SELECT ForeColor1 FROM TalaMessageClasses WHERE ID = " + id), std::to_string(0xff8000));

    When("QColorDialog", [](QWidget* d) {
        // A class without the colour shows black.
        EXPECT_EQ(qobject_cast<QColorDialog*>(d)->currentColor(), QColor(0, 0, 0));
        auto* buttons = d->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    ChooseInClassCell("ForeColor2", true);  // this time through the cell's button
    WaitSteps();
    Settle(50);
    EXPECT_EQ(Query("SELECT ForeColor2 IS NULL FROM TalaMessageClasses WHERE ID = " + id), "1");
    EXPECT_EQ(Query("SELECT ForeColor1 FROM TalaMessageClasses WHERE ID = " + id), std::to_string(0xff8000));
    EXPECT_TRUE(TakeReports().empty());
}
