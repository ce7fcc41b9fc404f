#pragma once
#include <string_view>

#include "grid/DataGrid.h"

namespace grid {

// The person's actions on a grid, beside forms::UserInput (whose PressKey, Type, EditCell,
// ClickCellButton and SelectCell reach the grid too). Like UserInput, each action checks that a
// person could do it (error 5 otherwise), gives the grid the focus, raises the events in the
// platform's order and ends by running the deferred calls. Rows count 0-based among the grid's
// rows; a cell or record selector off screen is scrolled into view first, as a person would.
// A Qt peer passes its raw mouse events to MouseDown, MouseMove, MouseUp and DoubleClick.
class GridInput {
public:
    // The pointer moves onto the cell, the left button goes down and up: MouseMove, MouseDown,
    // the grid's reaction (current cell, check box, edit of the current cell), MouseUp, Click.
    static void ClickCell(DataGrid& grid, long row, int col, int shift = 0);
    static void DoubleClickCell(DataGrid& grid, long row, int col);
    static void RightClickCell(DataGrid& grid, long row, int col);
    // The record selector of the row in a split (-1: the first split that shows them).
    static void ClickRecordSelector(DataGrid& grid, long row, int shift = 0, int split = -1);
    static void DoubleClickRecordSelector(DataGrid& grid, long row, int split = -1);
    // The column header in a split (-1: one that shows the column); selects the column, Shift
    // extends the column selection.
    static void ClickHeader(DataGrid& grid, int col, int shift = 0, int split = -1);
    // Clicks the cell, then types text into it; the entry stays open until Enter or a move.
    static void TypeIntoCell(DataGrid& grid, long row, int col, std::string_view text);
    // Clicks the cell, then the button it shows (ButtonClick).
    static void ClickCellButton(DataGrid& grid, long row, int col);
    // Opens the cell's drop-down list and picks an item; the entry stays open.
    static void ChooseItem(DataGrid& grid, long row, int col, int itemIndex);
    // Presses on the cell and drags the pointer by (dx, dy) twips, then releases it.
    static void DragCell(DataGrid& grid, long row, int col, float dx, float dy);
    // Drags the right border of a column's header in a split to make it width twips wide; refused
    // for a column whose AllowSizing is False in that split.
    static void SizeColumn(DataGrid& grid, int split, int col, float width);
    // The wheel, by rows; the horizontal scroll bar of a split, by columns. The focus stays where
    // it is.
    static void Scroll(DataGrid& grid, long rows);
    static void ScrollColumns(DataGrid& grid, int split, int columns);

    // Raw mouse, (x, y) twips in the grid, as a window system reports it: a click is MouseDown
    // then MouseUp (which raises Click over the grid); a double click is a click, then
    // DoubleClick for the second press (DblClick), then MouseUp.
    static void MouseDown(DataGrid& grid, int button, int shift, float x, float y);
    static void MouseMove(DataGrid& grid, int button, int shift, float x, float y);
    static void MouseUp(DataGrid& grid, int button, int shift, float x, float y);
    static void DoubleClick(DataGrid& grid, float x, float y);

private:
    static void Click(DataGrid& grid, int button, int shift, float x, float y, bool twice);
};

}  // namespace grid
