/*
 * Serves project settings from memory under numeric handles. Open reads the whole settings table
 * into a Project record, closes the database again and files the record in m_open. ReadValue and
 * Close reach it through Get, which rejects unknown handles. Since no connection stays open,
 * changes made to the database later are seen only after another Open.
 */
#include "studio/services/ProjectSettingsReader.h"

#include <sqlite3.h>

#include "core/Error.h"
#include "core/Text.h"

namespace studio {

namespace {

constexpr long PathFileAccessError = 75;

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw core::Error(PathFileAccessError, "Cannot read the project settings of \"" + path + "\": " + why,
                      "ProjectFileReader");
}

// Keeps the type SQLite stored for the value, so numbers do not turn into text. A NULL becomes a
// Null variant, which ReadValue returns as a found setting instead of using the default.
core::Variant ColumnValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return core::Variant::Null();
    case SQLITE_INTEGER: return core::Variant(static_cast<long long>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return core::Variant(sqlite3_column_double(st, i));
    default: return core::Variant(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
    }
}

// A NULL column gives a null pointer, which a std::string must not be built from, so it becomes
// "".
std::string Text(sqlite3_stmt* st, int i) {
    const unsigned char* t = sqlite3_column_text(st, i);
    return t ? reinterpret_cast<const char*>(t) : "";
}

}  // namespace

long ProjectSettingsReader::Open(const std::string& projectPath) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(projectPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        // The message is copied first because it belongs to the connection that the next line
        // closes.
        std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        Fail(projectPath, why);
    }
    sqlite3_busy_timeout(db, 2000);
    Project project{projectPath, {}};
    // A project that never had a setting stored has no settings table yet; the file must still be a database.
    std::string why;
    bool hasTable = false;
    sqlite3_stmt* st = nullptr;
    // This query also proves that the file is a database: SQLite opens files lazily, so a file of
    // another format is noticed only when something is read from it.
    rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'TcfgSettings'", -1, &st,
                            nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        hasTable = rc == SQLITE_ROW;
        // Finishing without a row just means that the table is absent. From here on a non-empty
        // why marks failure, and it is raised only after the connection is closed.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) why = sqlite3_errmsg(db);
        sqlite3_finalize(st);
    } else {
        why = sqlite3_errmsg(db);
    }
    if (why.empty() && hasTable) {
        // Rowid order matters because ReadValue takes the first match: of two rows with the same
        // section and name, the one with the lower rowid counts.
        rc = sqlite3_prepare_v2(db, "SELECT Section, Name, Value FROM TcfgSettings ORDER BY rowid", -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                project.Settings.push_back({Text(st, 0), Text(st, 1), ColumnValue(st, 2)});
            if (rc != SQLITE_DONE) why = sqlite3_errmsg(db);
            sqlite3_finalize(st);
        } else {
            why = sqlite3_errmsg(db);
        }
    }
    sqlite3_close(db);
    if (!why.empty()) Fail(projectPath, why);
    // Handles only count up, so closing a project does not free its number for the next one.
    long handle = m_next++;
    m_open.emplace(handle, std::move(project));
    return handle;
}

core::Variant ProjectSettingsReader::ReadValue(long handle, const std::string& section, const std::string& name,
                                               const core::Variant& defaultValue) {
    const Project& project = Get(handle, "ReadValue");
    for (const auto& s : project.Settings)
        if (core::TextEqual(s.Section, section) && core::TextEqual(s.Name, name)) return s.Value;
    // Only an Empty default makes a missing setting an error; a Null or "" default is returned
    // like any other value.
    if (defaultValue.IsEmpty())
        throw core::Error(core::err::InvalidProcedureCall,
                          "The project \"" + project.Path + "\" has no setting " + section + "/" + name +
                              " (the project configuration sets the project language)",
                          "ProjectFileReader.ReadValue");
    return defaultValue;
}

void ProjectSettingsReader::Close(long handle) {
    // Called for its check alone: erase would silently ignore an unknown handle, so closing twice
    // raises an error here.
    Get(handle, "Close");
    m_open.erase(handle);
}

// The operation name goes into the error's source, so the caller can tell whether ReadValue or
// Close was given the bad handle.
ProjectSettingsReader::Project& ProjectSettingsReader::Get(long handle, const char* operation) {
    auto it = m_open.find(handle);
    if (it == m_open.end())
        throw core::Error(core::err::InvalidProcedureCall, "No project is open under handle " + std::to_string(handle),
                          std::string("ProjectFileReader.") + operation);
    return it->second;
}

}  // namespace studio
