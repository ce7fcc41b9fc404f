/*
 * Builds a plain-text summary of a project database and shows it in a modal window. CallMember
 * accepts the late-bound Show call, has BuildReport open the database read-only and assemble the
 * text, keeps that text in m_last and then opens the form. Count and Languages each run one query,
 * and every SQLite failure leaves through Fail as an error naming the project.
 */
#include "studio/services/ProjectReport.h"

#include <sqlite3.h>

#include "com/HResult.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "studio/services/OwnerForm.h"
#include "studio/services/ReportForm.h"

namespace studio {

namespace {

// Closes the connection on every way out of BuildReport, including a throw from Fail. SQLite can
// hand out a handle even when opening fails, and that one needs closing too; closing a null handle
// does nothing.
struct Db {
    sqlite3* p = nullptr;
    ~Db() { sqlite3_close(p); }
};

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw core::Error(75, "Cannot report on the project \"" + path + "\": " + why, "PNProjectReport");
}

long Count(sqlite3* db, const std::string& path, const char* table) {
    sqlite3_stmt* st = nullptr;
    // A table name cannot be a bound parameter in SQL, so it is joined into the text. Callers must
    // pass fixed names, as BuildReport does.
    const std::string sql = std::string("SELECT COUNT(*) FROM \"") + table + "\"";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) Fail(path, sqlite3_errmsg(db));
    long n = 0;
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) n = static_cast<long>(sqlite3_column_int64(st, 0));
    // The message is copied before finalize, since later SQLite calls may overwrite it. Fail comes
    // after finalize because it throws, and an unfinished statement would keep the connection from
    // closing.
    std::string why = rc == SQLITE_ROW ? "" : sqlite3_errmsg(db);
    sqlite3_finalize(st);
    if (!why.empty()) Fail(path, why);
    return n;
}

std::string Languages(sqlite3* db, const std::string& path) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT LCID FROM TcfgLanguages ORDER BY rowid", -1, &st, nullptr) != SQLITE_OK)
        Fail(path, sqlite3_errmsg(db));
    std::vector<std::string> ids;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) ids.push_back(std::to_string(sqlite3_column_int64(st, 0)));
    std::string why = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
    sqlite3_finalize(st);
    if (!why.empty()) Fail(path, why);
    // Two rows 1033 and 1031 give "1033, 1031" in the order of their rowids; an empty table gives
    // "none".
    return ids.empty() ? "none" : core::Join(ids, ", ");
}

}  // namespace

std::string ProjectReport::BuildReport(const std::string& caller, const std::string& projectPath) {
    Db db;
    int rc = sqlite3_open_v2(projectPath.c_str(), &db.p, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) Fail(projectPath, db.p ? sqlite3_errmsg(db.p) : sqlite3_errstr(rc));
    // Lets a query wait up to two seconds for a lock held by another connection before it fails.
    sqlite3_busy_timeout(db.p, 2000);
    std::string out = "Project report\n";
    out += "Requested by: " + caller + "\n";
    out += "Project database: " + projectPath + "\n";
    out += "Message groups: " + std::to_string(Count(db.p, projectPath, "TalaGroups")) + "\n";
    out += "Messages: " + std::to_string(Count(db.p, projectPath, "TalaMessages")) + "\n";
    out += "Message classes: " + std::to_string(Count(db.p, projectPath, "TalaMessageClasses")) + "\n";
    out += "Free parameters: " + std::to_string(Count(db.p, projectPath, "TalaMessageChannels")) + "\n";
    out += "Process variables: " + std::to_string(Count(db.p, projectPath, "TpdbVars")) + "\n";
    out += "Languages: " + Languages(db.p, projectPath) + "\n";
    return out;
}

core::Variant ProjectReport::CallMember(std::string_view name, std::vector<core::Variant>& args) {
    if (!core::TextEqual(name, "Show")) ThrowMemberNotSupported(name);
    if (args.size() != 3)
        throw core::Error(com::err::WrongNumberOfArguments,
                          "Show takes the caller, the project database and the owner window", "PNProjectReport");
    // Stored before the window opens, so LastReport has the text even if showing it fails. If
    // BuildReport throws, the previous report remains.
    m_last = BuildReport(core::CStr(args[0]), core::CStr(args[1]));
    forms::New<ReportForm>(m_last)->Show(1, OwnerForm(core::CLng(args[2])));
    return {};
}

}  // namespace studio
