#pragma once
#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Object.h"
#include "core/Variant.h"
#include "data/Recordset.h"

namespace data {

struct ConnectionCore;

// A connection to one project database file. Opened shared (WAL journal, busy timeout) so that
// two editors may work on one file; text compares in SQL ignore case with Unicode folding.
class Connection : public core::Object {
public:
    Connection();
    ~Connection() override;
    std::string TypeName() const override { return "Connection"; }

    // Open with "Provider=...;Data Source=...;Mode=...;" (the provider maps to SQLite); empty
    // arguments take ConnectionString. A missing file, a file that is no database or a locked one
    // give a core::Error naming the file.
    void Open(std::string_view connectionString = {}, std::string_view user = {}, std::string_view password = {},
              long options = -1);
    // Open a file given as a value, never through a spliced string; create makes a new database.
    // A file that lacks one of requiredTables is refused (RequireTables' error) and left as it was:
    // the shared journal mode is set only on a database that passed the check and holds tables.
    void OpenFile(const std::string& path, bool create = false, bool readOnly = false,
                  const std::vector<std::string>& requiredTables = {});
    void Close();  // closes every recordset opened on it
    long State() const;
    const std::string& ConnectionString() const { return m_connectionString; }
    void SetConnectionString(std::string text) { m_connectionString = std::move(text); }
    const std::string& DataSource() const;
    void SetBusyTimeout(int milliseconds) { m_busyTimeout = milliseconds; }

    // Runs one statement with its parameter values bound (":Name" or "?" in the text). A statement
    // with result columns gives an open, read-only recordset; any other a closed one.
    std::shared_ptr<Recordset> Execute(std::string_view sql, const std::vector<core::Variant>& params = {},
                                       long* recordsAffected = nullptr);

    // Nested transactions: the outer level is a transaction, inner levels are savepoints. After a
    // rollback every open recordset on the connection re-reads its rows.
    long BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    long TransactionLevel() const;

    // The autonumber of the row inserted last on this connection.
    long LastInsertId() const;
    // Raises a clear error naming the file and the first table that is missing.
    void RequireTables(const std::vector<std::string>& tables) const;

    sqlite3* Handle() const;
    const std::shared_ptr<ConnectionCore>& Core() const { return m_core; }

private:
    void RefreshRecordsets();

    std::shared_ptr<ConnectionCore> m_core;
    std::string m_connectionString;
    int m_busyTimeout = 5000;
};

}  // namespace data
