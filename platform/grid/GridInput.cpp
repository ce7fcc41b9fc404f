/*
 * Plays a person's actions on a grid as the calls the grid takes for real input. Most actions
 * follow one path: Begin gives the focus, a helper finds a split, scrolls the target into view and
 * yields its point, then mouse or other input calls follow and Finish runs the pending events. An
 * action that cannot be done throws from Refuse before its input is sent, though the focus and the
 * scrolling may already have changed. The wheel, the horizontal scroll and a bare mouse move go
 * through CheckReachable instead, which leaves the focus alone.
 */
#include "grid/GridInput.h"

#include <algorithm>

#include "core/Error.h"
#include "forms/Control.h"
#include "forms/Form.h"
#include "forms/Screen.h"
#include "forms/UserInput.h"
#include "win32/MessageQueue.h"

namespace grid {

namespace {
// Throws and never returns, so callers may use what they looked up right after the test, without
// an else branch.
[[noreturn]] void Refuse(const DataGrid& g, const std::string& why) {
    throw core::Error(core::err::InvalidProcedureCall, "GridInput: " + g.QualifiedName() + " " + why);
}

// The checks of a person's action, and the focus a click gives.
void Begin(DataGrid& g) { forms::UserInput::Focus(g); }

// The checks without the focus, for what a person does without clicking into the grid (the wheel).
void CheckReachable(DataGrid& g) {
    forms::Form* f = g.Parent();
    if (!f || !f->Loaded() || !f->Visible()) Refuse(g, "is on no shown window");
    if (!f->Enabled() || !g.Shown()) Refuse(g, "cannot be reached");
    // The walk starts at the grid itself and goes outward, so an enabled grid inside a disabled
    // container is refused too.
    for (forms::Control* c = &g; c; c = c->Container())
        if (!c->Enabled()) Refuse(g, "is disabled");
    // The list is walked from its end until the grid's own form turns up. With Main followed by a
    // modal Dialog, a grid on Main meets Dialog first and is refused, while a grid on Dialog stops
    // the walk at once: its own form being modal is no obstacle.
    auto shown = forms::Screen::ShownForms();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        if (*it == f) break;
        if ((*it)->IsModal()) Refuse(g, "is behind the modal window " + (*it)->Name());
    }
}

void Finish() { win32::DoEvents(); }

// Fills split, x and y only when it returns normally; callers pass them in unset and rely on the
// throw. The current split is preferred, then the lowest one that shows the column: if split 1 is
// current but hides column 3, and splits 0 and 2 show it, split 0 is taken.
void CellAt(DataGrid& g, long row, int col, int& split, float& x, float& y) {
    g.RowBookmark(row);
    g.Columns().Item(col);
    split = -1;
    if (g.Splits(g.SplitIndex()).Columns().Item(col).Visible()) split = g.SplitIndex();
    for (int s = 0; s < g.SplitCount() && split < 0; ++s)
        if (g.Splits(s).Columns().Item(col).Visible()) split = s;
    if (split < 0) Refuse(g, "shows column " + std::to_string(col) + " in no split");
    // Scrolling comes before CellPoint, since a cell that is off screen has no point to click
    // until then.
    g.ScrollIntoView(split, row, col);
    if (!g.CellPoint(split, row, col, x, y))
        Refuse(g, "cannot show the cell of row " + std::to_string(row) + ", column " + std::to_string(col));
}

// A split of 0 or more is taken as given and the search is skipped; a negative one is replaced by
// the first split with record selectors. The -1 passed as column to ScrollIntoView stands for no
// particular column.
void SelectorAt(DataGrid& g, long row, int& split, float& x, float& y) {
    g.RowBookmark(row);
    if (split < 0)
        for (int s = 0; s < g.SplitCount() && split < 0; ++s)
            if (g.Splits(s).RecordSelectors()) split = s;
    if (split < 0) Refuse(g, "shows no record selectors");
    g.ScrollIntoView(split, row, -1);
    if (!g.RecordSelectorPoint(split, row, x, y)) Refuse(g, "shows no record selector for row " + std::to_string(row));
}
}  // namespace

