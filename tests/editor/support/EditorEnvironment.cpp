/*
 * Sets up a throwaway studio installation for a test and removes it afterwards. The constructor
 * makes a unique temporary folder, points PN_REGISTRY at a store inside it and only then registers
 * the services library and writes the studio's values, so those writes go to the temporary store.
 * The destructor puts the variable back before it deletes the folder. PN_REGISTRY belongs to the
 * whole process, so environments that overlap must be destroyed in reverse order. The SQL helpers
 * are independent of this and open a connection of their own for each call.
 */
#include "EditorEnvironment.h"

#include <dlfcn.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "com/HResult.h"
#include "win32/Registry.h"

EditorEnvironment::EditorEnvironment() {
    // mkdtemp replaces the six X's in place, so afterwards the string holds the name of the folder
    // that was created.
    std::string pattern = (std::filesystem::temp_directory_path() / "pneditor-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_dir = pattern;
    m_registry = m_dir + "/registry.reg";
    // The old value is copied because setenv may invalidate the pointer from getenv. m_hadOld
    // tells a variable that was unset from one that was set but empty.
    if (const char* old = std::getenv("PN_REGISTRY")) {
        m_hadOld = true;
        m_oldRegistry = old;
    }
    ::setenv("PN_REGISTRY", m_registry.c_str(), 1);
    RegisterLibrary(PN_SERVICES_LIB);
    win32::Registry reg;
    reg.SetString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane", "Common", m_dir + "/common");
    SetStudioLanguage(1031);
}

EditorEnvironment::~EditorEnvironment() {
    if (m_hadOld) ::setenv("PN_REGISTRY", m_oldRegistry.c_str(), 1);
    else ::unsetenv("PN_REGISTRY");
    // With an error code remove_all reports failure without throwing a filesystem error, which
    // must not leave a destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

void EditorEnvironment::SetStudioLanguage(long lcid) const {
    win32::Registry().SetDword("HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane\\Pelnova\\4.0", "LCID",
                               static_cast<std::uint32_t>(lcid));
}

void EditorEnvironment::RegisterProject(const std::string& name, const std::string& folder) const {
    win32::Registry().SetString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane\\Pelnova\\4.0\\Projects\\" + name, "Path", folder);
}

void EditorEnvironment::RegisterLibrary(const std::string& path) {
    void* lib = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) throw std::runtime_error("cannot load " + path + ": " + ::dlerror());
    using Fn = com::HRESULT (*)();
    auto reg = reinterpret_cast<Fn>(::dlsym(lib, "DllRegisterServer"));
    if (!reg || reg() != com::S_OK) throw std::runtime_error("cannot register " + path);
    // The library stays loaded: objects created from it may live as long as the test program.
}

namespace {
struct Db {
    explicit Db(const std::string& path) {
        // Without SQLITE_OPEN_CREATE a mistyped path is an error instead of a new, empty database.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path);
        // Another connection may hold a lock, so a statement retries for up to 5000 ms before it
        // fails as busy.
        sqlite3_busy_timeout(db, 5000);
    }
    ~Db() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};
}  // namespace

void ExecSql(const std::string& dbPath, const std::string& sql) {
    Db d(dbPath);
    char* err = nullptr;
    if (sqlite3_exec(d.db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error(sql + ": " + msg);
    }
}

std::string QuerySql(const std::string& dbPath, const std::string& sql) {
    Db d(dbPath);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(d.db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(d.db));
    std::string out;
    if (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        // For a Null the text pointer is null, which a std::string cannot be built from, so the
        // word is used instead.
        out = sqlite3_column_type(st, 0) == SQLITE_NULL ? "NULL" : reinterpret_cast<const char*>(t);
    }
    sqlite3_finalize(st);
    return out;
}
