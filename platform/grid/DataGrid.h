#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Object.h"
#include "core/Variant.h"
#include "forms/Control.h"
#include "forms/LineEditing.h"
#include "grid/BookmarkList.h"
#include "grid/BoundRows.h"
#include "grid/Column.h"
#include "grid/ColumnKey.h"
#include "grid/ColumnList.h"
#include "grid/Constants.h"
#include "grid/RowList.h"
#include "grid/Split.h"

namespace data {
class Recordset;
}

namespace grid {

// Where a point of the grid lies (PointAt and the person's mouse actions).
struct GridHit {
    int Area = pointNotInGrid;
    int SplitIndex = -1;
    long Row = -1;  // 0-based among the grid's rows
    int Col = -1;   // column index
};

// The data grid: a headless forms control. It shows the rows of a recordset (bound: DataSource is
// a data environment with DataMember naming its command, ignoring case, or a recordset itself) or
// of the application (Application mode: UnboundGetRelativeBookmark and UnboundColumnFetch), in one
// column collection shown by one or more splits.
//
// Rows are addressed by bookmark; "row" numbers count 0-based among all the grid's rows. The
// current cell is (Bookmark, Col); Col is always the column index. Edits go: BeforeColEdit (KeyAscii
// 0 when no key started it) -> the entry -> BeforeColUpdate -> the value written into the field
// (or UnboundColumnUpdate) -> AfterColUpdate; the row is written when the person leaves it or the
// grid, and a failure there raises Error (a write started by Update raises to the caller instead).
//
// A peer (forms::ControlPeer, set with SetPeer) mirrors the grid from the calls below: RowCount,
// RowBookmark, CellText, CellStyle, Splits(i) with SplitLeft/SplitWidth, ShownColumns, each
// column's Caption/Width/HasCellButton/HasDropDown/IsCheckBox, FirstRow, Row/Col/SplitIndex,
// EditActive/Text/SelStart/SelLength, SelBookmarks, SelStartCol/SelEndCol, Dragging. It is told
// through PropertyChanged: "Current", "Edit", "Drag" (and the control's own "Font", "Visible", ...)
// at once; "Columns", "Layout", "Rows", "Data" and "Selection" from the deferred queue, once per
// burst, so that the peer's reading of cells (which may raise UnboundColumnFetch) never runs inside
// the code that changed them. The peer passes what the person does to GridInput (mouse, lists,
// buttons, scrolling) and to forms::UserInput::PressKey / Type (keys).
class DataGrid : public forms::Control {
public:
    DataGrid();
    ~DataGrid() override;
    std::string TypeName() const override { return "DataGrid"; }
    const forms::MemberTable& Members() const override;
    core::Variant GetMember(std::string_view name, const std::vector<core::Variant>& args) override;
    core::Variant CallMember(std::string_view name, std::vector<core::Variant>& args) override;
    bool TakesFocus() const override { return true; }

    // ---- binding
    enum class Mode { Bound, Application };
    Mode DataMode() const { return m_mode; }
    void SetDataMode(Mode mode);
    const core::ObjectPtr& DataSource() const { return m_dataSource; }
    void SetDataSource(const core::ObjectPtr& source);  // a data::DataEnvironment or a data::Recordset
    const std::string& DataMember() const { return m_dataMember; }
    void SetDataMember(const std::string& member);
    std::shared_ptr<data::Recordset> Recordset() const { return m_bound.Recordset(); }
    // Reads the rows again, keeping columns and layout; clears SelBookmarks. A bound grid with no
    // columns gets one per field.
    void ReBind();
    // Lets go of the rows without closing the recordset; ReBind takes them again.
    void Close(bool repaint = true);
    bool IsClosed() const { return m_closed; }
    void Refresh();
    void RefetchRow(const core::Variant& bookmark = core::Variant());
    void RefetchCol(int colIndex);
    // Ends a cell edit and writes the current row; a failure raises to the caller.
    void Update();
    // PostEvent(msgId) runs after the current handler has returned.
    void PostMsg(int msgId);

    // ---- columns and splits
    ColumnList& Columns() { return CurrentSplitRef().Columns(); }
    Column& Columns(const ColumnKey& key) { return CurrentSplitRef().Columns(key); }
    int SplitCount() const { return static_cast<int>(m_splits.size()); }
    Split& Splits(int index) const;
    Split& AddSplit(int index);
    void RemoveSplit(int index);

