// Rows and cell values: what a cell holds, how it is shown, and the current row's values.
#include <algorithm>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "data/Recordset.h"
#include "grid/DataGrid.h"

namespace grid {

// A closed grid has no rows, whatever its lists still hold, so the row checks built on this count
// fail as well.
long DataGrid::RowCount() const {
    if (m_closed) return 0;
    return static_cast<long>(m_mode == Mode::Application ? m_appRows.Size() : m_bound.Bookmarks().size());
}

// The single place where a row number becomes a bookmark, and callers rely on its error for rows
// out of range.
core::Variant DataGrid::RowBookmark(long row) const {
    if (row < 0 || row >= RowCount())
        throw core::Error(core::err::InvalidProcedureCall, "Invalid procedure call: the grid has no row " + std::to_string(row));
    const auto& rows = m_mode == Mode::Application ? m_appRows.Items() : m_bound.Bookmarks();
    return rows[static_cast<std::size_t>(row)];
}

// The reverse of RowBookmark, but an unknown, Null or Empty bookmark gives -1 instead of an error.
long DataGrid::RowOf(const core::Variant& bookmark) const {
    if (m_closed || bookmark.IsNull() || bookmark.IsEmpty()) return -1;
    return m_mode == Mode::Application ? m_appRows.Find(bookmark) : m_bound.RowOf(bookmark);
}

// The result -1 stands for a column without a field behind it: in Application mode, with no open
// recordset, or with no DataField. Callers must test for it before using it as an index.
int DataGrid::FieldIndexOf(int colIndex) const {
    if (m_mode == Mode::Application || !m_bound.IsOpen()) return -1;
    const std::string& field = ColumnAt(colIndex).DataField();
    if (field.empty()) return -1;
    return m_bound.Recordset()->FieldIndex(field);
}

// Asks the program once for each pair of bookmark and column, and later reads come from m_fetched.
// The bookmark's Debug text serves as its part of the key.
core::Variant DataGrid::Fetch(const core::Variant& bookmark, int colIndex) {
    auto key = std::make_pair(bookmark.Debug(), colIndex);
    auto it = m_fetched.find(key);
    if (it != m_fetched.end()) return it->second;
    core::Variant value;
    m_fetched[key] = value;  // a handler reading the same cell again gets Empty, not a loop
    Fire(UnboundColumnFetch, bookmark, colIndex, value);
    // The entry is looked up by its key again, since the handler may have caused other cells to be
    // fetched and the map to change.
    m_fetched[key] = value;
    return value;
}

core::Variant DataGrid::CellValue(const core::Variant& bookmark, int colIndex) {
    CheckColumn(colIndex);
    if (RowOf(bookmark) < 0)
        throw core::Error(core::err::InvalidProcedureCall, "Invalid procedure call: " + bookmark.Debug() + " is no row of the grid");
    bool current = m_row >= 0 && bookmark == Bookmark();
    if (m_mode == Mode::Application || ColumnAt(colIndex).DataField().empty()) {
        if (current) {
            // For columns without a field, a value written to the current row waits in m_rowBuffer
            // and must win over the fetched one. Other rows have no such buffer.
            auto it = m_rowBuffer.find(colIndex);
            if (it != m_rowBuffer.end()) return it->second;
        }
        return Fetch(bookmark, colIndex);
    }
    return m_bound.Value(bookmark, FieldIndexOf(colIndex));
}

// An open entry is shown as typed, before any conversion; the other cells show their formatted
// value.
std::string DataGrid::CellText(const core::Variant& bookmark, int colIndex) {
    if (m_edit && m_edit->Col == colIndex && m_row >= 0 && bookmark == Bookmark()) return m_edit->Text;
    return Format(colIndex, CellValue(bookmark, colIndex));
}

std::string DataGrid::Format(int colIndex, const core::Variant& value) const {
    const Column& c = ColumnAt(colIndex);
    // Translation comes before the test for Null, so a list may give Null a text of its own. A
    // value that is neither listed nor covered by a default item falls through to its plain text.
    if (c.Items().Translate()) {
        int i = c.Items().FindValue(value);
        // A value the list does not hold shows as the default item, when there is one.
        if (i < 0 && c.Items().DefaultItem() >= 0 && c.Items().DefaultItem() < c.Items().Count()) i = c.Items().DefaultItem();
        if (i >= 0) {
            const core::Variant& d = c.Items().Item(i).DisplayValue;
            return d.IsNull() || d.IsEmpty() ? std::string() : core::CStr(d);
        }
    }
    if (value.IsNull() || value.IsEmpty() || value.IsObject() || value.IsArray() ||
        value.Type() == core::VarType::Bytes)
        return {};
    if (!c.NumberFormat().empty() && value.IsNumber() && value.Type() != core::VarType::Boolean)
        return core::CStr(core::CDbl(value));
    // A cell shows its text as a window shows text: up to the first NUL. Other programs store an
    // empty text as a single NUL, which then shows (and starts an entry) empty.
    std::string text = core::CStr(value);
    const std::size_t nul = text.find('\0');
    // A text of "ab", a NUL and "cd" is cut to "ab".
    if (nul != std::string::npos) text.resize(nul);
    return text;
}

// The expressions are tried on the text as shown, so a translated column is matched by its display
// text. When several match, the last one wins, and its style replaces the column's style as a
// whole.
Style DataGrid::CellStyle(int splitIndex, const core::Variant& bookmark, int colIndex) {
    Column& c = Splits(splitIndex).Columns().Item(colIndex);
    Style s(c.ColumnStyle());
    std::string text = CellText(bookmark, colIndex);
    for (const auto& rs : c.RegexStyles())
        if (std::regex_search(text, rs.Expression)) s = rs.CellStyle;
    return s;
}

// Takes the value from the latest stage it has reached: a commit in progress, then the open entry,
// then the row. A handler that runs during a commit thus sees the value about to be written.
core::Variant DataGrid::ColumnValue(int colIndex) {
    CheckColumn(colIndex);
    if (m_committing && m_committing->Col == colIndex) return m_committing->Value;
    if (m_edit && m_edit->Col == colIndex) {
        bool refused = false;
        // The refusal is ignored when reading; the caller then gets the raw text.
        return EntryValue(colIndex, m_edit->Text, refused);
    }
    if (m_row < 0) return core::Variant::Null();
    return CellValue(Bookmark(), colIndex);
}

// Writes to the same stage that ColumnValue reads from. During a commit it replaces the pending
// value, so a handler can correct what was entered; with an entry open it changes only the entry's
// text.
void DataGrid::SetColumnValue(int colIndex, const core::Variant& value) {
    CheckColumn(colIndex);
    if (m_committing && m_committing->Col == colIndex) {
        m_committing->Value = value;
        return;
    }
    if (m_edit && m_edit->Col == colIndex) {
        std::string text = Format(colIndex, value);
        m_edit->Text = text;
        m_edit->SelStart = core::Len(text);
        m_edit->SelLength = 0;
        m_edit->Modified = true;
        Changed("Edit");
        return;
    }
    // Reading without a current row gives Null, but a write would be lost, so it is an error.
    if (m_row < 0)
        throw core::Error(data::dataerr::BofOrEof, "The grid has no current row to write column " + std::to_string(colIndex) + " into");
    WriteValue(colIndex, value);
    NotifyDeferred("Data");
}

std::string DataGrid::ColumnText(int colIndex) {
    CheckColumn(colIndex);
    if (m_edit && m_edit->Col == colIndex) return m_edit->Text;
    if (m_row < 0) return {};
    return CellText(Bookmark(), colIndex);
}

bool DataGrid::ColumnDataChanged(int colIndex) {
    CheckColumn(colIndex);
    if (m_edit && m_edit->Col == colIndex && m_edit->Modified) return true;
    if (m_row < 0) return false;
    // For a column without a field, an entry in the buffer is enough; its value is not compared.
    if (m_rowBuffer.count(colIndex)) return true;
    int f = FieldIndexOf(colIndex);
    if (f < 0) return false;
    auto rs = m_bound.Recordset();
    if (rs->EditMode() == data::adEditNone) return false;
    data::Field field = rs->Fields(f);
    // Setting a field from 5 to 7 and back to 5 therefore counts as unchanged.
    return field.Value() != field.OriginalValue();
}

// Turns typed text into the value to store, the opposite way to Format. With refused set, the
// returned text is not an accepted value.
core::Variant DataGrid::EntryValue(int colIndex, const std::string& text, bool& refused) const {
    refused = false;
    const Column& c = ColumnAt(colIndex);
    const ValueItems& items = c.Items();
    if (items.Translate()) {
        int i = items.FindDisplay(text);
        // A known display text is accepted at once and skips the validation below, which compares
        // with the values and not with what is shown.
        if (i >= 0) return items.Item(i).Value;
    }
    if (items.Validate() && items.Count() > 0 && items.FindValue(core::Variant(text)) < 0) {
        refused = true;
        return core::Variant(text);
    }
    int f = FieldIndexOf(colIndex);
    // Applies only to columns with a field; an unbound column keeps the empty text.
    if (text.empty() && f >= 0) {
        long type = m_bound.Recordset()->Fields(f).Type();
        // An emptied number or switch cell holds nothing rather than an empty text.
        if (type != data::adVarWChar && type != data::adLongVarWChar) return core::Variant::Null();
    }
    return core::Variant(text);
}

std::string DataGrid::Text() const {
    if (m_edit) return m_edit->Text;
    if (m_row < 0 || m_col < 0 || m_col >= CurrentSplitRef().Columns().Count()) return {};
    // CellText is not const because it may raise UnboundColumnFetch and fill the cache.
    return const_cast<DataGrid*>(this)->CellText(Bookmark(), m_col);
}

long DataGrid::SelStart() const { return m_edit ? m_edit->SelStart : 0; }

// With no entry open the whole cell counts as selected, which fits InputChar, where the first
// typed character replaces everything.
long DataGrid::SelLength() const { return m_edit ? m_edit->SelLength : core::Len(Text()); }

// Setting the start drops the selected length, so code must set SelStart before SelLength. A
// negative value is an error even with no entry open; one past the end is moved to the end.
void DataGrid::SetSelStart(long v) {
    if (v < 0) throw core::Error(380, "Invalid property value: SelStart");
    if (!m_edit) return;
    m_edit->SelStart = std::min(v, core::Len(m_edit->Text));
    m_edit->SelLength = 0;
    m_edit->CaretAtStart = false;
    m_edit->Undo.Typing = false;
    Changed("Edit");
}

void DataGrid::SetSelLength(long v) {
    if (v < 0) throw core::Error(380, "Invalid property value: SelLength");
    if (!m_edit) return;
    // Limited to what follows SelStart: in a text of 10 characters with the start at 7, a length
    // of 8 becomes 3.
    m_edit->SelLength = std::min(v, core::Len(m_edit->Text) - m_edit->SelStart);
    m_edit->CaretAtStart = false;
    Changed("Edit");
}

}  // namespace grid
