#pragma once
#include <QScrollBar>
#include <QWidget>
#include <vector>

#include "grid/DataGrid.h"
#include "qt/WidgetPeer.h"

namespace qtpeer {

// The data grid on screen. It paints what the grid holds, by the grid's own geometry (splits side
// by side, record selectors, header row, rows from FirstRow, columns from each split's scroll
// position), with each cell's style, check boxes, the current cell (its entry while editing) and
// the cell button or drop-down button of the current cell. The person's mouse goes to
// grid::GridInput as raw events in twips, so that the grid decides what was hit; a press on the
// current cell's button is ClickCellButton, on its drop-down button a list of the value items whose
// choice is ChooseItem; the wheel (with Shift: sideways in the split under the pointer), the
// vertical scroll bar and each split's horizontal scroll bar (where its ScrollBars asks for one)
// scroll. Over a header edge of a column that may be sized the pointer shows the sizing cursor; the
// drag itself is the grid's. Keys reach the grid through the form.
class GridPeer : public WidgetPeer {
public:
    GridPeer(FormPeer& form, grid::DataGrid& grid);
    bool Filter(QObject* watched, QEvent* event) override;
    bool WantsQtFocus() const override { return true; }
    void Paint(QWidget& widget);

protected:
    void Update(std::string_view property) override;
    bool ShowsColours() const override { return false; }

private:
    grid::DataGrid& Grid() const { return static_cast<grid::DataGrid&>(*m_control); }
    // The current cell's button (cell button or drop-down) in pixels; empty when it shows none.
    QRect CurrentButton(bool& dropDown) const;
    void DropDown();
    // The character position in the entry of the cell being edited under a widget point; -1 when
    // the point is not on that cell.
    long EntryPosition(QPoint at) const;
    void SyncScrollBar();
    void SyncSplitBars();
    // The split's shown columns from which on the rest fit: the horizontal bar's last position.
    int LastScrollColumn(int split) const;
    QWidget* m_canvas;
    QScrollBar* m_scroll;
    std::vector<QScrollBar*> m_splitBars;  // one per split, shown where its ScrollBars asks
    bool m_buttonPressed = false;
    bool m_selectingEntry = false;  // the left button went down in the entry
    long m_entryAnchor = 0;
};

}  // namespace qtpeer
