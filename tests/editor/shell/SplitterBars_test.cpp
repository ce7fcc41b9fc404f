// Dragging the splitter bars of the message and class grids sets the width of their split 0.
#include <gtest/gtest.h>

#include "EntryFixture.h"
#include "forms/PictureBox.h"
#include "forms/UserInput.h"
#include "grid/DataGrid.h"
#include "shell/frmtabGrid.h"

using forms::UserInput;
using pnalarm::frmtabGrid;

namespace {

class SplitterBars : public EntryFixture {
protected:
    frmtabGrid& Start(const std::string& node) {
        Connect(db);
        host->Click("ALA0");
        host->Click(node);
        host->DoubleClick(node);
        frmtabGrid& w = *connect->MainWindow();
        // The tests use fixed pointer positions inside the grid, so the window gets a fixed size.
        w.Move(0, 0, 9000, 6000);
        return w;
    }
    // Presses the bar, moves the pointer over the grid to each x (grid coordinates) and releases it
    // at the last one.
    static void Drag(forms::PictureBox& bar, grid::DataGrid& g, int button, std::initializer_list<float> xs) {
        UserInput::MouseDown(bar, button, 0, 10, 100);
        // This is the press point in grid coordinates. It serves as the release point when xs is
        // empty.
        float last = bar.Left() + 10 - g.Left();
        for (float x : xs) {
            UserInput::MouseMove(g, button, 0, x, 100);
            last = x;
        }
        UserInput::MouseUp(g, button, 0, last, 100);
    }
};

// Ties a tree node to the bar and grid it brings up. The two accessors take the window as an
// argument because it is known only after Start.
struct Bar {
    const char* node;
    forms::PictureBox& (*bar)(frmtabGrid&);
    grid::DataGrid& (*grid)(frmtabGrid&);
};

const Bar kBars[] = {
    {"ALAM1", [](frmtabGrid& w) -> forms::PictureBox& { return w.pctMsgTabSplit; },
     [](frmtabGrid& w) -> grid::DataGrid& { return w.tdbM; }},
    {"ALAK", [](frmtabGrid& w) -> forms::PictureBox& { return w.pctMsgClsTabSplit; },
     [](frmtabGrid& w) -> grid::DataGrid& { return w.tdbK; }},
};

}  // namespace

TEST_F(SplitterBars, ADragSetsSplitZeroAndIsClampedToTheGrid) {
    for (const Bar& b : kBars) {
        frmtabGrid& w = Start(b.node);
        forms::PictureBox& bar = b.bar(w);
        grid::DataGrid& g = b.grid(w);
        const float width = g.Width();
        ASSERT_GT(width, 2000);
        struct Case {
            const char* what;
            std::initializer_list<float> xs;  // pointer positions in the grid
            // The expected size is the last pointer position less 30, kept between 0 and the
            // grid's width less 60: 2030 gives 2000, -700 gives 0, and width + 900 gives width -
            // 60.
            float split;
        } cases[] = {
            {"to the middle", {1500, 2030}, 2000},
            {"left of the grid", {800, -700}, 0},
            {"beyond the grid's right edge", {width - 100, width + 900}, width - 60},
            {"back inside", {4000, 3030}, 3000},
        };
        for (const Case& c : cases) {
            Drag(bar, g, forms::vbLeftButton, c.xs);
            EXPECT_FLOAT_EQ(g.Splits(0).Size(), c.split) << b.node << " " << c.what;
            // The bar stands 30 to the right of the split's size, measured from the grid's left
            // edge, so a split of 2000 puts it at 2030.
            EXPECT_FLOAT_EQ(bar.Left(), g.Left() + c.split + 30) << b.node << " " << c.what;
        }
        EXPECT_EQ(bar.BackColor(), 0);
        // The layout keeps the bar where the drag left it.
        w.Form_Resize();
        // The last case left the split at 3000, so the resize must put the bar at 3030 from the
        // grid's left.
        EXPECT_FLOAT_EQ(bar.Left(), g.Left() + 3000 + 30) << b.node;
        // Start connects again for the next bar, so this connection is closed and a new host takes
        // the old one's place.
        Disconnect();
        host = studio::StudioHost::Create();
    }
}

TEST_F(SplitterBars, OnlyALeftPressOnTheBarStartsADrag) {
    frmtabGrid& w = Start("ALAM1");
    forms::PictureBox& bar = w.pctMsgTabSplit;
    const float size = w.tdbM.Splits(0).Size();
    const float left = bar.Left();
    const std::int32_t colour = bar.BackColor();
    // Size, place and colour were noted beforehand, since a drag with the right button must change
    // none of them.
    Drag(bar, w.tdbM, forms::vbRightButton, {1000, 1500});
    EXPECT_FLOAT_EQ(w.tdbM.Splits(0).Size(), size);
    EXPECT_FLOAT_EQ(bar.Left(), left);
    EXPECT_EQ(bar.BackColor(), colour);
    // A left-button move or release without a press on the bar does nothing either.
    UserInput::MouseMove(bar, forms::vbLeftButton, 0, 500, 10);
    UserInput::MouseUp(bar, forms::vbLeftButton, 0, 500, 10);
    EXPECT_FLOAT_EQ(bar.Left(), left);
    EXPECT_FLOAT_EQ(w.tdbM.Splits(0).Size(), size);
}

TEST_F(SplitterBars, APressAndReleaseWithoutMovingTakesTheBarsPlace) {
    frmtabGrid& w = Start("ALAM1");
    forms::PictureBox& bar = w.pctMsgTabSplit;
    // With no move in between, the split comes from the bar's own place less 30: 5000 gives 4970,
    // while 10 would give -20 and is raised to 0.
    for (auto [placed, split] : {std::pair{5000.0f, 4970.0f}, std::pair{10.0f, 0.0f}}) {
        bar.SetLeft(placed);
        UserInput::MouseDown(bar, forms::vbLeftButton, 0, 5, 5);
        UserInput::MouseUp(bar, forms::vbLeftButton, 0, 5, 5);
        EXPECT_FLOAT_EQ(w.tdbM.Splits(0).Size(), split) << placed;
        // The bar settles 30 beyond the split, so one placed at 5000 stays and one placed at 10
        // goes to 30. The grid's left is not added, so this holds only for a grid that starts at
        // 0.
        EXPECT_FLOAT_EQ(bar.Left(), split + 30) << placed;
    }
}
