#pragma once
#include <memory>
#include <vector>

#include "core/Object.h"
#include "grid/ColumnList.h"
#include "grid/Constants.h"

namespace grid {

class DataGrid;

// One split: a side-by-side view of the grid's one column collection with its own column widths,
// visibility, sizing and display order, its own scroll bars, width and record selectors.
class Split : public core::Object {
public:
    Split(DataGrid& grid, int index);
    std::string TypeName() const override { return "Split"; }
    core::Variant GetMember(std::string_view name, const std::vector<core::Variant>& args) override;
    void SetMember(std::string_view name, const std::vector<core::Variant>& args, const core::Variant& value) override;
    core::Variant CallMember(std::string_view name, std::vector<core::Variant>& args) override;

    int Index() const { return m_index; }
    ColumnList& Columns() { return *m_columns; }
    const ColumnList& Columns() const { return *m_columns; }
    Column& Columns(const ColumnKey& key) { return m_columns->Item(key); }

    int ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(int v);  // 0 none .. 3 both
    // Width in twips of a split that is not the last one (the last takes the rest).
    float Size() const { return m_size; }
    void SetSize(float v);
    bool RecordSelectors() const { return m_recordSelectors; }
    void SetRecordSelectors(bool v);
    // The column index of the leftmost column shown (-1 when none is visible); setting scrolls
    // the split so that column comes first.
    int LeftCol() const;
    void SetLeftCol(int colIndex);

    // The display position scrolled to the left edge.
    int ScrollPosition() const { return m_leftPos; }
    void ScrollTo(int position);
    // Column indices in display order, and the visible ones from the scroll position on.
    const std::vector<int>& DisplayOrder() const { return m_order; }
    std::vector<int> VisibleColumns() const;
    std::vector<int> ShownColumns() const;  // visible, from LeftCol on
    int OrderOf(int colIndex) const;
    void SetOrder(int colIndex, int position);

    // ---- bookkeeping of the grid
    void ColumnInserted(int index, ColumnPtr view);
    void ColumnRemoved(int index);
    void SetIndex(int index) { m_index = index; }
    DataGrid& Grid() const;
    // The grid went (or dropped the split): the object stays valid and fails loudly.
    void Orphan();

private:
    DataGrid* m_grid;
    int m_index;
    std::shared_ptr<ColumnList> m_columns;
    std::vector<int> m_order;
    int m_leftPos = 0;  // display position scrolled to the left edge
    int m_scrollBars = scrollBoth;
    float m_size = 0;
    bool m_recordSelectors = true;
};

using SplitPtr = std::shared_ptr<Split>;

}  // namespace grid
