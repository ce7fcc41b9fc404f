#pragma once

namespace grid {

// How a grid gets its rows.
enum class DataMode {
    Bound,        // from a recordset (DataSource + DataMember, or a recordset itself)
    Application,  // from the application: UnboundGetRelativeBookmark and UnboundColumnFetch
};

// ValueItems.Presentation
constexpr int presNormal = 0;
constexpr int presRadioButton = 1;
constexpr int presComboBox = 2;  // a drop-down list when there are items, a cell button with only a picture
constexpr int presSortedComboBox = 3;
constexpr int presCheckBox = 4;

// MultiSelect
constexpr int multiSelectNone = 0;
constexpr int multiSelectSimple = 1;    // every click on a record selector toggles that row
constexpr int multiSelectExtended = 2;  // Ctrl toggles, Shift extends, a plain click selects one row

// ScrollBars of a split
constexpr int scrollNone = 0;
constexpr int scrollHorizontal = 1;
constexpr int scrollVertical = 2;
constexpr int scrollBoth = 3;

// PointAt results
constexpr int pointNotInGrid = 0;
constexpr int pointAtRecordSelector = 4;
constexpr int pointAtColumnHeader = 6;
constexpr int pointAtDataArea = 9;

// AddRegexCellStyle conditions
constexpr int cellAllCells = -1;

// DataError of the Error event
constexpr int dataErrorBadValue = 8;       // the value does not fit the field
constexpr int dataErrorWriteFailed = 16;   // the database refused the row
constexpr int dataErrorWriteConflict = 32; // the row changed or went since it was read: re-read it
constexpr int dataErrorBusy = 64;          // another program is writing: the entry stays for another try

// Drag(action)
constexpr int dragCancel = 0;
constexpr int dragBegin = 1;
constexpr int dragEnd = 2;

// Geometry, in twips.
constexpr float headerHeight = 285;
constexpr float rowHeight = 255;
constexpr float recordSelectorWidth = 285;
constexpr float defaultColumnWidth = 1500;

}  // namespace grid
