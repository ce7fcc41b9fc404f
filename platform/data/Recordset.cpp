/*
 * Opens a query or table as a set of rows with a current position, and reads and edits fields
 * through it. Open turns the source into SQL and then either loads the whole result into a RowSet,
 * which clones share, or hands a table to a DirectCursor that holds one row; m_mode records which,
 * and the field methods branch on it. Field writes collect in m_pending, and reads look there
 * before the stored row. Each client recordset is listed as an observer of its RowSet, which is
 * how NotifyShared reaches the others on the same rows. Open also registers the recordset with the
 * connection core, and Close and the destructor undo that.
 */
#include "data/Recordset.h"

#include <algorithm>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "data/Connection.h"
#include "data/ConnectionCore.h"
#include "data/DirectCursor.h"
#include "data/RowSet.h"
#include "data/Statement.h"

namespace data {
namespace {

// "`TalaGroups`", "[TalaGroups]" or a bare name: the table a table command names, "" for SQL text.
std::string TableNameOf(const std::string& source) {
    // Whatever stands between backticks or brackets is taken as the name unchecked, so [Order
    // Items] gives Order Items. The same words without brackets contain a space and give "".
    std::string s = core::Trim(source);
    if (s.size() >= 2 && ((s.front() == '`' && s.back() == '`') || (s.front() == '[' && s.back() == ']')))
        return s.substr(1, s.size() - 2);
    if (s.empty()) return {};
    // Bytes from 0x80 up are accepted so that UTF-8 names with accented letters count as bare
    // names. The cast matters because isalnum is undefined for a negative char.
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80))
            return {};
    return s;
}

}  // namespace

Recordset::Recordset() = default;

Recordset::~Recordset() {
    // The RowSet and the core hold plain pointers to this object, so both must forget it before it
    // goes.
    Detach();
    if (m_core) m_core->Unregister(this);
}

long Recordset::State() const { return m_mode == Mode::Closed ? adStateClosed : adStateOpen; }

// Allowed only while closed: the loaded rows and the registration belong to the core that was in
// use at Open.
void Recordset::SetActiveConnection(Connection& cnn) {
    if (m_mode != Mode::Closed)
        throw core::Error(dataerr::ObjectOpen, "Operation is not allowed when the recordset is open.", "data");
    m_core = cnn.Core();
}

void Recordset::SetIndex(std::string name) {
    if (m_mode == Mode::Client)
        throw core::Error(dataerr::NotSupported, "A client recordset has no index; open the table directly.", "data");
    m_index = std::move(name);
    // On an open direct recordset the new index takes effect at once; on a closed one the name is
    // only stored.
    if (m_mode == Mode::Direct) m_direct->ChooseIndex(*this, m_index);
}

void Recordset::RequireOpen() const {
    if (m_mode == Mode::Closed)
        throw core::Error(dataerr::ObjectClosed, "Operation is not allowed when the recordset is closed.", "data");
}

void Recordset::RequireUpdatable() const {
    RequireOpen();
    if (m_readOnly)
        throw core::Error(dataerr::NotSupported, "The recordset '" + m_source + "' is read-only.", "data");
}

void Recordset::RequireClient(const char* what) const {
    RequireOpen();
    if (m_mode == Mode::Direct)
        throw core::Error(dataerr::NotSupported,
                          std::string(what) + " is not supported on a recordset opened directly on a table.", "data");
}

// Never returns. Callers go straight on to read the row after their check, relying on the throw.
void Recordset::NoCurrentRecord() const {
    throw core::Error(dataerr::BofOrEof,
                      "Either BOF or EOF is True, or the current record has been deleted. Requested operation "
                      "requires a current record.",
                      "data");
}

// For adCmdText the source is used as it stands, even a single word. The two table types insist on
// a table name. With any other type the source decides: TalaGroups becomes a SELECT on that table,
// while text with spaces and no enclosing quotes is run as SQL. On return, table is empty exactly
// when the source is run as SQL.
std::string Recordset::ResolveSql(long& commandType, std::string& table) const {
    table = TableNameOf(m_source);
    if (commandType == adCmdText) table.clear();
    if ((commandType == adCmdTable || commandType == adCmdTableDirect) && table.empty())
        throw core::Error(dataerr::ArgumentsWrong, "'" + m_source + "' is not a table name.", "data");
    // The ORDER BY fixes the row order, which SQLite does not promise without one.
    if (!table.empty()) return "SELECT * FROM " + QuoteIdentifier(table) + " ORDER BY rowid";
    return m_source;
}

