#pragma once
#include <cstdio>  // first, so that its EOF macro is gone for good below
#undef EOF

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Object.h"
#include "core/Variant.h"
#include "data/ColumnInfo.h"
#include "data/Criteria.h"
#include "data/Field.h"
#include "data/Types.h"

namespace data {

class Connection;
class RowSet;
struct ConnectionCore;
struct DirectCursor;

// What a bound control hears about: Reset means "read all rows again" (Open, Close, Requery,
// Filter, Sort, re-read after a rollback); the others name one row by its bookmark.
struct RecordsetEvent {
    enum class Kind { Reset, RowAdded, RowChanged, RowDeleted, Moved };
    Kind EventKind = Kind::Reset;
    core::Variant Bookmark;
};
using RecordsetListener = std::function<void(const RecordsetEvent&)>;
// WillChangeRecord(reason, count, status, recordset); set status to adStatusCancel to refuse.
using WillChangeRecordHandler = std::function<void(long reason, long count, long& status, class Recordset& rs)>;
// RecordChangeComplete(reason, count, recordset): after the change has been made. Unlike a listener's,
// an error raised here reaches the caller of the change (whose transaction can then undo it).
using RecordChangeCompleteHandler = std::function<void(long reason, long count, class Recordset& rs)>;

// An ADO-style recordset. Client cursors keep the rows in memory (shared by clones, bookmarks are
// Long row identities); table-direct recordsets on a named index read one row at a time.
class Recordset : public core::Object {
public:
    Recordset();
    ~Recordset() override;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;
    std::string TypeName() const override { return "Recordset"; }

    // ---- settings and life cycle
    long State() const;
    const std::string& Source() const { return m_source; }
    void SetSource(std::string source) { m_source = std::move(source); }
    void SetActiveConnection(Connection& cnn);
    long CursorLocation() const { return m_cursorLocation; }
    void SetCursorLocation(long v) { m_cursorLocation = v; }
    long CursorType() const { return m_cursorType; }
    void SetCursorType(long v) { m_cursorType = v; }
    long LockType() const { return m_lockType; }
    void SetLockType(long v) { m_lockType = v; }
    long CommandType() const { return m_commandType; }
    void SetCommandType(long v) { m_commandType = v; }
    long MarshalOptions() const { return m_marshalOptions; }
    void SetMarshalOptions(long v) { m_marshalOptions = v; }  // kept, has no effect in one process
    const std::string& Index() const { return m_index; }
    void SetIndex(std::string name);
    const std::vector<core::Variant>& Parameters() const { return m_params; }
    void SetParameters(std::vector<core::Variant> values) { m_params = std::move(values); }

    void Open();  // again with the stored source and settings
    void Open(const std::string& source, Connection& cnn, long cursorType = adOpenUnspecified,
              long lockType = adLockUnspecified, long options = adCmdUnspecified);
    void Close();  // raises while an edit is pending

    // ---- fields
    data::Fields Fields();
    Field Fields(long index);
    Field Fields(std::string_view name);
    long FieldCount() const;
    int FieldIndex(std::string_view name) const;  // -1 when there is none

    // ---- position
    bool EOF();
    bool BOF();
    long RecordCount();
    long AbsolutePosition();
    void SetAbsolutePosition(long position);
    core::Variant Bookmark();
    void SetBookmark(const core::Variant& bookmark);
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long count, const core::Variant& start = core::Variant());

    // ---- view
    core::Variant Filter() const { return m_filter; }
    void SetFilter(const core::Variant& filter);
    void Find(const std::string& criteria, long skip = 0, long direction = adSearchForward,
              const core::Variant& start = core::Variant());
    const std::string& Sort() const { return m_sort; }
    void SetSort(const std::string& sort);
    void Seek(const core::Variant& keyValues, long option = adSeekFirstEQ);

    // ---- editing
    void AddNew();
    void AddNew(const core::Variant& fields, const core::Variant& values);  // stored at once
    void Update();
    void Update(const core::Variant& fields, const core::Variant& values);
    void CancelUpdate();
    void Delete(long affect = adAffectCurrent);
    void Requery();
    void Resync(long affect = adAffectAll, long values = adResyncAllValues);
    // The rows with these keys were changed in the database by statements of their own: they are
    // read again, a row no longer there leaves the recordset and a new one is added at the end.
    // For a client recordset on one table whose key is in the row; costs what the keys touch, not
    // the size of the table. Every recordset on the same rows follows, each staying on its row
    // where that still exists.
    void ResyncKeys(const std::vector<core::Variant>& keys);
    std::shared_ptr<Recordset> Clone(long lockType = adLockUnspecified);
    long EditMode() const { return m_editMode; }

