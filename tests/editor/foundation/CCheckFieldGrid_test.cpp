/*
 * These tests check the character filter that CCheckField attaches to one column of a data grid.
 * The fixture binds a grid to the message classes of a new project and attaches the filter to the
 * Name column; the tests then type into cells or set text by code. They compare the remaining
 * text, the caret and the number of beeps.
 */
#include "foundation/CCheckField.h"

#include <gtest/gtest.h>

#include "StudioFixture.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "forms/Form.h"
#include "forms/Keys.h"
#include "forms/Runtime.h"
#include "forms/UserInput.h"
#include "grid/DataGrid.h"
#include "grid/GridInput.h"
#include "studio/project/ProjectDatabase.h"

namespace pnalarm {
namespace {

class ClassWindow : public forms::Form {
public:
    ClassWindow() : Form("frmClasses"), tdbK(Add<grid::DataGrid>("tdbK")) { tdbK.Move(0, 0, 12000, 3000); }
    grid::DataGrid& tdbK;
};

// The class grid over the message classes of a new project, its Name column filtered as the main
// window filters it.
class ClassNameFilter : public testing::StudioFixture {
protected:
    // ReBind comes before the column lookups because it creates the columns from the recordset,
    // and the filter needs the resulting index. The beep count is read last, so that Beeps()
    // counts only what the test itself causes.
    void SetUp() override {
        studio::CreateProjectDatabase(File("Plant.pns"));
        studio::OpenProjectDatabase(cnn, File("Plant.pns"));
        rs->Open("SELECT ID, Name, Comment FROM TalaMessageClasses ORDER BY ID", cnn, data::adOpenStatic,
                 data::adLockOptimistic);
        window->Show();
        window->tdbK.SetDataSource(rs);
        window->tdbK.ReBind();
        name = window->tdbK.Columns("Name").ColIndex();
        comment = window->tdbK.Columns("Comment").ColIndex();
        filter.InitializeGridColumn(window->tdbK, static_cast<std::int16_t>(name), 2, 3);
        beeps = forms::BeepCount();
    }
    // The grid shows data from the connection, so the window goes before the connection is closed.
    void TearDown() override {
        window->Unload();
        window.reset();
        cnn.Close();
    }
    int Beeps() const { return forms::BeepCount() - beeps; }
    // Text and caret of the current cell: "Motor1|6" means the caret stands behind the sixth
    // character.
    std::string Entry() const { return window->tdbK.Text() + "|" + std::to_string(window->tdbK.SelStart()); }

    data::Connection cnn;
    std::shared_ptr<data::Recordset> rs = std::make_shared<data::Recordset>();
    std::shared_ptr<ClassWindow> window = forms::New<ClassWindow>();
    CCheckField filter;
    int name = 0, comment = 0, beeps = 0;
};

TEST_F(ClassNameFilter, TheNameColumnKeepsOnlyNameCharacters) {
    EXPECT_EQ(filter.ColIndex(), name);
    grid::GridInput::TypeIntoCell(window->tdbK, 0, name, "Motor 1#");
    EXPECT_EQ(Entry(), "Motor1|6");
    // One beep for each refused character, here the blank and "#".
    EXPECT_EQ(Beeps(), 2);
    forms::UserInput::PressKey(window->tdbK, forms::vbKeyReturn);
    EXPECT_EQ(rs->Fields("Name").Value(), core::Variant("Motor1"));
}

TEST_F(ClassNameFilter, CaretStaysWhereItWas) {
    grid::GridInput::TypeIntoCell(window->tdbK, 1, name, "abcd");
    forms::UserInput::PressKey(window->tdbK, forms::vbKeyLeft);
    forms::UserInput::PressKey(window->tdbK, forms::vbKeyLeft);
    // The two Left keys put the caret at 2. The blank moves it to 3, and it stays there when the
    // filter takes the blank out again.
    forms::UserInput::Type(window->tdbK, " ");
    EXPECT_EQ(Entry(), "abcd|3");
}

TEST_F(ClassNameFilter, OtherColumnsAndCheckZeroAreNotFiltered) {
    grid::GridInput::TypeIntoCell(window->tdbK, 0, comment, "a b#");
    EXPECT_EQ(Entry(), "a b#|4");
    // Drops the comment entry before the next cell is edited.
    forms::UserInput::PressKey(window->tdbK, forms::vbKeyEscape);
    // Check 0 switches the filter off while it stays attached, so the blank in "x y" is kept
    // without a beep.
    filter.SetCheck(0);
    grid::GridInput::TypeIntoCell(window->tdbK, 1, name, "x y");
    EXPECT_EQ(Entry(), "x y|3");
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(ClassNameFilter, TextSetByCodeIsFilteredAndTheFilterMayGoFirst) {
    window->tdbK.SetCol(name);
    window->tdbK.SetText("Neue Klasse");
    EXPECT_EQ(Entry(), "NeueKlasse|10");
    {
        // The second filter is destroyed while the grid lives on. It must have detached itself by
        // then: the comment set afterwards keeps its blank.
        CCheckField second;
        second.InitializeGridColumn(window->tdbK, static_cast<std::int16_t>(comment), 2, 3);
    }
    window->tdbK.SetCol(comment);
    window->tdbK.SetText("frei text");
    EXPECT_EQ(Entry(), "frei text|9");
}

}  // namespace
}  // namespace pnalarm