    // ---- the current cell and the selection
    core::Variant Bookmark() const;
    void SetBookmark(const core::Variant& bookmark);
    long Row() const { return m_row; }
    void SetRow(long row);
    int Col() const { return m_col; }
    void SetCol(int colIndex);
    int SplitIndex() const { return m_split; }
    void SetSplitIndex(int index);
    long FirstRow() const { return m_firstRow; }
    void SetFirstRow(long row);
    long VisibleRows() const;
    // The current cell's text: the entry while editing, else what the cell shows.
    std::string Text() const;
    void SetText(const std::string& text);  // puts the current cell into editing with that text
    long SelStart() const;
    void SetSelStart(long v);
    // Before editing starts the whole text counts as selected.
    long SelLength() const;
    void SetSelLength(long v);
    bool EditActive() const { return m_edit.has_value(); }
    // True starts editing the current cell (BeforeColEdit with KeyAscii 0); False ends the edit and
    // writes the column, leaving the row pending.
    void SetEditActive(bool v);
    // The current row has changes not yet written; setting False drops them.
    bool DataChanged() const;
    void SetDataChanged(bool v);
    int MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(int v);
    BookmarkList& SelBookmarks() { return m_selected; }
    // The column selection: first and last display position in the split SelSplit (the split whose
    // header the person clicked; the last split when the selection was set from code).
    int SelStartCol() const { return m_selStartCol; }
    void SetSelStartCol(int v);
    int SelEndCol() const { return m_selEndCol; }
    void SetSelEndCol(int v);
    int SelSplit() const { return m_selSplit >= 0 && m_selSplit < SplitCount() ? m_selSplit : SplitCount() - 1; }
    int PointAt(float x, float y) const { return HitTest(x, y).Area; }
    void Drag(int action = dragBegin);
    bool Dragging() const { return m_dragging; }
    // The description of the last failed write.
    const std::string& ErrorText() const { return m_errorText; }

    // ---- rows and cells (the peer, tests)
    long RowCount() const;
    core::Variant RowBookmark(long row) const;
    long RowOf(const core::Variant& bookmark) const;  // -1 when not a row of the grid
    core::Variant CellValue(const core::Variant& bookmark, int colIndex);
    std::string CellText(const core::Variant& bookmark, int colIndex);
    // The column's style with every matching regex cell style of the split laid over it.
    Style CellStyle(int splitIndex, const core::Variant& bookmark, int colIndex);

    // ---- geometry (twips, relative to the grid)
    // The height of a row and of the header row: the defaults, taller where the grid's font needs it.
    float RowHeight() const;
    float HeaderHeight() const;
    GridHit HitTest(float x, float y) const;
    float SplitLeft(int splitIndex) const;
    float SplitWidth(int splitIndex) const;
    // The middle of a cell or of a row's record selector; false when it is not on screen.
    bool CellPoint(int splitIndex, long row, int colIndex, float& x, float& y) const;
    bool RecordSelectorPoint(int splitIndex, long row, float& x, float& y) const;
    bool HeaderPoint(int splitIndex, int colIndex, float& x, float& y) const;
    // The right edge of a column's header in a split; false when it is not on screen.
    bool HeaderEdge(int splitIndex, int colIndex, float& x) const;
    // The column whose header edge lies under the point and that may be sized there (AllowSizing
    // in that split): pressing there and dragging sizes it. -1 when none.
    int SizingColumnAt(float x, float y, int& splitIndex) const;
    bool Sizing() const { return m_sizing.has_value(); }
    // Scrolls so that the row and the column are on screen.
    void ScrollIntoView(int splitIndex, long row, int colIndex);
    // Scrolls the split sideways so that the whole column shows (or, wider than the split, starts
    // at its left edge).
    void ScrollColumnIntoView(int splitIndex, int colIndex);

    // ---- the person (forms::UserInput and GridInput call these after their checks)
    bool InputKey(int keyCode, int shift) override;
    void InputChar(int keyAscii) override;
    void InputEditCell(long row, int col, std::string_view text) override;
    void InputCellButton(long row, int col) override;
    // The mouse in the entry of the cell being edited: a caret placed or a range dragged (anchor,
    // caret), the word at a position (double click). Nothing when no cell is being edited.
    void InputSelectEntry(long anchor, long caret);
    void InputSelectEntryWord(long position);
    void InputSelectCell(long row, int col) override;
    void InputMouseDown(int button, int shift, float x, float y);
    void InputMouseMove(int button, int shift, float x, float y);
    void InputMouseUp(int button, int shift, float x, float y);
    void InputScroll(long rows);
    void InputScrollColumns(int splitIndex, int columns);
    void InputChooseItem(long row, int col, int itemIndex);

    // ---- events (besides the control's KeyDown, KeyUp, MouseDown, MouseMove, Click, DblClick)
    forms::Event<int, int, int&> BeforeColEdit;                 // ColIndex, KeyAscii, Cancel
    forms::Event<> Change;                                      // the entry changed
    forms::Event<int> ButtonClick;                              // ColIndex
    forms::Event<int, core::Variant&, int&> BeforeColUpdate;    // ColIndex, OldValue, Cancel
    forms::Event<int> AfterColUpdate;                           // ColIndex
    forms::Event<int, int&> Error;                              // DataError, Response
    forms::Event<int> PostEvent;                                // MsgId
    forms::Event<int, const core::Variant&, int> DragCell;      // SplitIndex, RowBookmark, ColIndex
    forms::Event<const core::Variant&, int> RowColChange;       // LastRow, LastCol
    forms::Event<const core::Variant&, int, core::Variant&> UnboundColumnFetch;    // Bookmark, Col, Value
    forms::Event<const core::Variant&, long, core::Variant&, long&> UnboundGetRelativeBookmark;
    // StartLocation, Offset, NewLocation, ApproximatePosition
    forms::Event<const core::Variant&, int, const core::Variant&> UnboundColumnUpdate;  // Bookmark, Col, Value