// Sends the whole sequence for a point already found. A double click adds only DblClick and one
// more mouse event after the first Click; InputMouseDown is not called a second time. Click is
// raised for the left button alone, so a right click ends with the release.
void GridInput::Click(DataGrid& g, int button, int shift, float x, float y, bool twice) {
    // Event handlers run inside these calls and may drop the last other reference to the grid;
    // this one keeps it alive until the method returns.
    auto keep = g.weak_from_this().lock();
    g.InputMouseMove(0, shift, x, y);
    g.InputMouseDown(button, shift, x, y);
    g.InputMouseUp(button, shift, x, y);
    if (button == forms::vbLeftButton) g.RaiseClick();
    if (twice) {
        g.RaiseDblClick();
        g.RaiseMouse(2, button, shift, x, y);
    }
}

void GridInput::ClickCell(DataGrid& g, long row, int col, int shift) {
    Begin(g);
    int split;
    float x, y;
    CellAt(g, row, col, split, x, y);
    Click(g, forms::vbLeftButton, shift, x, y, false);
    Finish();
}

void GridInput::DoubleClickCell(DataGrid& g, long row, int col) {
    Begin(g);
    int split;
    float x, y;
    CellAt(g, row, col, split, x, y);
    Click(g, forms::vbLeftButton, 0, x, y, true);
    Finish();
}

void GridInput::RightClickCell(DataGrid& g, long row, int col) {
    Begin(g);
    int split;
    float x, y;
    CellAt(g, row, col, split, x, y);
    Click(g, forms::vbRightButton, 0, x, y, false);
    Finish();
}

void GridInput::ClickRecordSelector(DataGrid& g, long row, int shift, int split) {
    Begin(g);
    float x, y;
    SelectorAt(g, row, split, x, y);
    Click(g, forms::vbLeftButton, shift, x, y, false);
    Finish();
}

void GridInput::DoubleClickRecordSelector(DataGrid& g, long row, int split) {
    Begin(g);
    float x, y;
    SelectorAt(g, row, split, x, y);
    Click(g, forms::vbLeftButton, 0, x, y, true);
    Finish();
}

void GridInput::ClickHeader(DataGrid& g, int col, int shift, int split) {
    Begin(g);
    g.Columns().Item(col);
    // Only a negative split starts the search, with the current split first. A split named by the
    // caller is not tested for visibility here; HeaderPoint decides whether there is a header to
    // click.
    if (split < 0 && g.Splits(g.SplitIndex()).Columns().Item(col).Visible()) split = g.SplitIndex();
    for (int s = 0; s < g.SplitCount() && split < 0; ++s)
        if (g.Splits(s).Columns().Item(col).Visible()) split = s;
    if (split < 0) Refuse(g, "shows column " + std::to_string(col) + " in no split");
    float x, y;
    g.ScrollIntoView(split, -1, col);
    if (!g.HeaderPoint(split, col, x, y)) Refuse(g, "shows no header for column " + std::to_string(col));
    Click(g, forms::vbLeftButton, shift, x, y, false);
    Finish();
}

void GridInput::TypeIntoCell(DataGrid& g, long row, int col, std::string_view text) {
    // ClickCell ends with Finish, so calls deferred by the click have run before the first
    // character is typed.
    ClickCell(g, row, col);
    forms::UserInput::Type(g, text);
}

void GridInput::ClickCellButton(DataGrid& g, long row, int col) {
    Begin(g);
    int split;
    float x, y;
    CellAt(g, row, col, split, x, y);
    // Tested after CellAt, so a column that no split shows is reported as such before its button
    // is considered.
    if (!g.Columns().Item(col).HasCellButton()) Refuse(g, "shows no cell button in column " + std::to_string(col));
    // The button shows on the current cell: the first click makes the cell current.
    g.InputCellButton(row, col);
    Finish();
}

void GridInput::ChooseItem(DataGrid& g, long row, int col, int itemIndex) {
    Begin(g);
    int split;
    float x, y;
    CellAt(g, row, col, split, x, y);
    g.InputChooseItem(row, col, itemIndex);
    Finish();
}

