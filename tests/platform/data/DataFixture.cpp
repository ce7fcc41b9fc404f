/*
 * Builds a small SQLite database in its own temporary folder, fills it with rows whose values
 * follow from their numbers, and deletes the folder at the end. Tests work through cnn and Open,
 * while Other, Table and Value each use a short-lived second connection to the same file. What
 * those read is therefore what was really stored, not what a recordset holds in memory.
 */
#include "DataFixture.h"

#include <unistd.h>

#include "core/Convert.h"

DataFixture::DataFixture() {
    // mkdtemp writes the final name into this buffer, so it must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/pn_data_XXXXXX";
    m_dir = mkdtemp(tmpl);
    path = (m_dir / "test.pns").string();
    cnn.OpenFile(path, true);
    cnn.Execute(
        "CREATE TABLE Groups (ID INTEGER PRIMARY KEY AUTOINCREMENT, ParentID LONG DEFAULT 0, Name TEXT(20) COLLATE NOCASE, "
        "TextID LONG, Enabled BIT DEFAULT 0, Weight DOUBLE, Icon LONGBINARY, Memo LONGTEXT)");
    cnn.Execute(
        "CREATE TABLE Texts (ID INTEGER PRIMARY KEY AUTOINCREMENT, ParentID LONG, Name TEXT(20) COLLATE NOCASE, "
        "L1031 TEXT(40), L1033 TEXT(40))");
    // VALUES is an SQL keyword, so the table name needs its quotes in each statement.
    cnn.Execute("CREATE TABLE \"Values\" (ID INTEGER PRIMARY KEY AUTOINCREMENT, ParentID LONG, ChannelID LONG, L1031 LONGBINARY)");
    cnn.Execute("CREATE INDEX Values_Pair ON \"Values\" (ParentID, ChannelID)");
    const char* names[] = {"Pumps", "Valves", "Motors", "Ärger", "pumps2"};
    const int parents[] = {0, 0, 1, 1, 2};
    for (int i = 0; i < 5; ++i) {
        // The text row goes in first and gets ID i + 1, the number the group then stores as
        // TextID. For i = 2 that gives text 3 "grpMotors" and group 3 "Motors" with TextID 3,
        // Enabled true and Weight 3.
        cnn.Execute("INSERT INTO Texts (ParentID, Name, L1031, L1033) VALUES (?, ?, ?, ?)",
                    {core::Variant(1), core::Variant(std::string("grp") + names[i]), core::Variant(std::string("de ") + names[i]),
                     core::Variant(std::string("en ") + names[i])});
        cnn.Execute("INSERT INTO Groups (ParentID, Name, TextID, Enabled, Weight) VALUES (?, ?, ?, ?, ?)",
                    {core::Variant(parents[i]), core::Variant(names[i]), core::Variant(i + 1), core::Variant(i % 2 == 0),
                     core::Variant(i * 1.5)});
    }
    // IDs run 1 to 6 with c changing fastest, so the pair 2/1 has ID 3 and holds the single byte
    // 21.
    for (int m = 1; m <= 3; ++m)
        for (int c = 1; c <= 2; ++c)
            cnn.Execute("INSERT INTO \"Values\" (ParentID, ChannelID, L1031) VALUES (?, ?, ?)",
                        {core::Variant(m), core::Variant(c), core::Variant(core::Bytes{static_cast<std::uint8_t>(m * 10 + c)})});
}

DataFixture::~DataFixture() {
    // The connection is closed before its file goes. The error_code form of remove_all reports a
    // failure through ec, so it does not throw out of the destructor.
    cnn.Close();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

std::shared_ptr<data::Recordset> DataFixture::Open(const std::string& source, long lockType) {
    auto rs = std::make_shared<data::Recordset>();
    rs->Open(source, cnn, data::adOpenStatic, lockType);
    return rs;
}

void DataFixture::Other(const std::string& sql) {
    data::Connection other;
    other.OpenFile(path);
    other.Execute(sql);
    other.Close();
}

std::string DataFixture::Rows(data::Recordset& rs, const std::string& field) {
    std::string out;
    // With no rows there is nothing to move to, so the result stays empty.
    if (rs.RecordCount() == 0) return out;
    rs.MoveFirst();
    while (!rs.EOF()) {
        if (!out.empty()) out += ",";
        out += core::CStr(rs.Fields("ID").Value()) + ":" + core::CStr(rs.Fields(field).Value());
        rs.MoveNext();
    }
    return out;
}

// The column may also be an expression: Rows looks the field up by the same text that was put into
// the SELECT.
std::string DataFixture::Table(const std::string& table, const std::string& column) {
    data::Connection other;
    other.OpenFile(path);
    auto rs = other.Execute("SELECT ID, " + column + " FROM " + table + " ORDER BY ID");
    std::string out = Rows(*rs, column);
    other.Close();
    return out;
}

// The alias v gives any expression a name to look up. A missing row yields "no row", which keeps
// it apart from a stored Null. The table name goes into the SQL as given, so "Values" must arrive
// already quoted.
std::string DataFixture::Value(const std::string& table, long id, const std::string& expression) {
    data::Connection other;
    other.OpenFile(path);
    auto rs = other.Execute("SELECT " + expression + " AS v FROM " + table + " WHERE ID = ?", {core::Variant(static_cast<int>(id))});
    std::string out = rs->EOF() ? "no row" : rs->Fields("v").Value().Debug();
    other.Close();
    return out;
}