    // ---- used by Column, ColumnList and Split
    void AddColumn(int index);
    void RemoveColumn(int index);
    void ColumnChanged(int colIndex, bool dataField);
    void LayoutChanged();
    core::Variant ColumnValue(int colIndex);
    void SetColumnValue(int colIndex, const core::Variant& value);
    std::string ColumnText(int colIndex);
    bool ColumnDataChanged(int colIndex);
    void RaiseMouse(int kind, int button, int shift, float x, float y);  // 0 down, 1 move, 2 up
    void RaiseClick() { Fire(Click); }
    void RaiseDblClick() { Fire(DblClick); }

private:
    struct EditState {
        int Col;
        std::string Text;
        long SelStart = 0;
        long SelLength = 0;
        bool Modified = false;
        bool CaretAtStart = false;  // a selection made leftwards
        forms::LineUndo Undo;
    };
    struct Committing {
        int Col;
        core::Variant Value;
    };

    Split& CurrentSplitRef() const { return *m_splits[static_cast<std::size_t>(m_split)]; }
    Column& ColumnAt(int colIndex) const;
    void Bind();
    void OnRecordset(const data::RecordsetEvent& e);
    void LoadRows();
    void LoadApplicationRows();
    void FollowRecordset(bool raise);
    void SetCurrent(long row, int col, int split, bool raise);
    void ClampCurrent();
    void CheckColumn(int colIndex) const;
    void NotifyDeferred(const char* property);
    int FieldIndexOf(int colIndex) const;
    std::string Format(int colIndex, const core::Variant& value) const;
    core::Variant Fetch(const core::Variant& bookmark, int colIndex);
    core::Variant EntryValue(int colIndex, const std::string& text, bool& refused) const;

    // editing (DataGridEdit.cpp)
    bool StartEdit(int keyAscii, bool byPerson);
    // The person's change of the entry (undo recorded; typing continues the step of typed characters).
    void ReplaceSelection(const std::string& text, bool typing = false);
    void SelectEntry(const forms::LineSelection& sel);
    void EndEdit();
    bool CommitCell(bool byPerson);
    bool WriteCell(int colIndex, const core::Variant& oldValue, const core::Variant& newValue, bool byPerson);
    void WriteValue(int colIndex, const core::Variant& value);
    bool WriteRow(bool byPerson);
    bool LeaveRow(bool byPerson);
    bool MoveTo(long row, int col, int split, bool byPerson);
    void ToggleCell(int keyAscii);
    bool ReportFailure(const core::Error& e, int dataError, bool byPerson);
    static int DataErrorOf(const core::Error& e);

    // the person (DataGridInput.cpp)
    bool NavigationKey(int keyCode, int shift);
    bool EditingKey(int keyCode, int shift);
    void SelectRecord(long row, int shift);
    void MoveRowBy(long delta, int shift);
    void StepColumn(bool right);
    void PressCell(const GridHit& hit, int shift);
    void PressHeader(const GridHit& hit, int shift);

    Mode m_mode = Mode::Bound;
    core::ObjectPtr m_dataSource;
    std::string m_dataMember;
    BoundRows m_bound;
    bool m_closed = true;
    bool m_selfMove = false;
    RowList m_appRows;
    bool m_appLoaded = false;

    std::vector<SplitPtr> m_splits;
    long m_row = -1;
    int m_col = 0;
    int m_split = 0;
    long m_firstRow = 0;
    std::optional<EditState> m_edit;
    std::optional<Committing> m_committing;
    std::map<int, core::Variant> m_rowBuffer;  // unbound cells of the current row written by the person
    std::map<std::pair<std::string, int>, core::Variant> m_fetched;
    int m_multiSelect = multiSelectNone;
    BookmarkList m_selected;
    int m_selStartCol = -1;
    int m_selEndCol = -1;
    int m_selSplit = -1;
    bool m_dragging = false;
    std::string m_errorText;
    std::map<std::string, bool> m_pendingNotify;

    // a column being sized by its header edge: the pointer's x minus the width
    struct SizingState {
        int Split;
        int Col;
        float Origin;
    };
    std::optional<SizingState> m_sizing;
    // the pressed mouse button (drag detection)
    bool m_pressed = false;
    bool m_dragRaised = false;
    GridHit m_pressHit;
    float m_pressX = 0, m_pressY = 0;
};

using DataGridPtr = std::shared_ptr<DataGrid>;

}  // namespace grid
