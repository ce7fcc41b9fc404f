/*
 * Keeps a data grid's rows, columns, splits and current cell in step with either a recordset or
 * rows that the application supplies through events. Binding attaches a recordset whose events
 * come back through OnRecordset, while application mode walks bookmarks in LoadApplicationRows.
 * Moves asked for by code go through MoveTo, which commits the open cell, and the row if it is
 * left, before SetCurrent changes the position. Fetched values are cached by bookmark and column
 * index, so code that changes rows or columns has to drop the matching entries. News of rows,
 * columns and layout is queued and merged by NotifyDeferred.
 */
#include "grid/DataGrid.h"

#include <algorithm>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "data/DataEnvironment.h"
#include "data/Recordset.h"
#include "forms/Runtime.h"

namespace grid {

DataGrid::DataGrid() : m_selected([this] { NotifyDeferred("Selection"); }) {
    // CurrentSplitRef indexes m_splits without a check, so one split has to exist from the start;
    // RemoveSplit refuses to take the last one.
    m_splits.push_back(std::make_shared<grid::Split>(*this, 0));
    SetWidth(7200);
    SetHeight(3600);
    // Leaving the grid writes the row, as leaving the row does.
    LostFocus.Subscribe([this] {
        // The row is written only if the cell was committed; a refused or cancelled entry leaves
        // it pending. Passing true sends write failures to the Error event instead of throwing
        // them out of the focus change.
        if (CommitCell(true)) WriteRow(true);
    });
}

DataGrid::~DataGrid() {
    // The handler given to Attach captures a bare this, so it must be let go before the grid's
    // members are destroyed.
    m_bound.Detach();
    // Splits and columns that code still holds fail loudly from now on.
    for (auto& s : m_splits) {
        for (const auto& c : s->Columns().Items()) c->SharedPart()->Grid = nullptr;
        s->Orphan();
    }
}

// ---------------------------------------------------------------- binding

void DataGrid::SetDataMode(Mode mode) {
    m_mode = mode;
    EndEdit();
    m_bound.Detach();
    m_fetched.clear();
    m_rowBuffer.clear();
    m_row = -1;
    if (mode == Mode::Application) {
        m_closed = false;
        m_appLoaded = false;
        m_appRows.Clear();
        // The rows are asked for once the code that set the grid up has returned.
        std::weak_ptr<core::Object> weak = weak_from_this();
        forms::Post([weak] {
            auto self = std::static_pointer_cast<DataGrid>(weak.lock());
            // ReBind may have loaded the rows, or the mode may have changed, before this runs. The
            // two tests keep the application from being asked a second time or in the wrong mode.
            if (self && self->m_mode == Mode::Application && !self->m_appLoaded) self->LoadApplicationRows();
        });
    } else {
        m_closed = true;
        Bind();
    }
}

void DataGrid::SetDataSource(const core::ObjectPtr& source) {
    // Null passes this test and unbinds a bound grid, because Bind then finds no recordset. In
    // application mode the source is only stored, and Bind reads it once the mode goes back to
    // Bound.
    if (source && !std::dynamic_pointer_cast<data::DataEnvironment>(source) &&
        !std::dynamic_pointer_cast<data::Recordset>(source))
        throw core::Error(core::err::TypeMismatch,
                          "Type mismatch: a grid's DataSource is a data environment or a recordset, not " + source->TypeName());
    core::ObjectPtr before = m_dataSource;
    m_dataSource = source;
    try {
        if (m_mode == Mode::Bound) Bind();
    } catch (...) {
        m_dataSource = before;  // a source that cannot be bound is not taken
        throw;
    }
}

void DataGrid::SetDataMember(const std::string& member) {
    std::string before = m_dataMember;
    m_dataMember = member;
    try {
        if (m_mode == Mode::Bound) Bind();
    } catch (...) {
        m_dataMember = before;
        throw;
    }
}

void DataGrid::Bind() {
    // A recordset given directly wins and DataMember is ignored; an environment without a member
    // name counts as no source.
    std::shared_ptr<data::Recordset> rs = std::dynamic_pointer_cast<data::Recordset>(m_dataSource);
    if (!rs) {
        auto env = std::dynamic_pointer_cast<data::DataEnvironment>(m_dataSource);
        if (env && !m_dataMember.empty()) rs = env->DataMember(m_dataMember);
    }
    EndEdit();
    m_fetched.clear();
    m_rowBuffer.clear();
    // Starting from -1, FollowRecordset sees a change for whichever row the recordset stands on,
    // so RowColChange is raised even when the row number equals the old one.
    m_row = -1;
    if (!rs) {
        m_bound.Detach();
        m_closed = true;
        NotifyDeferred("Rows");
        return;
    }
    m_bound.Attach(rs, [this](const data::RecordsetEvent& e) { OnRecordset(e); });
    m_closed = false;
    // Existing columns survive a rebind. Otherwise column i takes field i, so three fields give
    // columns 0, 1 and 2.
    if (Columns().Count() == 0 && m_bound.IsOpen()) {
        for (long i = 0; i < rs->FieldCount(); ++i) {
            AddColumn(static_cast<int>(i));
            std::string name = rs->Fields(i).Name();
            // AddColumn has already put the column into each split. The field name and caption lie
            // in the part the splits share, but visibility is set split by split.
            for (auto& s : m_splits) {
                Column& c = s->Columns().Item(static_cast<int>(i));
                c.SharedPart()->DataField = name;
                c.SharedPart()->Caption = name;
                c.SetVisible(true);
            }
        }
    }
    m_selected.Clear();
    FollowRecordset(true);
    NotifyDeferred("Rows");
}

void DataGrid::ReBind() {
    if (m_mode == Mode::Application)
        LoadApplicationRows();
    else
        Bind();
}

void DataGrid::Close(bool repaint) {
    EndEdit();
    m_bound.Detach();
    m_appRows.Clear();
    m_closed = true;
    m_fetched.clear();
    m_rowBuffer.clear();
    m_row = -1;
    if (repaint) NotifyDeferred("Rows");
}

void DataGrid::Refresh() {
    m_fetched.clear();
    if (m_mode == Mode::Application) {
        // LoadApplicationRows clears the selection, so it is copied first, and the bookmarks that
        // still name a row are added back.
        std::vector<core::Variant> keep = m_selected.Items();
        LoadApplicationRows();
        for (const auto& b : keep)
            if (RowOf(b) >= 0) m_selected.Add(b);
        return;
    }
    if (m_closed) return;
    m_bound.Reload();
    m_selected.RemoveIf([this](const core::Variant& b) { return RowOf(b) < 0; });
    FollowRecordset(true);
    NotifyDeferred("Rows");
}

void DataGrid::RefetchRow(const core::Variant& bookmark) {
    core::Variant bm = bookmark.IsEmpty() ? Bookmark() : bookmark;
    std::string key = bm.Debug();
    // Cache keys pair the bookmark's Debug text with a column index, so matching the first half
    // drops the whole row.
    std::erase_if(m_fetched, [&](const auto& kv) { return kv.first.first == key; });
    // m_rowBuffer belongs to the current row alone and is left as it is when another row is
    // refetched.
    if (m_row >= 0 && bm == Bookmark()) m_rowBuffer.clear();
    NotifyDeferred("Data");
}

void DataGrid::RefetchCol(int colIndex) {
    CheckColumn(colIndex);
    std::erase_if(m_fetched, [&](const auto& kv) { return kv.first.second == colIndex; });
    m_rowBuffer.erase(colIndex);
    NotifyDeferred("Data");
}

void DataGrid::Update() {
    if (!CommitCell(false)) return;
    WriteRow(false);
}

void DataGrid::PostMsg(int msgId) {
    std::weak_ptr<core::Object> weak = weak_from_this();
    forms::Post([weak, msgId] {
        auto self = std::static_pointer_cast<DataGrid>(weak.lock());
        if (self) self->Fire(self->PostEvent, msgId);
    });
}

// Sorts events by how much they invalidate: a move shifts the current row, a changed row only
// repaints, and other kinds reload the row list. A reset also drops the open edit and the caches
// first.
void DataGrid::OnRecordset(const data::RecordsetEvent& e) {
    using K = data::RecordsetEvent::Kind;
    if (m_closed) return;
    if (e.EventKind == K::Moved) {
        // MoveTo moves the recordset and then calls SetCurrent itself. Following here too would
        // raise RowColChange twice: going from row 2, column 0 to row 5, column 3 would report row
        // 5, column 0 on the way.
        if (m_selfMove) return;
        EndEdit();
        FollowRecordset(true);
        return;
    }
    if (e.EventKind == K::RowChanged) {
        NotifyDeferred("Data");
        return;
    }
    if (e.EventKind == K::Reset) {
        EndEdit();
        m_fetched.clear();
        m_rowBuffer.clear();
    }
    try {
        m_bound.Reload();
    } catch (const core::Error& err) {
        // A failed reload is kept as text rather than thrown back through the recordset that
        // raised the event.
        m_errorText = err.Description;
    }
    m_selected.RemoveIf([this](const core::Variant& b) { return RowOf(b) < 0; });
    FollowRecordset(true);
    NotifyDeferred("Rows");
}

void DataGrid::FollowRecordset(bool raise) {
    long row = RowOf(m_bound.Current());
    if (row != m_row) SetCurrent(row, m_col, m_split, raise);
}

// Asks for the bookmark one step after the last one received, starting from Null, until the answer
// is Null or Empty. Answers of 10, 20, 30 and Null give three rows, with 10 as row 0.
void DataGrid::LoadApplicationRows() {
    EndEdit();
    m_fetched.clear();
    m_rowBuffer.clear();
    m_selected.Clear();
    m_appRows.Clear();
    m_closed = false;
    // Set before any event runs, so the load that SetDataMode queued finds it and does nothing.
    m_appLoaded = true;
    core::Variant at = core::Variant::Null();
    for (;;) {
        core::Variant next = core::Variant::Null();
        long approx = -1;
        Fire(UnboundGetRelativeBookmark, at, 1L, next, approx);
        if (next.IsNull() || next.IsEmpty()) break;
        // RowOf identifies rows by bookmark, so each must be unique. The test also ends the loop
        // for an application that keeps answering with the same bookmark.
        if (RowOf(next) >= 0)
            throw core::Error(core::err::InvalidProcedureCall,
                              "The application gave the row bookmark " + next.Debug() + " twice");
        m_appRows.Add(next);
        at = next;
    }
    core::Variant last = Bookmark();
    int lastCol = m_col;
    m_row = m_appRows.Empty() ? -1 : 0;
    m_firstRow = 0;
    ClampCurrent();
    Changed("Current");
    NotifyDeferred("Rows");
    // A loaded grid reports its first current cell.
    Fire(RowColChange, last, lastCol);
}

// ---------------------------------------------------------------- columns and splits

Split& DataGrid::Splits(int index) const {
    if (index < 0 || index >= SplitCount())
        throw core::Error(core::err::SubscriptOutOfRange, "The grid has no split " + std::to_string(index) + " (it has " +
                                                              std::to_string(SplitCount()) + ")");
    return *m_splits[static_cast<std::size_t>(index)];
}

Split& DataGrid::AddSplit(int index) {
    if (index < 0 || index > SplitCount())
        throw core::Error(core::err::SubscriptOutOfRange, "A split can be added at 0 to " + std::to_string(SplitCount()));
    auto s = std::make_shared<grid::Split>(*this, index);
    const auto& existing = m_splits.front()->Columns().Items();
    for (std::size_t i = 0; i < existing.size(); ++i)
        s->ColumnInserted(static_cast<int>(i), std::make_shared<Column>(existing[i]->SharedPart(), s.get(), false));
    m_splits.insert(m_splits.begin() + index, s);
    for (std::size_t i = 0; i < m_splits.size(); ++i) m_splits[i]->SetIndex(static_cast<int>(i));
    // Keeps the same split current: with split 1 current, inserting at 0 makes it split 2.
    if (m_split >= index && SplitCount() > 1) ++m_split;
    LayoutChanged();
    return *s;
}

void DataGrid::RemoveSplit(int index) {
    // Called only for its range check, which throws before anything is changed.
    Splits(index);
    if (SplitCount() == 1) throw core::Error(core::err::InvalidProcedureCall, "A grid keeps at least one split");
    m_splits[static_cast<std::size_t>(index)]->Orphan();
    m_splits.erase(m_splits.begin() + index);
    for (std::size_t i = 0; i < m_splits.size(); ++i) m_splits[i]->SetIndex(static_cast<int>(i));
    // With splits 0 to 2 and split 1 current, removing 0 makes it 0, while removing 1 leaves the
    // number and the following split becomes current. Removing a current last split steps back by
    // one.
    if (m_split > index || m_split >= SplitCount()) --m_split;
    LayoutChanged();
}

void DataGrid::AddColumn(int index) {
    int count = Columns().Count();
    if (index < 0 || index > count)
        throw core::Error(core::err::SubscriptOutOfRange,
                          "A column can be added at 0 to " + std::to_string(count) + ", not at " + std::to_string(index));
    EndEdit();
    auto shared = std::make_shared<Column::Shared>();
    shared->Grid = this;
    for (auto& s : m_splits) s->ColumnInserted(index, std::make_shared<Column>(shared, s.get(), false));
    const auto& items = m_splits.front()->Columns().Items();
    // The index lies in the shared part, so renumbering through the first split serves the others
    // too.
    for (std::size_t i = 0; i < items.size(); ++i) items[i]->SharedPart()->Index = static_cast<int>(i);
    // Keeps the cell on its column: at column 2, an insertion at 1 gives 3. In a grid that had no
    // columns, 0 already names the new one.
    if (count > 0 && m_col >= index) ++m_col;
    // Cached values are keyed by column index, and indexes from the insertion point on now mean
    // other columns.
    m_fetched.clear();
    m_rowBuffer.clear();
    NotifyDeferred("Columns");
}

void DataGrid::RemoveColumn(int index) {
    CheckColumn(index);
    EndEdit();
    // Holds the shared part while the splits drop their columns, so that its Grid pointer can
    // still be cleared.
    auto shared = m_splits.front()->Columns().Items()[static_cast<std::size_t>(index)]->SharedPart();
    for (auto& s : m_splits) s->ColumnRemoved(index);
    shared->Grid = nullptr;
    const auto& items = m_splits.front()->Columns().Items();
    for (std::size_t i = 0; i < items.size(); ++i) items[i]->SharedPart()->Index = static_cast<int>(i);
    // Removing the current column keeps the number, which makes the next column current;
    // ClampCurrent steps back if it was the last.
    if (m_col > index) --m_col;
    ClampCurrent();
    m_selStartCol = m_selEndCol = -1;
    m_fetched.clear();
    m_rowBuffer.clear();
    NotifyDeferred("Columns");
}

void DataGrid::ColumnChanged(int colIndex, bool dataField) {
    if (dataField) {
        std::erase_if(m_fetched, [&](const auto& kv) { return kv.first.second == colIndex; });
        m_rowBuffer.erase(colIndex);
    }
    NotifyDeferred("Columns");
}

void DataGrid::LayoutChanged() { NotifyDeferred("Layout"); }

Column& DataGrid::ColumnAt(int colIndex) const {
    CheckColumn(colIndex);
    return CurrentSplitRef().Columns().Item(colIndex);
}

void DataGrid::CheckColumn(int colIndex) const {
    int count = CurrentSplitRef().Columns().Count();
    if (colIndex < 0 || colIndex >= count)
        throw core::Error(core::err::SubscriptOutOfRange,
                          "The grid has no column " + std::to_string(colIndex) + " (it has " + std::to_string(count) + ")");
}

void DataGrid::NotifyDeferred(const char* property) {
    // Without a peer nothing is queued and no pending flag is set.
    if (!Peer()) return;
    std::string name(property);
    if (m_pendingNotify[name]) return;
    m_pendingNotify[name] = true;
    std::weak_ptr<core::Object> weak = weak_from_this();
    forms::Post([weak, name] {
        auto self = std::static_pointer_cast<DataGrid>(weak.lock());
        if (!self) return;
        // Cleared before Changed runs, so a change made while the peer reacts is queued again and
        // not lost.
        self->m_pendingNotify[name] = false;
        self->Changed(name);
    });
}

// ---------------------------------------------------------------- the current cell

core::Variant DataGrid::Bookmark() const {
    return m_row >= 0 && m_row < RowCount() ? RowBookmark(m_row) : core::Variant::Null();
}

void DataGrid::SetBookmark(const core::Variant& bookmark) {
    long row = RowOf(bookmark);
    if (row < 0)
        throw core::Error(core::err::InvalidProcedureCall, "Invalid procedure call: " + bookmark.Debug() + " is no row of the grid");
    // Passing false makes a failed write throw to the caller. If the commit is refused or
    // cancelled, the current cell stays where it was and no error is raised.
    MoveTo(row, m_col, m_split, false);
}

void DataGrid::SetRow(long row) {
    if (row < 0 || row >= RowCount())
        throw core::Error(core::err::InvalidProcedureCall, "Invalid procedure call: the grid has no row " + std::to_string(row));
    MoveTo(row, m_col, m_split, false);
}

void DataGrid::SetCol(int colIndex) {
    CheckColumn(colIndex);
    if (m_row < 0) {
        SetCurrent(m_row, colIndex, m_split, true);
        return;
    }
    MoveTo(m_row, colIndex, m_split, false);
}

void DataGrid::SetSplitIndex(int index) {
    Splits(index);
    m_split = index;
    Changed("Current");
}

void DataGrid::SetFirstRow(long row) {
    // An empty grid would give -1 here, and clamp needs an upper bound that is not below 0.
    long last = std::max(0L, RowCount() - 1);
    m_firstRow = std::clamp(row, 0L, last);
    NotifyDeferred("Layout");
}

void DataGrid::SetCurrent(long row, int col, int split, bool raise) {
    // Taken before m_row changes, since RowColChange reports the cell that was left.
    core::Variant last = Bookmark();
    int lastCol = m_col;
    bool changed = row != m_row || col != m_col;
    if (row != m_row) m_rowBuffer.clear();
    m_row = row;
    m_col = col;
    m_split = split;
    if (row >= 0) {
        long visible = VisibleRows();
        if (row < m_firstRow) m_firstRow = row;
        // Scrolls just far enough to make the row the last visible one: with 10 visible rows from
        // 0, row 12 gives 12 - 10 + 1 = 3, showing rows 3 to 12.
        if (row >= m_firstRow + visible) m_firstRow = row - visible + 1;
    }
    if (row >= 0 && col >= 0 && split >= 0 && split < SplitCount() && col < Splits(split).Columns().Count())
        ScrollColumnIntoView(split, col);
    Changed("Current");
    // A change of split alone updates the peer but raises no RowColChange.
    if (raise && changed) Fire(RowColChange, last, lastCol);
}

void DataGrid::ClampCurrent() {
    int count = Columns().Count();
    if (m_col >= count) m_col = std::max(0, count - 1);
    // With no rows left this gives -1, the value for no current row.
    if (m_row >= RowCount()) m_row = RowCount() - 1;
}

void DataGrid::SetMultiSelect(int v) {
    if (v < multiSelectNone || v > multiSelectExtended)
        throw core::Error(380, "Invalid property value: MultiSelect " + std::to_string(v) + " (0 to 2)");
    m_multiSelect = v;
}

void DataGrid::SetSelStartCol(int v) {
    if (v < -1) throw core::Error(380, "Invalid property value: SelStartCol " + std::to_string(v));
    m_selStartCol = v;
    // -1 makes SelSplit answer with the last split, as no header was clicked.
    m_selSplit = -1;
    NotifyDeferred("Selection");
}

void DataGrid::SetSelEndCol(int v) {
    if (v < -1) throw core::Error(380, "Invalid property value: SelEndCol " + std::to_string(v));
    m_selEndCol = v;
    m_selSplit = -1;
    NotifyDeferred("Selection");
}

void DataGrid::Drag(int action) {
    if (action < dragCancel || action > dragEnd)
        throw core::Error(core::err::InvalidProcedureCall, "Invalid procedure call: Drag " + std::to_string(action));
    m_dragging = action == dragBegin;
    Changed("Drag");
}

}  // namespace grid