    // ---- events
    void SetWillChangeRecord(WillChangeRecordHandler handler) { m_willChange = std::move(handler); }
    void SetRecordChangeComplete(RecordChangeCompleteHandler handler) { m_changeComplete = std::move(handler); }
    long AddListener(RecordsetListener listener);
    void RemoveListener(long id);

    // ---- for bound controls: the rows of the view without moving the current row
    std::vector<core::Variant> ViewBookmarks();  // in view order
    core::Variant ValueAt(const core::Variant& bookmark, std::size_t col);

    // ---- used by Field
    const ColumnInfo& Column(std::size_t col) const;
    core::Variant FieldValue(std::size_t col);
    void SetFieldValue(std::size_t col, const core::Variant& value);
    core::Variant FieldUnderlying(std::size_t col);
    core::Variant FieldOriginal(std::size_t col);

    // ---- used by the connection
    void ConnectionClosing();
    void RereadAfterRollback(std::set<RowSet*>& done);

private:
    enum class Mode { Closed, Client, Direct };
    friend struct DirectCursor;

    void RequireOpen() const;
    void RequireUpdatable() const;
    void RequireClient(const char* what) const;
    void SaveBeforeMove();
    [[noreturn]] void NoCurrentRecord() const;
    void Notify(RecordsetEvent::Kind kind, const core::Variant& bookmark = core::Variant());
    void NotifyShared(RecordsetEvent::Kind kind, std::size_t row);
    std::string ResolveSql(long& commandType, std::string& table) const;
    void LoadClient(const std::string& sql, const std::string& table);
    void Attach(std::shared_ptr<RowSet> rows);
    void Detach();

    // client view
    void Sync();
    void BuildView();
    void ApplySort();
    bool HasRow() const;
    std::size_t CurrentRow() const;
    long ViewIndexOf(std::size_t row);
    int ResolveColumn(const std::string& name) const;
    void FindClient(Criteria& c, long skip, long direction, const core::Variant& start);

    // editing
    void WriteRow(std::size_t row);
    void InsertRow();
    void DeleteRow(std::size_t row);
    void ResyncRow(std::size_t row);
    void ResyncAll();
    static void RebuildViews(RowSet& rows);
    void RaiseWillChange(long reason);
    void AssignArrays(const core::Variant& fields, const core::Variant& values);

    // table-direct (RecordsetDirect.cpp)
    void OpenDirect(const std::string& table);
    void CloseDirect();

    Mode m_mode = Mode::Closed;
    std::string m_source;
    std::shared_ptr<ConnectionCore> m_core;
    std::vector<core::Variant> m_params;
    long m_cursorLocation = adUseClient;
    long m_cursorType = adOpenStatic;
    long m_lockType = adLockOptimistic;
    long m_commandType = adCmdUnknown;
    long m_marshalOptions = 0;
    std::string m_index;
    core::Variant m_filter = core::Variant(std::string());
    std::string m_sort;
    bool m_readOnly = false;

    std::shared_ptr<RowSet> m_rows;
    std::vector<std::uint32_t> m_view;
    bool m_viewSorted = false;
    std::uint64_t m_viewGeneration = 0;
    long m_pos = -1;  // -1 before the first row, m_view.size() after the last
    bool m_onDeleted = false;
    std::size_t m_deletedRow = 0;
    std::vector<std::int32_t> m_inverse;  // row -> view index, for sorted views

    long m_editMode = adEditNone;
    std::vector<std::optional<core::Variant>> m_pending;
    long m_posBeforeAdd = -1;

    std::unique_ptr<DirectCursor> m_direct;

    WillChangeRecordHandler m_willChange;
    RecordChangeCompleteHandler m_changeComplete;
    std::vector<std::pair<long, RecordsetListener>> m_listeners;
    long m_nextListener = 1;
};

}  // namespace data
