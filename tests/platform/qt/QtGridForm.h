#pragma once
#include <string>
#include <vector>

#include "forms/Form.h"
#include "grid/DataGrid.h"

// Fills a grid in application mode with a small table: a frozen left split (record selectors,
// "Name") and a right split with "Value", "Flag" (check box), "Kind" (drop-down of translated value
// items) and "File" (a cell button); names with "Pump" get a red cell style. Every grid event is
// appended to log.
void FillSampleGrid(grid::DataGrid& g, std::string& log);

// A window with just that grid.
class FQtGrid : public forms::Form {
public:
    FQtGrid();
    grid::DataGrid& tdb;
    std::string log;
};

// Column indices of the sample grid.
constexpr int gName = 0, gValue = 1, gFlag = 2, gKind = 3, gFile = 4;
