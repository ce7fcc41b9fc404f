// Position, filter, sort and find of a recordset.
#include <algorithm>
#include <numeric>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "data/ConnectionCore.h"
#include "data/DirectCursor.h"
#include "data/Recordset.h"
#include "data/RowSet.h"

namespace data {
namespace {

struct SortKey {
    int column;
    bool descending;
};

// Three-way compare for sorting: blanks (Null or Empty) come before other values and equal each
// other, texts go through StrCompText, numbers are compared as doubles, and a number precedes a
// non-number. A descending key turns this round, so blanks come last.
int CompareCells(const core::Variant& a, const core::Variant& b) {
    bool an = a.IsNull() || a.IsEmpty(), bn = b.IsNull() || b.IsEmpty();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    if (a.IsString() && b.IsString()) return core::StrCompText(a.StringRef(), b.StringRef());
    if (a.IsNumber() && b.IsNumber()) {
        double x = core::CDbl(a), y = core::CDbl(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.IsNumber() != b.IsNumber()) return a.IsNumber() ? -1 : 1;
    return 0;
}

// Turns "[Last Name] DESC, Id" into two keys, the first ranking highest. The text after the last
// blank of an entry must be ASC or DESC, an entry without a blank is ascending, and brackets are
// taken off before columnOf looks the name up.
std::vector<SortKey> ParseSort(const std::string& sort, const std::function<int(const std::string&)>& columnOf) {
    std::vector<SortKey> keys;
    for (const auto& part : core::Split(sort, ",")) {
        std::string p = core::Trim(part);
        if (p.empty())
            throw core::Error(dataerr::ArgumentsWrong, "The sort order \"" + sort + "\" has an empty entry.", "data");
        bool desc = false;
        auto blank = p.find_last_of(" \t");
        if (blank != std::string::npos) {
            std::string dir = core::Trim(p.substr(blank + 1));
            if (core::TextEqual(dir, "DESC")) desc = true;
            else if (!core::TextEqual(dir, "ASC"))
                throw core::Error(dataerr::ArgumentsWrong,
                                  "The sort order \"" + sort + "\" has an unknown direction '" + dir + "'.", "data");
            p = core::Trim(p.substr(0, blank));
        }
        if (p.size() >= 2 && p.front() == '[' && p.back() == ']') p = p.substr(1, p.size() - 2);
        keys.push_back({columnOf(p), desc});
    }
    return keys;
}

}  // namespace

int Recordset::ResolveColumn(const std::string& name) const {
    int i = FieldIndex(name);
    if (i < 0)
        throw core::Error(dataerr::ItemNotFound, "The recordset '" + m_source + "' has no field named '" + name + "'.",
                          "data");
    return i;
}

void Recordset::SaveBeforeMove() {
    // The client cursor stores a pending edit when the current row changes.
    if (m_editMode != adEditNone) Update();
}

// Brings the view in line with a row set that changed under it, which clones can cause since they
// share it. It works only when Generation differs, and it only removes rows, never adds them.
// Callers run it after SaveBeforeMove, so that a change made while storing an edit is seen too,
// and before they read m_pos or m_view.
void Recordset::Sync() {
    if (m_mode != Mode::Client || m_viewGeneration == m_rows->Generation) return;
    std::vector<std::uint32_t> kept;
    kept.reserve(m_view.size());
    long newPos = m_pos;
    for (std::size_t i = 0; i < m_view.size(); ++i) {
        if (!m_rows->IsDeleted(m_view[i])) {
            kept.push_back(m_view[i]);
            continue;
        }
        // Rows dropped ahead of the position pull it back. With view {0,1,2,3}, m_pos 2 and rows 0
        // and 2 deleted, the view becomes {1,3} and m_pos 1, the row after the deleted one.
        if (static_cast<long>(i) < m_pos) --newPos;
        // If m_onDeleted is already set, m_pos names the row after the one that vanished, so
        // losing that row too must not replace m_deletedRow.
        if (static_cast<long>(i) == m_pos && !m_onDeleted) {
            m_onDeleted = true;
            m_deletedRow = m_view[i];
        }
    }
    m_view.swap(kept);
    m_pos = newPos;
    m_inverse.clear();
    m_viewGeneration = m_rows->Generation;
}

// Rebuilds the view from m_filter, then sorts it. The old view is gone before criteria are
// resolved, so after an exception the caller has to restore the filter and build again, as
// SetFilter does. Each branch leaves m_view ascending and without duplicates before ApplySort,
// which the binary search in ViewIndexOf needs.
void Recordset::BuildView() {
    m_view.clear();
    m_inverse.clear();
    m_onDeleted = false;
    m_viewGeneration = m_rows->Generation;
    std::size_t n = m_rows->RowCount();
    auto all = [&] {
        m_view.reserve(n);
        for (std::size_t r = 0; r < n; ++r)
            if (!m_rows->IsDeleted(r)) m_view.push_back(static_cast<std::uint32_t>(r));
    };
    if (m_filter.IsArray()) {
        const core::Array& a = m_filter.ArrayRef();
        for (long i = a.LBound(); i <= a.UBound(); ++i) {
            long bm = core::CLng(a.At(i));
            if (bm >= 1 && static_cast<std::size_t>(bm) <= n && !m_rows->IsDeleted(static_cast<std::size_t>(bm - 1)))
                m_view.push_back(static_cast<std::uint32_t>(bm - 1));
        }
        // Bookmarks may come in any order and repeat: {5, 2, 5} gives rows {1, 4}.
        std::sort(m_view.begin(), m_view.end());
        m_view.erase(std::unique(m_view.begin(), m_view.end()), m_view.end());
    } else if (m_filter.IsString()) {
        Criteria c = Criteria::Parse(m_filter.StringRef());
        if (c.IsEmpty()) {
            all();
        } else {
            c.Resolve([&](const std::string& name) { return ResolveColumn(name); });
            // An equality on one column narrows the rows through the row set's hash index.
            const CriteriaNode& root = c.Root();
            // The first equality term that Lookup can serve wins. nullptr means no index could be
            // used, while a pointer to an empty list means no row matches.
            const std::vector<std::uint32_t>* candidates = nullptr;
            auto tryTerm = [&](const CriteriaTerm& t) {
                if (candidates || t.Operator != CriteriaTerm::Op::Eq || t.Value.IsNull()) return;
                candidates = m_rows->Lookup(static_cast<std::size_t>(t.Column), t.Value);
            };
            if (root.NodeKind == CriteriaNode::Kind::Term) tryTerm(root.Term);
            // Each direct child of an And must hold for a match, so any one of them may narrow the
            // rows. Terms nested deeper or under another kind of root are left to the scan.
            if (root.NodeKind == CriteriaNode::Kind::And)
                for (const auto& ch : root.Children)
                    if (ch.NodeKind == CriteriaNode::Kind::Term) tryTerm(ch.Term);
            if (candidates) {
                // The list covers one term and may include deleted rows, so both tests are still
                // needed.
                for (std::uint32_t r : *candidates)
                    if (!m_rows->IsDeleted(r) && c.Matches(m_rows->RowCells(r))) m_view.push_back(r);
            } else {
                for (std::size_t r = 0; r < n; ++r)
                    if (!m_rows->IsDeleted(r) && c.Matches(m_rows->RowCells(r)))
                        m_view.push_back(static_cast<std::uint32_t>(r));
            }
        }
    } else {
        long group = core::CLng(m_filter);
        if (group == adFilterNone || group == adFilterFetchedRecords) all();
        else if (group == adFilterPendingRecords || group == adFilterConflictingRecords) {
            // Updates are written at once: no row is ever pending or in conflict.
        } else
            throw core::Error(dataerr::NotSupported, "The filter " + std::to_string(group) + " is not supported.", "data");
    }
    ApplySort();
}

void Recordset::ApplySort() {
    m_inverse.clear();
    if (m_sort.empty()) {
        // Without a sort the view must go back to ascending row order, because ViewIndexOf
        // switches to binary search once m_viewSorted is false.
        if (m_viewSorted) std::sort(m_view.begin(), m_view.end());
        m_viewSorted = false;
        return;
    }
    auto keys = ParseSort(m_sort, [&](const std::string& name) { return ResolveColumn(name); });
    const RowSet& rows = *m_rows;
    // Stable, so rows equal on every key keep the order they had: ascending after BuildView, or
    // that of the previous sort when SetSort is called on a sorted view.
    std::stable_sort(m_view.begin(), m_view.end(), [&](std::uint32_t a, std::uint32_t b) {
        for (const auto& k : keys) {
            int c = CompareCells(rows.Cell(a, static_cast<std::size_t>(k.column)), rows.Cell(b, static_cast<std::size_t>(k.column)));
            if (c != 0) return k.descending ? c > 0 : c < 0;
        }
        return false;
    });
    m_viewSorted = true;
}

// After a deletion m_pos points at the following row, hence the m_onDeleted test. Call Sync first,
// and call CurrentRow only when this returns true, since it indexes without a check.
bool Recordset::HasRow() const { return !m_onDeleted && m_pos >= 0 && m_pos < static_cast<long>(m_view.size()); }

std::size_t Recordset::CurrentRow() const { return m_view[static_cast<std::size_t>(m_pos)]; }

// Finds where a row set position stands in the view, -1 when the row is not in it. An unsorted
// view is ascending and can be binary searched; a sorted one needs the inverse table.
long Recordset::ViewIndexOf(std::size_t row) {
    if (!m_viewSorted) {
        auto it = std::lower_bound(m_view.begin(), m_view.end(), static_cast<std::uint32_t>(row));
        return it != m_view.end() && *it == row ? static_cast<long>(it - m_view.begin()) : -1;
    }
    // The table is rebuilt when it was cleared or rows were appended. View {4,0,2} over five rows
    // gives {1,-1,2,-1,0}. Code that reorders m_view without changing the row count must clear
    // m_inverse, or stale indexes are returned.
    if (m_inverse.size() != m_rows->RowCount()) {
        m_inverse.assign(m_rows->RowCount(), -1);
        for (std::size_t i = 0; i < m_view.size(); ++i) m_inverse[m_view[i]] = static_cast<std::int32_t>(i);
    }
    return row < m_inverse.size() ? m_inverse[row] : -1;
}

// ---- position

bool Recordset::EOF() {
    RequireOpen();
    if (m_editMode == adEditAdd) return false;
    if (m_mode == Mode::Direct) return m_direct->AtEnd();
    Sync();
    return !m_onDeleted && m_pos >= static_cast<long>(m_view.size());
}

bool Recordset::BOF() {
    RequireOpen();
    if (m_editMode == adEditAdd) return false;
    if (m_mode == Mode::Direct) return m_direct->AtStart();
    Sync();
    // The empty test is needed because MoveFirst leaves m_pos at 0 on an empty view; BOF and EOF
    // are then both true.
    return !m_onDeleted && (m_pos < 0 || m_view.empty());
}

long Recordset::RecordCount() {
    RequireOpen();
    if (m_mode == Mode::Direct) return m_direct->Count(*this);
    Sync();
    return static_cast<long>(m_view.size());
}

long Recordset::AbsolutePosition() {
    RequireOpen();
    if (m_mode == Mode::Direct || m_editMode == adEditAdd) return adPosUnknown;
    Sync();
    if (m_onDeleted) return adPosUnknown;
    if (m_pos < 0 || m_view.empty()) return adPosBOF;
    if (m_pos >= static_cast<long>(m_view.size())) return adPosEOF;
    return m_pos + 1;
}

void Recordset::SetAbsolutePosition(long position) {
    RequireClient("AbsolutePosition");
    SaveBeforeMove();
    Sync();
    if (position < 1 || position > static_cast<long>(m_view.size()))
        throw core::Error(dataerr::ArgumentsWrong, "The position " + std::to_string(position) + " is outside the recordset.",
                          "data");
    m_pos = position - 1;
    m_onDeleted = false;
    Notify(RecordsetEvent::Kind::Moved);
}

core::Variant Recordset::Bookmark() {
    RequireOpen();
    if (m_mode == Mode::Direct) return m_direct->Bookmark();
    Sync();
    // A deleted current row still gives its own bookmark, taken from m_deletedRow because m_pos
    // now names its successor.
    if (m_onDeleted) return core::Variant(static_cast<int>(m_deletedRow + 1));
    if (!HasRow()) NoCurrentRecord();
    return core::Variant(static_cast<int>(CurrentRow() + 1));
}

void Recordset::SetBookmark(const core::Variant& bookmark) {
    RequireOpen();
    SaveBeforeMove();
    if (m_mode == Mode::Direct) {
        m_direct->GoTo(*this, bookmark);
        Notify(RecordsetEvent::Kind::Moved);
        return;
    }
    Sync();
    long bm = 0;
    // The order of tests matters: a value CLng cannot convert is caught by Try, bm is known to be
    // at least 1 before the unsigned cast, and in range before IsDeleted indexes with it.
    if (!core::Try([&] { bm = core::CLng(bookmark); }) || bm < 1 || static_cast<std::size_t>(bm) > m_rows->RowCount() ||
        m_rows->IsDeleted(static_cast<std::size_t>(bm - 1)))
        throw core::Error(dataerr::ArgumentsWrong, "The bookmark " + bookmark.Debug() + " is not valid.", "data");
    long idx = ViewIndexOf(static_cast<std::size_t>(bm - 1));
    if (idx < 0)
        throw core::Error(dataerr::ArgumentsWrong,
                          "The bookmark " + bookmark.Debug() + " names a row outside the current filter.", "data");
    m_pos = idx;
    m_onDeleted = false;
    Notify(RecordsetEvent::Kind::Moved);
}

void Recordset::MoveFirst() {
    RequireOpen();
    SaveBeforeMove();
    if (m_mode == Mode::Direct) {
        m_direct->MoveFirst(*this);
    } else {
        Sync();
        m_pos = 0;
        m_onDeleted = false;
    }
    Notify(RecordsetEvent::Kind::Moved);
}

void Recordset::MoveLast() {
    RequireOpen();
    SaveBeforeMove();
    if (m_mode == Mode::Direct) {
        m_direct->MoveLast(*this);
    } else {
        Sync();
        m_pos = m_view.empty() ? 0 : static_cast<long>(m_view.size()) - 1;
        m_onDeleted = false;
    }
    Notify(RecordsetEvent::Kind::Moved);
}

void Recordset::MoveNext() { Move(1); }
void Recordset::MovePrevious() { Move(-1); }

void Recordset::Move(long count, const core::Variant& start) {
    RequireOpen();
    SaveBeforeMove();
    if (m_mode == Mode::Direct) {
        if (!start.IsEmpty()) m_direct->GoTo(*this, start);
        m_direct->Step(*this, count);
        Notify(RecordsetEvent::Kind::Moved);
        return;
    }
    Sync();
    long size = static_cast<long>(m_view.size());
    long base;
    if (!start.IsEmpty()) {
        long bm = core::CLng(start);
        long idx = bm >= 1 ? ViewIndexOf(static_cast<std::size_t>(bm - 1)) : -1;
        if (idx < 0) throw core::Error(dataerr::ArgumentsWrong, "The bookmark " + start.Debug() + " is not valid.", "data");
        base = idx;
    } else if (m_onDeleted) {
        // The deleted row stood just before the row now at m_pos.
        base = count > 0 ? m_pos - 1 : m_pos;
    } else {
        // Moving on from beyond an end is an error, but turning back is not: from EOF of a view
        // with rows, Move(-1) reaches the last one.
        if ((count > 0 && m_pos >= size) || (count < 0 && m_pos < 0) || (count == 0 && !HasRow())) NoCurrentRecord();
        base = m_pos;
    }
    long target = base + count;
    // An overshoot is clamped to one place outside the view: with 5 rows, Move(10) from index 3
    // sets m_pos to 5, which is EOF, and a large step back sets -1, which is BOF.
    m_pos = target < 0 ? -1 : (target >= size ? size : target);
    m_onDeleted = false;
    Notify(RecordsetEvent::Kind::Moved);
}

// ---- filter, sort, find

void Recordset::SetFilter(const core::Variant& filter) {
    core::Variant f = filter;
    if (f.IsEmpty() || f.IsNull()) f = core::Variant(std::string());
    if (f.IsString()) Criteria::Parse(f.StringRef());  // refuse bad criteria even on a closed recordset
    else if (!f.IsArray() && !f.IsNumber())
        throw core::Error(dataerr::ArgumentsWrong, "A filter is a criteria text, an array of bookmarks or a filter constant.",
                          "data");
    if (m_mode == Mode::Direct) {
        if (!(f.IsString() && f.StringRef().empty()))
            throw core::Error(dataerr::NotSupported, "A recordset opened directly on a table cannot be filtered.", "data");
        return;
    }
    if (m_mode == Mode::Closed) {
        m_filter = f;
        return;
    }
    SaveBeforeMove();
    Sync();
    bool wasAll = m_filter.IsString() && m_filter.StringRef().empty() && m_sort.empty();
    bool toAll = f.IsString() && f.StringRef().empty();
    // The size is compared because appending a row does not raise Generation, so Sync cannot show
    // that the view lacks rows of the row set.
    if (wasAll && toAll && m_view.size() == m_rows->LiveRowCount()) {
        m_pos = 0;  // nothing filtered: the view is already every row that is left
        m_onDeleted = false;
        Notify(RecordsetEvent::Kind::Reset);
        return;
    }
    core::Variant old = m_filter;
    m_filter = f;
    try {
        BuildView();
    } catch (...) {
        m_filter = old;
        BuildView();
        throw;
    }
    m_pos = 0;
    Notify(RecordsetEvent::Kind::Reset);
}

void Recordset::SetSort(const std::string& sort) {
    if (m_mode == Mode::Direct)
        throw core::Error(dataerr::NotSupported, "A recordset opened directly on a table cannot be sorted.", "data");
    if (m_mode == Mode::Closed) {
        m_sort = core::Trim(sort);
        return;
    }
    SaveBeforeMove();
    Sync();
    // Keeps the row's place in the row set, because its view index changes with the order. If row
    // 7 stands at index 2 and sorts to the front, m_pos becomes 0.
    long keepRow = HasRow() ? static_cast<long>(CurrentRow()) : -1;
    std::string old = m_sort;
    m_sort = core::Trim(sort);
    try {
        ApplySort();
    } catch (...) {
        m_sort = old;
        ApplySort();
        throw;
    }
    m_pos = keepRow >= 0 ? ViewIndexOf(static_cast<std::size_t>(keepRow)) : 0;
    if (m_pos < 0) m_pos = 0;
    Notify(RecordsetEvent::Kind::Reset);
}

void Recordset::Find(const std::string& criteria, long skip, long direction, const core::Variant& start) {
    RequireClient("Find");
    // Criteria are parsed and resolved before SaveBeforeMove, so a bad text leaves the pending
    // edit and the position alone.
    Criteria c = Criteria::ParseComparison(criteria);
    if (c.IsEmpty()) throw core::Error(dataerr::ArgumentsWrong, "Find needs criteria.", "data");
    c.Resolve([&](const std::string& name) { return ResolveColumn(name); });
    SaveBeforeMove();
    Sync();
    FindClient(c, skip, direction, start);
    Notify(RecordsetEvent::Kind::Moved);
}

// Expects resolved criteria and a synced view. The starting row is tested too, so with skip 0 a
// matching row is found again and a repeated search needs skip 1. No match is not an error: m_pos
// ends at the view size going forward and at -1 going backward, which EOF and BOF report.
void Recordset::FindClient(Criteria& c, long skip, long direction, const core::Variant& start) {
    long size = static_cast<long>(m_view.size());
    long from;
    if (!start.IsEmpty()) {
        long bm = core::CLng(start);
        long idx = bm >= 1 ? ViewIndexOf(static_cast<std::size_t>(bm - 1)) : -1;
        if (idx < 0)
            throw core::Error(dataerr::ArgumentsWrong, "The start bookmark " + start.Debug() + " is not valid.", "data");
        from = idx;
    } else if (m_onDeleted) {
        // Stepping off the deleted row onto its neighbour counts as the first skipped row, so skip
        // 1 lands on that neighbour rather than the one beyond.
        from = direction == adSearchBackward ? m_pos - 1 : m_pos;
        if (skip > 0) --skip;
    } else {
        if (!HasRow()) NoCurrentRecord();
        from = m_pos;
    }
    bool backward = direction == adSearchBackward;
    from += backward ? -skip : skip;
    m_onDeleted = false;
    // One equality term: walk only the matching rows, in view order.
    const CriteriaNode& root = c.Root();
    const std::vector<std::uint32_t>* candidates = nullptr;
    if (root.NodeKind == CriteriaNode::Kind::Term && root.Term.Operator == CriteriaTerm::Op::Eq && !root.Term.Value.IsNull())
        candidates = m_rows->Lookup(static_cast<std::size_t>(root.Term.Column), root.Term.Value);
    // The index path visits every candidate while the scan stops at its first hit, so it is taken
    // only when candidates number less than an eighth of the view: with 1000 rows, up to 124.
    if (candidates && candidates->size() * 8 < static_cast<std::size_t>(size)) {
        long best = -1;
        for (std::uint32_t r : *candidates) {
            if (m_rows->IsDeleted(r) || !c.Matches(m_rows->RowCells(r))) continue;
            long idx = ViewIndexOf(r);
            if (idx < 0) continue;
            // Candidates come in row set order, not view order, so the nearest index is kept.
            // Searching forward from 3 with candidates at 7, 1 and 4, best becomes 7, ignores 1
            // and ends at 4.
            if (!backward && idx >= from && (best < 0 || idx < best)) best = idx;
            if (backward && idx <= from && idx >= 0 && (best < 0 || idx > best)) best = idx;
        }
        m_pos = best >= 0 ? best : (backward ? -1 : size);
        return;
    }
    if (!backward) {
        for (long i = std::max(from, 0L); i < size; ++i)
            if (c.Matches(m_rows->RowCells(m_view[static_cast<std::size_t>(i)]))) {
                m_pos = i;
                return;
            }
        m_pos = size;
    } else {
        for (long i = std::min(from, size - 1); i >= 0; --i)
            if (c.Matches(m_rows->RowCells(m_view[static_cast<std::size_t>(i)]))) {
                m_pos = i;
                return;
            }
        m_pos = -1;
    }
}

}  // namespace data

namespace data {

std::vector<core::Variant> Recordset::ViewBookmarks() {
    RequireClient("Listing the rows");
    Sync();
    std::vector<core::Variant> out;
    out.reserve(m_view.size());
    for (std::uint32_t r : m_view) out.emplace_back(static_cast<int>(r + 1));
    return out;
}

// Checks the bookmark against the row set rather than the view, so a row hidden by the filter can
// be read too, and the position does not move.
core::Variant Recordset::ValueAt(const core::Variant& bookmark, std::size_t col) {
    RequireClient("Reading a row by bookmark");
    Column(col);
    long bm = 0;
    if (!core::Try([&] { bm = core::CLng(bookmark); }) || bm < 1 || static_cast<std::size_t>(bm) > m_rows->RowCount() ||
        m_rows->IsDeleted(static_cast<std::size_t>(bm - 1)))
        throw core::Error(dataerr::ArgumentsWrong, "The bookmark " + bookmark.Debug() + " is not valid.", "data");
    std::size_t row = static_cast<std::size_t>(bm - 1);
    // An unsaved edit of this very row wins over the stored cell; a column without a pending value
    // falls through.
    if (m_editMode == adEditInProgress && HasRow() && CurrentRow() == row && m_pending[col]) return *m_pending[col];
    return m_rows->Cell(row, col);
}

}  // namespace data
