/*
 * Walks the split's columns in display order, skips hidden ones and joins the rest with commas,
 * none leading.
 */
#include "ShownColumns.h"

#include "grid/DataGrid.h"

std::string ShownColumns(grid::DataGrid& g, int split) {
    std::string out;
    grid::Split& s = g.Splits(split);
    for (int col : s.DisplayOrder()) {
        grid::Column& c = s.Columns()(col);
        if (!c.Visible()) continue;
        out += (out.empty() ? "" : ",") + (c.DataField().empty() ? c.Caption() : c.DataField());
    }
    return out;
}
