/*
 * Builds a throwaway sample project for a test, opens it in a data environment and registers that
 * for the editor code, then takes it all down again. The SQL helpers go around the environment: a
 * call opens the project file on its own SQLite connection and closes it afterwards, so a test
 * sees what is stored and can act as a second program.
 */
#include "DesignerFixture.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "alarmdata/MAlarmDB.h"
#include "studio/project/SampleProject.h"

void DesignerFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pnalarmdata-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name from here
    // on.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    m_db = m_dir + "/Plant.pns";
    studio::CreateSampleProject(m_db);
    m_env = std::make_shared<pnalarm::ADOAlarmDesigner>();
    m_env->Alarme().OpenFile(m_db);
    pnalarm::SetAlarmDataEnv(m_env);
}

void DesignerFixture::TearDown() {
    // Unregisters the environment before closing it, so that editor code cannot reach a closed
    // one.
    pnalarm::SetAlarmDataEnv(nullptr);
    // m_env is still null if SetUp stopped at its assertion.
    if (m_env) m_env->Alarme().Close();
    m_env.reset();
    std::error_code ec;
    // The error code overload reports a failed removal through ec instead of throwing.
    std::filesystem::remove_all(m_dir, ec);
}

void DesignerFixture::Exec(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_db.c_str(), &db), SQLITE_OK);
    // Waits up to five seconds for a lock held by the environment's connection instead of failing
    // at once.
    sqlite3_busy_timeout(db, 5000);
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

std::string DesignerFixture::Query(const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(m_db.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        std::string row;
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (!out.empty()) out += ",";
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                if (c) out += ":";
                const unsigned char* t = sqlite3_column_text(st, c);
                out += t ? reinterpret_cast<const char*>(t) : "NULL";
            }
        }
    } else {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    }
    // The statement has to go first, since sqlite3_close refuses to close a connection that still
    // has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

long DesignerFixture::Count(const std::string& table, const std::string& where) {
    // After a failed query the text is empty and stol throws, so bad SQL cannot pass for a count
    // of zero.
    return std::stol(Query("SELECT COUNT(*) FROM " + table + " WHERE " + where));
}

std::string DesignerFixture::Rows(const std::string& table, const std::string& where) {
    return Query("SELECT ID, Name FROM " + table + " WHERE " + where + " ORDER BY ID");
}