void Recordset::Open() {
    if (m_mode != Mode::Closed)
        throw core::Error(dataerr::ObjectOpen, "Operation is not allowed when the recordset is open.", "data");
    if (!m_core)
        throw core::Error(dataerr::ObjectClosed, "The recordset '" + m_source + "' has no connection.", "data");
    m_core->RequireOpen();
    if (core::Trim(m_source).empty())
        throw core::Error(dataerr::ArgumentsWrong, "The recordset has no source.", "data");
    // Settled once per open, from the lock type and the core; RequireUpdatable looks only at this
    // flag afterwards.
    m_readOnly = m_lockType == adLockReadOnly || m_core->readOnly;
    long type = m_commandType;
    std::string table;
    std::string sql = ResolveSql(type, table);
    // A server cursor goes direct only when the source names a table. A SELECT statement is loaded
    // into memory even with adUseServer, because a DirectCursor can only walk a table.
    bool direct = type == adCmdTableDirect || (m_cursorLocation == adUseServer && !table.empty());
    if (direct) {
        OpenDirect(table);
    } else {
        // Parse a filter kept from before, so that a bad one fails the open and not later.
        LoadClient(sql, table);
        m_mode = Mode::Client;
        try {
            BuildView();
        } catch (...) {
            // The rows are already attached when BuildView fails, so they are let go and the mode
            // is set back; the recordset can then be opened again after the cause is put right.
            Detach();
            m_mode = Mode::Closed;
            throw;
        }
        m_pos = 0;
    }
    // Registered only once everything has succeeded, so an open that throws in the client path
    // leaves no entry in the core. Listeners hear of it last and find the recordset ready to read.
    m_core->Register(this);
    Notify(RecordsetEvent::Kind::Reset);
}

void Recordset::Open(const std::string& source, Connection& cnn, long cursorType, long lockType, long options) {
    if (m_mode != Mode::Closed)
        throw core::Error(dataerr::ObjectOpen, "Operation is not allowed when the recordset is open.", "data");
    // The state check above comes first so that a refused call leaves the source and connection of
    // the open recordset alone.
    m_source = source;
    m_core = cnn.Core();
    // An unspecified argument keeps the property set earlier. The mask on options drops flags that
    // are not command types, since m_commandType is later compared for equality.
    if (cursorType != adOpenUnspecified) m_cursorType = cursorType;
    if (lockType != adLockUnspecified) m_lockType = lockType;
    if (options != adCmdUnspecified) m_commandType = options & (adCmdText | adCmdTable | adCmdUnknown | adCmdTableDirect);
    Open();
}

