#pragma once
#include <string>

namespace grid {
class DataGrid;
}

// The columns a split of the grid shows, in display order, comma-separated: the data field, or the
// caption for an unbound column.
std::string ShownColumns(grid::DataGrid& g, int split);
