#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace data {
class Recordset;
}
namespace grid {
class ColumnList;
class DataGrid;
}  // namespace grid

namespace pnalarm {

class CDBLanguages;
class CInit;
class frmtabGrid;

// Builds the message grid from the fields of the message view: one column per field (column index
// = field position), then the free-parameter columns; captions, value lists and cell buttons; the
// frozen name split; the language box; the stored layout and column order. Failures of the grid,
// the recordset or the store reach the caller.
void InitMessageGrid(frmtabGrid& frm, grid::DataGrid& tdb, data::Recordset& rs, std::int32_t LCID,
                     CDBLanguages& langs);
// Places the columns in the two splits, fills the language box, writes the sizing and visibility
// of the language columns and applies the stored layout and order. Every statement that fails is
// skipped.
void LayoutMessageGrid(frmtabGrid& frm, data::Recordset& rs, grid::DataGrid& tdb, std::int32_t LCID);

// The column-order string: "," before each column index of cols in display order. Written under
// key of store; failures reach the caller.
void SaveColumnOrder(std::string_view key, grid::ColumnList& cols, CInit& store);
// Reads the string under key and places the listed columns at positions 0, 1, 2 ... in the listed
// order; the text before the first comma, entries out of range and bad entries are skipped.
void RestoreColumnOrder(std::string_view key, grid::ColumnList& cols, CInit& store);
// The column-order string of cols as SaveColumnOrder writes it.
std::string ColumnOrderString(grid::ColumnList& cols);

// Builds the class grid from the fields of the class command: one column per field, captions, the
// acknowledgement list, check boxes, colour columns painted in their colours, the sign and icon
// columns detached from their fields (the editor supplies their cells); then the layout. Failures
// reach the caller.
void InitClassGrid(frmtabGrid& frm, grid::DataGrid& tdb, data::Recordset& rs);
// Places the class grid's columns and applies the stored layout and order; nothing when the grid's
// column count differs from the field count.
void LayoutClassGrid(frmtabGrid& frm, data::Recordset& rs, grid::DataGrid& tdb);
// Creates a message class with a generated free name (text 305, then followed by 1, 2, ...), its
// text group below the class-text root and its four state texts, all in one transaction: on a
// failure nothing of it stays and the error reaches the caller. Returns the class's ID, newName
// its name; rs stands on the new class and the grid shows it.
std::int32_t NewMessageClass(grid::DataGrid& tdb, data::Recordset& rs, std::string& newName);
// White (0xFFFFFF) on a dark colour (red + green + blue at most 200), else black.
std::int32_t ContrastColor(std::int32_t color);

// The message grid's class column gets the message classes as its value list (value the class ID,
// shown as its name), in the order of the class recordset.
void FillClassValueItems(grid::DataGrid& tdb);

// The settings key of a column of a grid's split: grid.Splits(split).Columns("name").property,
// quotes inside the name doubled so that the name stays one part of the path.
std::string GridColumnKey(std::string_view gridName, int split, std::string_view column, std::string_view property);

}  // namespace pnalarm