// Runs the SQL with m_params and builds a new RowSet. Attach is the last step, so a failure while
// preparing, binding or reading leaves the rows attached before in place. The caller must build
// the view and set the position afterwards.
void Recordset::LoadClient(const std::string& sql, const std::string& table) {
    Statement st(*m_core, sql);
    if (st.HasTail())
        throw core::Error(dataerr::ArgumentsWrong, "Only one statement can be run at a time: '" + sql + "'.", "data");
    if (st.ParameterCount() != static_cast<int>(m_params.size()))
        throw core::Error(dataerr::ArgumentsWrong,
                          "The command '" + m_source + "' expects " + std::to_string(st.ParameterCount()) +
                              " parameter(s) but " + std::to_string(m_params.size()) + " were given.",
                          "data");
    st.BindAll(m_params);
    auto rows = std::make_shared<RowSet>();
    // The SQL and parameters stay with the rows so that Requery can repeat this very query even if
    // m_source or m_params has been changed since.
    rows->Core = m_core;
    rows->Sql = sql;
    rows->Params = m_params;
    sqlite3_stmt* h = st.Handle();
    int n = st.ColumnCount();
    for (int i = 0; i < n; ++i) {
        ColumnInfo c;
        c.Name = sqlite3_column_name(h, i);
        // SQLite returns null for these when the column is an expression. The empty table name
        // that results gives TableIndex -1 and makes SetFieldValue refuse the field.
        const char* t = sqlite3_column_table_name(h, i);
        const char* o = sqlite3_column_origin_name(h, i);
        const char* d = sqlite3_column_decltype(h, i);
        c.Table = t ? t : "";
        c.BaseColumn = o ? o : "";
        c.DeclType = d ? d : "";
        DescribeDeclType(c.DeclType, c.Type, c.DefinedSize);
        // A name already taken gets its table in front: with ID from Orders and then ID from
        // Customers, the fields are ID and Customers.ID. The first keeps its short name, and
        // FieldIndex still finds it as Orders.ID.
        for (const auto& earlier : rows->Columns)
            if (NameEqual(earlier.Name, c.Name) && !c.Table.empty()) {
                c.Name = c.Table + "." + c.BaseColumn;
                break;
            }
        rows->Columns.push_back(std::move(c));
    }
    (void)table;
    // Makes one entry per base table and notes which result column holds its key. When the key was
    // not selected, KeyIndex is not set here, and SetFieldValue treats a negative one as not
    // updatable.
    for (std::size_t i = 0; i < rows->Columns.size(); ++i) {
        const auto& c = rows->Columns[i];
        if (c.Table.empty() || rows->TableIndex(c.Table) >= 0) continue;
        RowSet::BaseTable bt;
        bt.Name = c.Table;
        bt.KeyColumn = m_core->KeyColumn(c.Table);
        for (std::size_t j = 0; j < rows->Columns.size(); ++j)
            if (NameEqual(rows->Columns[j].Table, bt.Name) && !bt.KeyColumn.empty() &&
                NameEqual(rows->Columns[j].BaseColumn, bt.KeyColumn)) {
                bt.KeyIndex = static_cast<int>(j);
                break;
            }
        rows->Tables.push_back(std::move(bt));
    }
    // A separate pass, because the table list is complete only after the loop above.
    for (auto& c : rows->Columns) c.TableIndex = c.Table.empty() ? -1 : rows->TableIndex(c.Table);
    std::vector<long> types;
    for (const auto& c : rows->Columns) types.push_back(c.Type);
    std::vector<core::Variant> values(static_cast<std::size_t>(n));
    while (st.Step()) {
        for (int i = 0; i < n; ++i) values[static_cast<std::size_t>(i)] = ReadColumnValue(h, i, types[static_cast<std::size_t>(i)]);
        rows->AppendRowFrom(values);
    }
    Attach(std::move(rows));
}

// Takes the pointer by value, so the rows stay alive through Detach even if they are the ones
// already attached. The view is left empty until BuildView runs.
void Recordset::Attach(std::shared_ptr<RowSet> rows) {
    Detach();
    m_rows = std::move(rows);
    m_rows->Observers.push_back(this);
    m_viewGeneration = m_rows->Generation;
}

// Leaves m_mode and m_pos alone, so callers that close must reset them. The rows themselves live
// on while a clone still holds them.
void Recordset::Detach() {
    if (!m_rows) return;
    auto& obs = m_rows->Observers;
    obs.erase(std::remove(obs.begin(), obs.end(), this), obs.end());
    m_rows.reset();
    m_view.clear();
    m_inverse.clear();
}

void Recordset::Close() {
    RequireOpen();
    if (m_editMode != adEditNone)
        throw core::Error(dataerr::NotAllowed,
                          "The recordset '" + m_source + "' cannot be closed while an edit is pending; call Update or "
                          "CancelUpdate first.",
                          "data");
    if (m_mode == Mode::Direct) CloseDirect();
    Detach();
    m_mode = Mode::Closed;
    // Source, connection, parameters and listeners are kept, so Open can be called again.
    m_pos = -1;
    m_onDeleted = false;
    if (m_core) m_core->Unregister(this);
    Notify(RecordsetEvent::Kind::Reset);
}

// Unlike Close, this throws away a pending edit instead of refusing, and does not unregister from
// the core.
void Recordset::ConnectionClosing() {
    m_editMode = adEditNone;
    m_pending.clear();
    if (m_mode == Mode::Direct) CloseDirect();
    Detach();
    m_mode = Mode::Closed;
    m_pos = -1;
    m_onDeleted = false;
    Notify(RecordsetEvent::Kind::Reset);
}

// ---- fields

