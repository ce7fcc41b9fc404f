/*
 * Keeps one split's view of the grid's columns: their display order, the scroll position and a few
 * settings. m_order lists column indices in display order, and m_leftPos is a position in that
 * list, not a column index; hidden columns keep their place in it. Setters store the value and
 * then have the grid lay itself out again through Grid(), which throws once the split is orphaned.
 * ColumnInserted and ColumnRemoved keep the order and the column list in step, and scripts reach
 * the split by member name at the end.
 */
#include "grid/Split.h"

#include <algorithm>

#include "core/Error.h"
#include "forms/Members.h"
#include "grid/DataGrid.h"

namespace grid {

Split::Split(DataGrid& grid, int index) : m_grid(&grid), m_index(index), m_columns(std::make_shared<ColumnList>(*this)) {}

// Everything that needs the grid goes through here, so a split still held by a script after Orphan
// gets an error instead of following a dead pointer.
DataGrid& Split::Grid() const {
    if (!m_grid) throw core::Error(core::err::InvalidProcedureCall, "The split " + std::to_string(m_index) + " no longer belongs to a grid");
    return *m_grid;
}

// The order and the column list stay, so ShownColumns and other reads that do not need the grid go
// on working.
void Split::Orphan() {
    for (const auto& c : m_columns->Items()) c->Detach();
    m_grid = nullptr;
}

void Split::SetScrollBars(int v) {
    // Tested before the store, so a refused value leaves the old setting in place.
    if (v < scrollNone || v > scrollBoth) throw core::Error(380, "Invalid property value: ScrollBars " + std::to_string(v) + " (0 to 3)");
    m_scrollBars = v;
    Grid().LayoutChanged();
}

void Split::SetSize(float v) {
    if (v < 0) throw core::Error(380, "Invalid property value: a split size cannot be negative");
    m_size = v;
    Grid().LayoutChanged();
}

void Split::SetRecordSelectors(bool v) {
    m_recordSelectors = v;
    Grid().LayoutChanged();
}

std::vector<int> Split::VisibleColumns() const {
    std::vector<int> out;
    for (int c : m_order)
        if (m_columns->Items()[static_cast<std::size_t>(c)]->Visible()) out.push_back(c);
    return out;
}

// Starts at the scroll position, unlike VisibleColumns. With order 2, 0, 1, column 0 hidden and
// m_leftPos 1, VisibleColumns gives 2, 1 while this gives 1, and LeftCol is 1.
std::vector<int> Split::ShownColumns() const {
    std::vector<int> out;
    for (std::size_t pos = static_cast<std::size_t>(std::max(0, m_leftPos)); pos < m_order.size(); ++pos) {
        int c = m_order[pos];
        if (m_columns->Items()[static_cast<std::size_t>(c)]->Visible()) out.push_back(c);
    }
    return out;
}

int Split::LeftCol() const {
    auto shown = ShownColumns();
    return shown.empty() ? -1 : shown.front();
}

// An unknown column throws in OrderOf before anything changes. A hidden column is accepted, and
// LeftCol then reports the next visible one after it.
void Split::SetLeftCol(int colIndex) {
    int pos = OrderOf(colIndex);
    m_leftPos = pos;
    Grid().LayoutChanged();
}

void Split::ScrollTo(int position) {
    // With no columns this is 0 rather than -1, because std::clamp needs a lower bound that does
    // not exceed the upper one.
    int last = std::max(0, static_cast<int>(m_order.size()) - 1);
    m_leftPos = std::clamp(position, 0, last);
    Grid().LayoutChanged();
}

int Split::OrderOf(int colIndex) const {
    auto it = std::find(m_order.begin(), m_order.end(), colIndex);
    if (it == m_order.end())
        throw core::Error(core::err::SubscriptOutOfRange, "The grid has no column " + std::to_string(colIndex));
    return static_cast<int>(it - m_order.begin());
}

// Position count is accepted and means the same as count - 1, since the list is one shorter once
// the column is taken out. In 0, 1, 2, 3, moving column 1 to position 3 or 4 gives 0, 2, 3, 1. The
// column is looked up before the erase, so an unknown one leaves the order untouched.
void Split::SetOrder(int colIndex, int position) {
    int count = static_cast<int>(m_order.size());
    if (position < 0 || position > count)
        throw core::Error(380, "Invalid property value: Order " + std::to_string(position) + " (0 to " +
                                   std::to_string(count) + ")");
    int from = OrderOf(colIndex);
    m_order.erase(m_order.begin() + from);
    int to = std::min(position, count - 1);
    m_order.insert(m_order.begin() + to, colIndex);
    Grid().LayoutChanged();
}

// Existing indices are raised before the new one goes in, or the new entry would be raised as
// well. Inserting index 1 into order 2, 0, 1 first gives 3, 0, 2 and then 3, 1, 0, 2.
void Split::ColumnInserted(int index, ColumnPtr view) {
    for (int& c : m_order)
        if (c >= index) ++c;
    int pos = std::min(index, static_cast<int>(m_order.size()));
    m_order.insert(m_order.begin() + pos, index);
    m_columns->Insert(index, std::move(view));
}

// The reverse of ColumnInserted: removing index 1 from 3, 1, 0, 2 leaves 3, 0, 2, which is
// renumbered to 2, 0, 1.
void Split::ColumnRemoved(int index) {
    m_columns->Take(index)->Detach();
    m_order.erase(std::remove(m_order.begin(), m_order.end(), index), m_order.end());
    for (int& c : m_order)
        if (c > index) --c;
    // Keeps the scroll position inside the shorter list, or at 0 when no column is left.
    m_leftPos = std::min(m_leftPos, std::max(0, static_cast<int>(m_order.size()) - 1));
}

namespace {
const forms::MemberTable& Table() {
    static const forms::MemberTable table =
        forms::MembersOf<Split>()
            .Prop("Index", &Split::Index)
            .Prop("ScrollBars", &Split::ScrollBars, &Split::SetScrollBars)
            .Prop("Size", &Split::Size, &Split::SetSize)
            .Prop("RecordSelectors", &Split::RecordSelectors, &Split::SetRecordSelectors)
            .Prop("LeftCol", &Split::LeftCol, &Split::SetLeftCol)
            .Table();
    return table;
}
}  // namespace

// Columns and UnboundColumns are handled ahead of the table because they take arguments: Columns
// alone gives the collection, with one key the column itself.
core::Variant Split::GetMember(std::string_view name, const std::vector<core::Variant>& args) {
    if (core::TextEqual(name, "Columns")) {
        if (args.empty()) return core::Variant(m_columns);
        if (args.size() != 1) forms::ThrowWrongArgumentCount("Columns");
        return core::Variant(m_columns->ItemPtr(ColumnKey(args[0])));
    }
    if (core::TextEqual(name, "UnboundColumns")) {
        // The column without a data field captioned so (letter case ignored): a settings path that
        // must not reach a bound column of the same name.
        if (args.size() != 1) forms::ThrowWrongArgumentCount("UnboundColumns");
        const std::string caption = core::CStr(args[0]);
        // The first match in column index order wins when several unbound columns share a caption.
        for (const ColumnPtr& c : m_columns->Items())
            if (c->DataField().empty() && core::TextEqual(c->Caption(), caption)) return core::Variant(c);
        throw core::Error(core::err::SubscriptOutOfRange, "The grid has no unbound column captioned '" + caption + "'");
    }
    core::Variant out;
    if (!Table().Get(*this, name, args, out)) ThrowMemberNotSupported(name);
    return out;
}

void Split::SetMember(std::string_view name, const std::vector<core::Variant>& args, const core::Variant& value) {
    if (!Table().Set(*this, name, args, value)) ThrowMemberNotSupported(name);
}

// An indexed read such as Columns(2) can arrive as a call, so both names are passed on to
// GetMember.
core::Variant Split::CallMember(std::string_view name, std::vector<core::Variant>& args) {
    if (core::TextEqual(name, "Columns") || core::TextEqual(name, "UnboundColumns")) return GetMember(name, args);
    core::Variant out;
    if (!Table().Invoke(*this, name, args, out)) ThrowMemberNotSupported(name);
    return out;
}

}  // namespace grid