void GridInput::DragCell(DataGrid& g, long row, int col, float dx, float dy) {
    Begin(g);
    int split;
    float x, y;
    CellAt(g, row, col, split, x, y);
    auto keep = g.weak_from_this().lock();
    g.InputMouseMove(0, 0, x, y);
    g.InputMouseDown(forms::vbLeftButton, 0, x, y);
    const int steps = 4;
    // Four equal moves with the button held, the last exactly at the end point: a dx of 400 gives
    // x + 100, 200, 300 and 400. The release repeats that point, and no Click is raised
    // afterwards.
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        g.InputMouseMove(forms::vbLeftButton, 0, x + dx * t, y + dy * t);
    }
    g.InputMouseUp(forms::vbLeftButton, 0, x + dx, y + dy);
    Finish();
}

void GridInput::SizeColumn(DataGrid& g, int split, int col, float width) {
    Begin(g);
    auto keep = g.weak_from_this().lock();
    g.ScrollIntoView(split, -1, col);
    grid::Column& c = g.Splits(split).Columns().Item(col);
    float edge = 0;
    if (!g.HeaderEdge(split, col, edge)) Refuse(g, "shows no header edge for column " + std::to_string(col));
    int at = -1;
    // Besides AllowSizing, the grid's own hit test must find this column in this split at the
    // edge. Otherwise the press would start something else or size a neighbour.
    if (!c.AllowSizing() || g.SizingColumnAt(edge, g.HeaderHeight() / 2, at) != col || at != split)
        Refuse(g, "does not let column '" + c.Caption() + "' be sized in split " + std::to_string(split));
    // The person takes the header edge and drags it to the new width.
    const float y = g.HeaderHeight() / 2, to = edge + (std::max(0.0f, width) - c.Width());
    // With the edge at 3000, a width of 1000 and 1500 asked for, the target is 3500 and the moves
    // go to 3125, 3250, 3375 and 3500. A negative width counts as 0, which puts the target at
    // 2000.
    g.InputMouseDown(forms::vbLeftButton, 0, edge, y);
    for (int i = 1; i <= 4; ++i) g.InputMouseMove(forms::vbLeftButton, 0, edge + (to - edge) * static_cast<float>(i) / 4, y);
    // The class's own MouseUp releases the button and calls Finish, so none follows here.
    MouseUp(g, forms::vbLeftButton, 0, to, y);
}

void GridInput::Scroll(DataGrid& g, long rows) {
    CheckReachable(g);
    g.InputScroll(rows);
    Finish();
}

void GridInput::ScrollColumns(DataGrid& g, int split, int columns) {
    CheckReachable(g);
    g.InputScrollColumns(split, columns);
    Finish();
}

void GridInput::MouseDown(DataGrid& g, int button, int shift, float x, float y) {
    Begin(g);
    auto keep = g.weak_from_this().lock();
    g.InputMouseDown(button, shift, x, y);
    Finish();
}

void GridInput::MouseMove(DataGrid& g, int button, int shift, float x, float y) {
    CheckReachable(g);
    auto keep = g.weak_from_this().lock();
    g.InputMouseMove(button, shift, x, y);
    Finish();
}

// Makes no check and sets no focus, so a release still reaches a grid that a handler of the press
// has disabled or hidden. The hit test comes after InputMouseUp and therefore sees the grid as the
// release left it; a left release outside the grid raises no Click.
void GridInput::MouseUp(DataGrid& g, int button, int shift, float x, float y) {
    auto keep = g.weak_from_this().lock();
    g.InputMouseUp(button, shift, x, y);
    if (button == forms::vbLeftButton && g.HitTest(x, y).Area != pointNotInGrid) g.RaiseClick();
    Finish();
}

// The point is ignored because DblClick carries no position.
void GridInput::DoubleClick(DataGrid& g, float, float) {
    Begin(g);
    auto keep = g.weak_from_this().lock();
    g.RaiseDblClick();
    Finish();
}

}  // namespace grid
