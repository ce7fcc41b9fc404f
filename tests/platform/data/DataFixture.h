#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "data/Connection.h"
#include "data/Recordset.h"

// A fresh database in a temporary folder with a few tables shaped like the project's:
//   Groups(ID, ParentID, Name TEXT(20), TextID, Enabled BIT, Weight DOUBLE, Icon LONGBINARY, Memo LONGTEXT)
//   Texts(ID, ParentID, Name TEXT(20), L1031 TEXT(40), L1033 TEXT(40))
//   Values(ID, ParentID, ChannelID, L1031 LONGBINARY) with index Values_Pair(ParentID, ChannelID)
// Groups 1..5: Pumps(0), Valves(0), Motors(1), Ärger(1), pumps2(2); each with a text row.
class DataFixture {
public:
    DataFixture();
    ~DataFixture();

    std::string path;
    data::Connection cnn;

    std::shared_ptr<data::Recordset> Open(const std::string& source, long lockType = data::adLockOptimistic);
    // Runs SQL on a second, independent connection (another editor on the same file).
    void Other(const std::string& sql);
    // "1:Pumps,2:Valves" of the rows visible in rs, from the first; leaves rs at EOF.
    static std::string Rows(data::Recordset& rs, const std::string& field = "Name");
    // The same read straight from the database: "SELECT ID, <column> FROM <table> ORDER BY ID".
    std::string Table(const std::string& table, const std::string& column = "Name");
    // One value read straight from the database: "Long:3", "String:x", "Null".
    std::string Value(const std::string& table, long id, const std::string& expression);

private:
    std::filesystem::path m_dir;
};