const ColumnInfo& Recordset::Column(std::size_t col) const {
    RequireOpen();
    const auto& cols = m_mode == Mode::Direct ? m_direct->Columns : m_rows->Columns;
    if (col >= cols.size())
        throw core::Error(dataerr::ItemNotFound,
                          "Item cannot be found in the collection corresponding to the requested name or ordinal: " +
                              std::to_string(col) + ".",
                          "data");
    return cols[col];
}

long Recordset::FieldCount() const {
    RequireOpen();
    return static_cast<long>(m_mode == Mode::Direct ? m_direct->Columns.size() : m_rows->Columns.size());
}

// An exact match wins over one that differs in case, and a field's own name wins over the
// Table.Column form tried last. Returns -1 both for an unknown name and on a closed recordset, so
// callers that want an error raise it themselves.
int Recordset::FieldIndex(std::string_view name) const {
    if (m_mode == Mode::Closed) return -1;
    const auto& cols = m_mode == Mode::Direct ? m_direct->Columns : m_rows->Columns;
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (cols[i].Name == name) return static_cast<int>(i);
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (NameEqual(cols[i].Name, name)) return static_cast<int>(i);
    if (name.find('.') != std::string_view::npos)
        for (std::size_t i = 0; i < cols.size(); ++i)
            if (!cols[i].Table.empty() && core::TextEqual(cols[i].Table + "." + cols[i].BaseColumn, name))
                return static_cast<int>(i);
    return -1;
}

data::Fields Recordset::Fields() {
    RequireOpen();
    return data::Fields(*this);
}

Field Recordset::Fields(long index) {
    RequireOpen();
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= FieldCount())
        throw core::Error(dataerr::ItemNotFound,
                          "Item cannot be found in the collection corresponding to the requested name or ordinal: " +
                              std::to_string(index) + ".",
                          "data");
    return Field(*this, static_cast<std::size_t>(index));
}

Field Recordset::Fields(std::string_view name) {
    RequireOpen();
    int i = FieldIndex(name);
    if (i < 0)
        throw core::Error(dataerr::ItemNotFound,
                          "Item cannot be found in the collection corresponding to the requested name or ordinal: '" +
                              std::string(name) + "'.",
                          "data");
    return Field(*this, static_cast<std::size_t>(i));
}

core::Variant Recordset::FieldValue(std::size_t col) {
    // Called for its checks: it raises when the recordset is closed or col is out of range, before
    // m_pending is indexed.
    const ColumnInfo& c = Column(col);
    (void)c;
    // In a new row, a field not yet set reads as Null. In an edit of an existing row, it falls
    // through to the stored value.
    if (m_editMode == adEditAdd) return m_pending[col] ? *m_pending[col] : core::Variant::Null();
    if (m_editMode == adEditInProgress && m_pending[col]) return *m_pending[col];
    return FieldUnderlying(col);
}

core::Variant Recordset::FieldUnderlying(std::size_t col) {
    Column(col);
    if (m_mode == Mode::Direct) return m_direct->Value(*this, col);
    if (m_editMode == adEditAdd) return core::Variant::Null();
    Sync();
    if (!HasRow()) NoCurrentRecord();
    return m_rows->Cell(CurrentRow(), col);
}

// The pending value is not consulted, so during an edit this still gives the stored cell.
core::Variant Recordset::FieldOriginal(std::size_t col) { return FieldUnderlying(col); }

void Recordset::SetFieldValue(std::size_t col, const core::Variant& value) {
    RequireUpdatable();
    const ColumnInfo& c = Column(col);
    if (c.Table.empty())
        throw core::Error(dataerr::NotSupported, "The field '" + c.Name + "' is not updatable.", "data");
    // Changing an existing client row needs its table's key in the result to identify the stored
    // row. A new row has none to look up, and a direct cursor keeps its own key, so both skip this
    // test.
    if (m_mode == Mode::Client && m_editMode != adEditAdd) {
        int t = c.TableIndex;
        if (t < 0 || m_rows->Tables[static_cast<std::size_t>(t)].KeyIndex < 0)
            throw core::Error(dataerr::NotSupported,
                              "The field '" + c.Name + "' is not updatable: the key of its table is not in the row.",
                              "data");
    }
    // Converted before the edit begins, so if the conversion throws, m_editMode and m_pending are
    // unchanged.
    core::Variant v = CoerceValue(value, c);
    if (m_editMode == adEditNone) {
        if (m_mode == Mode::Direct) {
            if (!m_direct->HasRow()) NoCurrentRecord();
        } else {
            Sync();
            if (!HasRow()) NoCurrentRecord();
        }
        m_editMode = adEditInProgress;
        // An empty slot means the field was not touched, which differs from a slot holding Null, a
        // value set on purpose.
        m_pending.assign(static_cast<std::size_t>(FieldCount()), std::nullopt);
    }
    m_pending[col] = std::move(v);
}

