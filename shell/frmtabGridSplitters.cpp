// The splitter bars over the border between the two splits of the message and class grids:
// dragging one sets the width of its grid's frozen split 0.
#include "forms/PictureBox.h"
#include "grid/DataGrid.h"
#include "shell/frmtabGrid.h"

namespace pnalarm {

namespace {

// The gap between the right edge of split 0 and the bar, and the room kept free at the grid's
// right edge.
constexpr float kBarGap = 30;
constexpr float kRightRoom = 60;

}  // namespace

void frmtabGrid::SubscribeSplitters() {
    struct Pair {
        forms::PictureBox* bar;
        grid::DataGrid* grid;
    };
    for (Pair p : {Pair{&pctMsgTabSplit, &tdbM}, Pair{&pctMsgClsTabSplit, &tdbK}}) {
        p.bar->MouseDown.Subscribe([this, p](int Button, int, float, float) { SplitMouseDown(*p.bar, Button); });
        p.bar->MouseMove.Subscribe([this, p](int Button, int, float X, float) { SplitMouseMove(*p.bar, Button, X); });
        p.bar->MouseUp.Subscribe([this, p](int Button, int, float, float) { SplitMouseUp(*p.bar, *p.grid, Button); });
    }
}

void frmtabGrid::SplitMouseDown(forms::PictureBox& bar, int Button) {
    if (Button != forms::vbLeftButton) return;
    m_SplitDragging = true;
    bar.SetBackColor(0);
}

void frmtabGrid::SplitMouseMove(forms::PictureBox& bar, int Button, float X) {
    if (Button != forms::vbLeftButton || !m_SplitDragging) return;
    // X is relative to the bar: the bar follows the pointer.
    bar.SetLeft(bar.Left() + X);
}

void frmtabGrid::SplitMouseUp(forms::PictureBox& bar, grid::DataGrid& grid, int Button) {
    if (Button != forms::vbLeftButton || !m_SplitDragging) return;
    m_SplitDragging = false;
    float w = bar.Left() - grid.Left() - kBarGap;
    if (grid.Width() - kRightRoom < w) w = grid.Width() - kRightRoom;
    if (w < 0) w = 0;
    bar.SetLeft(grid.Left() + w + kBarGap);
    grid.Splits(0).SetSize(w);
}

}  // namespace pnalarm
