// Where things are on the grid: splits side by side, each with its record selectors and the
// visible columns from its scroll position; a header row, then the rows from FirstRow.
#include <algorithm>
#include <cmath>

#include "grid/DataGrid.h"

namespace grid {

namespace {
// A line of text at the font's size with room above and below it: one and a half times the size
// (20 twips a point), in whole pixels of 15 twips.
float LineHeight(const forms::Font& font) { return std::ceil(font.Size() * 2) * 15; }
}  // namespace

// A large font makes the rows grow. At size 8.25 the line is 16.5 pixels, rounded up to 17, which
// makes 255 twips; rowHeight still wins when it is larger.
float DataGrid::RowHeight() const { return std::max(rowHeight, LineHeight(*Font())); }

// The header stays higher than a row by the same fixed amount when the font makes the rows grow.
// While the line fits into rowHeight, the result is simply headerHeight.
float DataGrid::HeaderHeight() const {
    return std::max(headerHeight, LineHeight(*Font()) + (headerHeight - rowHeight));
}

// Counts whole rows only: an area of 1000 with rows of 255 holds 3. The result is at least 1 even
// on a grid too low for a row, so paging moves and ScrollIntoView has a row to show.
long DataGrid::VisibleRows() const {
    float area = Height() - HeaderHeight();
    bool horizontal = false;
    for (const auto& s : m_splits)
        if (s->ScrollBars() & scrollHorizontal) horizontal = true;
    if (horizontal) area -= rowHeight;  // the split's scroll bar
    return std::max(1L, static_cast<long>(area / RowHeight()));
}

// SplitLeft and SplitWidth call each other. This ends because SplitLeft asks only for the widths
// of splits before its own.
float DataGrid::SplitLeft(int splitIndex) const {
    float x = 0;
    for (int i = 0; i < splitIndex; ++i) x += SplitWidth(i);
    return x;
}

// A split is cut to the room left in the grid, and the last one takes whatever remains without
// regard to its Size. In a grid 6000 wide, sizes of 4000 and 3000 followed by a last split give
// 4000, 2000 and 0.
float DataGrid::SplitWidth(int splitIndex) const {
    const Split& s = Splits(splitIndex);
    if (splitIndex < SplitCount() - 1) return std::min(s.Size(), std::max(0.0f, Width() - SplitLeft(splitIndex)));
    return std::max(0.0f, Width() - SplitLeft(splitIndex));
}

// Fills in the hit as far as the point allows. A miss inside a split still carries the split
// index, and a point to the right of the last column also carries the row. Callers must therefore
// go by Area, not by Row or SplitIndex alone.
GridHit DataGrid::HitTest(float x, float y) const {
    GridHit hit;
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return hit;
    for (int s = 0; s < SplitCount(); ++s) {
        float left = SplitLeft(s);
        float width = SplitWidth(s);
        // The right border is excluded, so a point between two splits belongs to the right-hand
        // one.
        if (x < left || x >= left + width) continue;
        const Split& split = Splits(s);
        hit.SplitIndex = s;
        float local = x - left;
        float selectors = split.RecordSelectors() ? recordSelectorWidth : 0;
        int col = -1;
        float cx = selectors;
        for (int c : split.ShownColumns()) {
            float w = split.Columns().Items()[static_cast<std::size_t>(c)]->Width();
            // Columns that start beyond the split's width are not on show there, though they
            // follow in the list.
            if (cx >= width) break;
            if (local >= cx && local < cx + w) {
                col = c;
                break;
            }
            cx += w;
        }
        if (y < HeaderHeight()) {
            // The corner above the record selectors belongs to no column and gets no area.
            if (col >= 0 && local >= selectors) {
                hit.Area = pointAtColumnHeader;
                hit.Col = col;
            }
            return hit;
        }
        // With a header of 300 and rows of 255, y = 900 gives 600 / 255, cut to 2, and so the
        // third row on show.
        long row = m_firstRow + static_cast<long>((y - HeaderHeight()) / RowHeight());
        // Excludes the empty space below the last record, a partly shown row at the bottom and the
        // strip of the scroll bar.
        if (row >= RowCount() || row - m_firstRow >= VisibleRows()) return hit;
        hit.Row = row;
        if (local < selectors) {
            hit.Area = pointAtRecordSelector;
            return hit;
        }
        if (col >= 0) {
            hit.Area = pointAtDataArea;
            hit.Col = col;
        }
        return hit;
    }
    return hit;
}

// Gives the middle of the part of the header that is on show. In a split 1500 wide at the grid's
// left, a column from 300 to 2300 is cut at 1500 and yields x = 900. A false result means there is
// no point to hit, also for a column of width 0.
bool DataGrid::HeaderPoint(int splitIndex, int colIndex, float& x, float& y) const {
    const Split& split = Splits(splitIndex);
    float left = SplitLeft(splitIndex);
    float width = SplitWidth(splitIndex);
    float cx = split.RecordSelectors() ? recordSelectorWidth : 0;
    for (int c : split.ShownColumns()) {
        float w = split.Columns().Items()[static_cast<std::size_t>(c)]->Width();
        if (cx >= width) return false;
        if (c == colIndex) {
            x = left + (cx + std::min(cx + w, width)) / 2;
            y = HeaderHeight() / 2;
            return w > 0;
        }
        cx += w;
    }
    return false;
}

// Brings the column's right edge into the split where possible, unlike ScrollIntoView, which is
// content with a part of the column. A column before the scroll position is scrolled to directly.
void DataGrid::ScrollColumnIntoView(int splitIndex, int colIndex) {
    Split& split = Splits(splitIndex);
    if (!split.Columns().Item(colIndex).Visible()) return;
    const int pos = split.OrderOf(colIndex);
    if (pos < split.ScrollPosition()) {
        split.ScrollTo(pos);
        return;
    }
    float edge = 0;
    // Scrolls one position at a time until the edge is on show. A column wider than the split
    // never gets that far, so the loop also ends once it is the leftmost.
    while (!HeaderEdge(splitIndex, colIndex, edge) && split.LeftCol() != colIndex) {
        const int before = split.ScrollPosition();
        split.ScrollTo(before + 1);
        // The scroll position has reached its limit; without this exit the loop would not end.
        if (split.ScrollPosition() == before) return;
    }
}

// Stricter than HeaderPoint: the whole column up to its right edge must fit into the split. x is
// set only on success.
bool DataGrid::HeaderEdge(int splitIndex, int colIndex, float& x) const {
    const Split& split = Splits(splitIndex);
    const float width = SplitWidth(splitIndex);
    float cx = split.RecordSelectors() ? recordSelectorWidth : 0;
    for (int c : split.ShownColumns()) {
        if (cx > width) return false;
        cx += split.Columns().Items()[static_cast<std::size_t>(c)]->Width();
        if (c == colIndex) {
            if (cx > width) return false;
            x = SplitLeft(splitIndex) + cx;
            return true;
        }
    }
    return false;
}

// Returns the column whose right edge is within reach in the header row, or -1 with splitIndex -1.
int DataGrid::SizingColumnAt(float x, float y, int& splitIndex) const {
    constexpr float grip = 60;  // four pixels either side of the edge
    splitIndex = -1;
    if (y < 0 || y >= HeaderHeight()) return -1;
    for (int s = 0; s < SplitCount(); ++s) {
        const float left = SplitLeft(s), width = SplitWidth(s);
        // The reach extends past the split's right border, so that an edge lying exactly on the
        // border can be taken from both sides. If nothing is found there, the next split gets its
        // turn.
        if (x < left || x >= left + width + grip) continue;
        const Split& split = Splits(s);
        int found = -1;
        float cx = left + (split.RecordSelectors() ? recordSelectorWidth : 0);
        for (int c : split.ShownColumns()) {
            if (cx > left + width) break;
            const Column& col = *split.Columns().Items()[static_cast<std::size_t>(c)];
            // From here cx is the column's right edge. After a column ending at 1000, one of width
            // 0 ends at 1000 too, and at x = 1010 it replaces the first as the one found.
            cx += col.Width();
            // The last edge under the pointer wins, so that a column sized to nothing can be
            // widened again.
            if (cx <= left + width && x >= cx - grip && x < cx + grip) found = col.AllowSizing() ? c : -1;
        }
        if (found >= 0) {
            splitIndex = s;
            return found;
        }
    }
    return -1;
}

// HeaderPoint supplies x and checks the column; its y lies in the header and is replaced by the
// middle of the row.
bool DataGrid::CellPoint(int splitIndex, long row, int colIndex, float& x, float& y) const {
    if (row < m_firstRow || row >= RowCount() || row - m_firstRow >= VisibleRows()) return false;
    if (!HeaderPoint(splitIndex, colIndex, x, y)) return false;
    y = HeaderHeight() + static_cast<float>(row - m_firstRow) * RowHeight() + RowHeight() / 2;
    return true;
}

bool DataGrid::RecordSelectorPoint(int splitIndex, long row, float& x, float& y) const {
    if (!Splits(splitIndex).RecordSelectors()) return false;
    if (row < m_firstRow || row >= RowCount() || row - m_firstRow >= VisibleRows()) return false;
    // The selectors would be cut off, and their middle might lie outside the split.
    if (SplitWidth(splitIndex) < recordSelectorWidth) return false;
    x = SplitLeft(splitIndex) + recordSelectorWidth / 2;
    y = HeaderHeight() + static_cast<float>(row - m_firstRow) * RowHeight() + RowHeight() / 2;
    return true;
}

// A negative row or column leaves that direction alone.
void DataGrid::ScrollIntoView(int splitIndex, long row, int colIndex) {
    if (row >= 0) {
        long visible = VisibleRows();
        if (row < m_firstRow) SetFirstRow(row);
        // Makes the row the last one on show: with 10 rows visible from row 5, row 20 gives 20 -
        // 10 + 1 = 11, so rows 11 to 20 appear.
        if (row >= m_firstRow + visible) SetFirstRow(row - visible + 1);
    }
    if (colIndex >= 0) {
        float x, y;
        Split& split = Splits(splitIndex);
        // HeaderPoint serves only as a test here. A column that is partly on show stays put; one
        // out of sight becomes the leftmost.
        if (!HeaderPoint(splitIndex, colIndex, x, y) && split.Columns().Item(colIndex).Visible())
            split.SetLeftCol(colIndex);
    }
}

}  // namespace grid