// ---- events

long Recordset::AddListener(RecordsetListener listener) {
    long id = m_nextListener++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void Recordset::RemoveListener(long id) {
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(), [&](const auto& p) { return p.first == id; }),
                      m_listeners.end());
}

void Recordset::Notify(RecordsetEvent::Kind kind, const core::Variant& bookmark) {
    if (m_listeners.empty()) return;
    RecordsetEvent e{kind, bookmark};
    // The walk uses a copy because a listener may add or remove listeners. One removed during the
    // walk is still called this time.
    auto copy = m_listeners;
    // What a bound control does with the news is its own affair: the change itself has happened.
    for (auto& listener : copy) core::Try([&] { listener.second(e); });
}

void Recordset::NotifyShared(RecordsetEvent::Kind kind, std::size_t row) {
    if (!m_rows) return;
    // A listener may close or drop another recordset on these rows: hold the rows, and skip every
    // recordset that has left them since the walk began.
    std::shared_ptr<RowSet> rows = m_rows;
    auto observers = rows->Observers;
    // The bookmark counts from 1, so row 0 is announced as 1. IsObserver asks the live list, not
    // the copy, before a pointer is used.
    for (Recordset* rs : observers)
        if (rows->IsObserver(rs)) rs->Notify(kind, core::Variant(static_cast<int>(row + 1)));
}

// Must be called before the change is made, since the throw on adStatusCancel is what stops it.
// Any other status lets the change go on.
void Recordset::RaiseWillChange(long reason) {
    if (!m_willChange) return;
    long status = adStatusOK;
    m_willChange(reason, 1, status, *this);
    if (status == adStatusCancel)
        throw core::Error(dataerr::Cancelled, "The operation was cancelled by the application.", "data");
}

// ---- clone, requery

std::shared_ptr<Recordset> Recordset::Clone(long lockType) {
    RequireClient("Clone");
    auto c = std::make_shared<Recordset>();
    c->m_source = m_source;
    c->m_core = m_core;
    c->m_params = m_params;
    c->m_cursorLocation = m_cursorLocation;
    c->m_cursorType = m_cursorType;
    c->m_lockType = lockType == adLockUnspecified ? m_lockType : lockType;
    c->m_commandType = m_commandType;
    // A clone of a read-only recordset stays read-only even when a writable lock type is asked
    // for.
    c->m_readOnly = m_readOnly || c->m_lockType == adLockReadOnly;
    c->m_mode = Mode::Client;
    // Shares the rows instead of copying them, and makes the clone an observer of them. Its
    // position is its own, and the pending edit, listeners and any filter of this recordset are
    // not carried over.
    c->Attach(m_rows);
    c->BuildView();
    c->m_pos = 0;
    if (m_core) m_core->Register(c.get());
    return c;
}

void Recordset::Requery() {
    RequireOpen();
    if (m_editMode != adEditNone)
        throw core::Error(dataerr::NotAllowed,
                          "The recordset '" + m_source + "' cannot be re-read while an edit is pending.", "data");
    if (m_mode == Mode::Direct) {
        m_direct->MoveFirst(*this);
        Notify(RecordsetEvent::Kind::Reset);
        return;
    }
    m_core->RequireOpen();
    // Copied out first, because LoadClient replaces m_rows.
    std::string sql = m_rows->Sql;
    std::vector<core::Variant> keep = m_params;
    // LoadClient binds m_params, so the parameters of the original run stand in for the call and
    // those set since are then put back. The result is a new RowSet for this recordset alone;
    // clones stay on the old one.
    m_params = m_rows->Params;
    LoadClient(sql, {});
    m_params = std::move(keep);
    BuildView();
    m_pos = 0;
    Notify(RecordsetEvent::Kind::Reset);
}

}  // namespace data
