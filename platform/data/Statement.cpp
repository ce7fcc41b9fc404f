/*
 * Runs SQL on SQLite through prepared statements that are kept for reuse. The constructor takes a
 * compiled statement out of the connection's cache or compiles one, the caller binds values and
 * steps through the rows, and the destructor puts the statement back or finalizes it. A statement
 * in use is absent from the cache, so two objects with the same text work on separate handles.
 */
#include "data/Statement.h"

#include <cctype>

#include "core/Convert.h"
#include "core/Error.h"
#include "data/ConnectionCore.h"
#include "data/Types.h"

namespace data {

Statement::Statement(const ConnectionCore& core, std::string_view sql) : m_core(core) {
    core.RequireOpen();
    // Compared again in the destructor: a statement goes back to the cache only if the count is
    // unchanged.
    m_openCount = core.openCount;
    auto& cache = const_cast<ConnectionCore&>(core).statementCache;
    m_sql = std::string(sql);
    auto it = cache.find(m_sql);
    if (it != cache.end()) {
        // m_hasTail can stay false on a hit, because the destructor caches only statements without
        // a tail.
        m_stmt = it->second;
        cache.erase(it);
        return;
    }
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(core.db, sql.data(), static_cast<int>(sql.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK) core.Fail(rc, "Preparing the statement '" + std::string(sql) + "'");
    // SQLite reports success with a null statement when the text holds only blanks or comments.
    if (!m_stmt)
        throw core::Error(dataerr::ArgumentsWrong, "The command text is empty.", "data");
    const char* end = sql.data() + sql.size();
    // "SELECT 1; " leaves only a blank and has no tail; "SELECT 1; SELECT 2" stops at the second S
    // and has one.
    for (const char* p = tail; p && p < end; ++p) {
        if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';') {
            m_hasTail = true;
            break;
        }
    }
}

Statement::~Statement() {
    // Kept for the next use of the same text while the handle it belongs to is open.
    auto& core = const_cast<ConnectionCore&>(m_core);
    if (!m_hasTail && core.db && core.openCount == m_openCount && core.statementCache.size() < 200) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        core.statementCache.emplace(std::move(m_sql), m_stmt);
        return;
    }
    sqlite3_finalize(m_stmt);
}

void Statement::Bind(int index, const core::Variant& v) {
    int rc = SQLITE_OK;
    switch (v.Type()) {
    case core::VarType::Empty:
    case core::VarType::Null:
        rc = sqlite3_bind_null(m_stmt, index);
        break;
    case core::VarType::Boolean:
        rc = sqlite3_bind_int(m_stmt, index, v == core::Variant(true) ? -1 : 0);
        break;
    case core::VarType::Integer:
    case core::VarType::Long:
        rc = sqlite3_bind_int64(m_stmt, index, core::CLng(v));
        break;
    case core::VarType::Single:
    case core::VarType::Double:
        rc = sqlite3_bind_double(m_stmt, index, core::CDbl(v));
        break;
    case core::VarType::String:
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the variant may be gone
        // by the time Step runs.
        rc = sqlite3_bind_text(m_stmt, index, v.StringRef().data(), static_cast<int>(v.StringRef().size()),
                               SQLITE_TRANSIENT);
        break;
    case core::VarType::Bytes:
        rc = sqlite3_bind_blob(m_stmt, index, v.BytesRef().data(), static_cast<int>(v.BytesRef().size()),
                               SQLITE_TRANSIENT);
        break;
    default:
        throw core::Error(core::err::TypeMismatch, "A value of this kind cannot be stored in the database.", "data");
    }
    m_core.Check(rc, "Binding a value");
}

void Statement::BindAll(const std::vector<core::Variant>& values) {
    // values[0] goes to parameter 1. A value beyond the last parameter makes SQLite return a range
    // error, which goes to Check.
    for (std::size_t i = 0; i < values.size(); ++i) Bind(static_cast<int>(i + 1), values[i]);
}

bool Statement::Step() {
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    m_core.Fail(rc, "Running '" + std::string(sqlite3_sql(m_stmt)) + "'");
}

void Statement::Reset() {
    // SQLite refuses new bindings on a statement that is still being stepped, and a reset alone
    // keeps the old values, so both calls are needed.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

}  // namespace data
