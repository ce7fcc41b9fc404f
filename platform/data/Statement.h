#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Variant.h"

namespace data {

struct ConnectionCore;

// A prepared statement; values are always bound, never spliced into the text.
class Statement {
public:
    Statement(const ConnectionCore& core, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // 1-based, as the engine counts; Booleans are stored as -1/0.
    void Bind(int index, const core::Variant& value);
    void BindAll(const std::vector<core::Variant>& values);
    bool Step();  // true while a row is there
    void Reset();
    int ColumnCount() const { return sqlite3_column_count(m_stmt); }
    int ParameterCount() const { return sqlite3_bind_parameter_count(m_stmt); }
    sqlite3_stmt* Handle() const { return m_stmt; }
    // True when text follows the first statement (only one statement is run per call).
    bool HasTail() const { return m_hasTail; }

private:
    const ConnectionCore& m_core;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_hasTail = false;
    std::uint64_t m_openCount = 0;
    std::string m_sql;
};

}  // namespace data
