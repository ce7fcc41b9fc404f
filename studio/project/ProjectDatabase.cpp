/*
 * Creates and opens the SQLite databases that hold projects. CreateProjectDatabase checks its
 * arguments, runs the schema statements and adds the first rows through a ProjectBuilder, all in
 * one transaction, and deletes the file again when one of these steps fails. The languages shape
 * the schema itself, because two tables get one column per LCID. OpenProjectDatabase passes the
 * list of required tables to the connection, to be checked against an existing file.
 */
#include "studio/project/ProjectDatabase.h"

#include <filesystem>

#include "core/Error.h"
#include "data/Connection.h"
#include "data/Types.h"
#include "studio/project/ProjectBuilder.h"

namespace studio {
namespace {

// Each column starts with a comma so that the result can follow an earlier column directly: {1031,
// 1033} with LONGBINARY gives ", L1031 LONGBINARY, L1033 LONGBINARY".
std::string LanguageColumns(const std::vector<long>& languages, const char* type) {
    std::string s;
    for (long lcid : languages) s += ", L" + std::to_string(lcid) + " " + type;
    return s;
}

// The statements run in list order, so the tables must stay ahead of the indexes on them.
std::vector<std::string> SchemaStatements(const std::vector<long>& languages) {
    // SQLite makes this column the row ID only if its type is exactly INTEGER. AUTOINCREMENT keeps
    // the ID of a deleted row from being given out again, so a leftover reference cannot land on a
    // newer row.
    const std::string id = "ID INTEGER PRIMARY KEY AUTOINCREMENT";
    // NOCASE ignores case for ASCII letters only, and SQLite does not enforce the length of 255.
    const std::string text = " TEXT(255) COLLATE NOCASE";
    const std::string memo = " LONGTEXT COLLATE NOCASE";
    return {
        "CREATE TABLE TalaGroups (" + id + ", ParentID LONG DEFAULT 0, Name" + text +
            ", TextID LONG, Icon LONGBINARY, Comment" + memo +
            ", Enabled BIT DEFAULT -1, HelpID DOUBLE DEFAULT 0, VarDisabled" + text + ", VarState" + text +
            ", VarAck" + text + ", VarPriority" + text +
            ", VarDisabledBitNo DOUBLE DEFAULT 0, VarStateBitNo DOUBLE DEFAULT 0, VarAckBitNo DOUBLE DEFAULT 0)",
        "CREATE TABLE TalaMessages (" + id + ", ParentID LONG DEFAULT 0, Name" + text +
            ", TextID LONG, ClassID LONG DEFAULT 1, VarEvent" + text + ", VarState" + text + ", VarAck" + text +
            ", VarEventBitNo DOUBLE DEFAULT 0, VarStateBitNo DOUBLE DEFAULT 0, VarAckBitNo DOUBLE DEFAULT 0"
            ", Priority DOUBLE DEFAULT 0, Parameter1" + text +
            ", Parameter2 DOUBLE DEFAULT 0, LowActive BIT DEFAULT 0, Enabled BIT DEFAULT -1, Comment" + memo + ")",
        "CREATE TABLE TalaMessageClasses (" + id + ", Name" + text +
            ", Acknowledge LONG DEFAULT 1, SingleQuit BIT DEFAULT 0, Print BIT DEFAULT 0, Save BIT DEFAULT 0"
            ", ForeColor1 LONG DEFAULT 0, ForeColor2 LONG DEFAULT 0, ForeColor3 LONG DEFAULT 0, ForeColor4 LONG DEFAULT 0"
            ", BackColor1 LONG DEFAULT 16777215, BackColor2 LONG DEFAULT 16777215, BackColor3 LONG DEFAULT 16777215"
            ", BackColor4 LONG DEFAULT 16777215, Sign1 LONG, Sign2 LONG, Sign3 LONG, Sign4 LONG"
            ", Icon1 LONGBINARY, Icon2 LONGBINARY, Icon3 LONGBINARY, Icon4 LONGBINARY, Comment" + memo + ")",
        "CREATE TABLE ALAVal (" + id + ", ParentID LONG DEFAULT 0, Name" + text + ", TextID LONG, VarValue" + text +
            ", LimitValue DOUBLE DEFAULT 0, Comparison LONG DEFAULT 0, ClassID LONG DEFAULT 1"
            ", Enabled BIT DEFAULT -1, Comment" + memo + ")",
        "CREATE TABLE TidxGroups (" + id + ", ParentID LONG DEFAULT 0, Name" + text +
            ", Type LONG DEFAULT -1, \"Delete\" BIT DEFAULT 0, \"Rename\" BIT DEFAULT 0, Parameter LONG DEFAULT 0)",
        // ParamNames holds whatever the text editor gives it; BLOB affinity keeps it unchanged.
        "CREATE TABLE TidxTexts (" + id + ", ParentID LONG DEFAULT 0, Name" + text +
            ", IdxPID LONG, ParamNames VARIANTBLOB" + LanguageColumns(languages, "TEXT(255) COLLATE NOCASE") + ")",
        "CREATE TABLE TcfgLanguages (" + id + ", LCID LONG, kbLayout LONG, Font" + text + ")",
        // Project settings that the studio's project-file reader answers (section Global, key LCID, ...).
        "CREATE TABLE TcfgSettings (Section" + text + ", Name" + text + ", Value VARIANTBLOB)",
        "CREATE TABLE TpdbStructs (" + id + ", Name" + text + ", Comment" + memo + ")",
        "CREATE TABLE TpdbVars (" + id + ", Name" + text + ", DataType" + text + ", StructID LONG DEFAULT 0, Comment" +
            memo + ")",
        "CREATE TABLE TalaMessageChannels (" + id + ", Description" + text +
            ", DataType LONG DEFAULT 0, OwnerID LONG DEFAULT 0, DataDestination LONG DEFAULT 0)",
        "CREATE TABLE TalaMessageOutput (" + id + ", ParentID LONG, ChannelID LONG" +
            LanguageColumns(languages, "LONGBINARY") + ")",
        "CREATE INDEX TalaGroups_ParentID ON TalaGroups (ParentID)",
        "CREATE INDEX TalaMessages_ParentID ON TalaMessages (ParentID)",
        "CREATE INDEX TidxGroups_ParameterType ON TidxGroups (Parameter, Type)",
        "CREATE INDEX TidxTexts_ParentID ON TidxTexts (ParentID)",
        "CREATE UNIQUE INDEX TalaMessageChannels_ID ON TalaMessageChannels (ID)",
        "CREATE INDEX TalaMessageOutput_ChannelData ON TalaMessageOutput (ParentID, ChannelID)",
    };
}

}  // namespace

// Built once, on the first call, so the reference stays valid afterwards. TcfgSettings is created
// with a new project but is not listed here, so it is not among the tables a file must have.
const std::vector<std::string>& RequiredTables() {
    static const std::vector<std::string> tables = {
        "TalaGroups", "TalaMessages", "TalaMessageClasses", "ALAVal",   "TidxGroups",          "TidxTexts",
        "TcfgLanguages", "TpdbVars", "TpdbStructs",       "TalaMessageChannels", "TalaMessageOutput"};
    return tables;
}

// Builds a fixed-width record: 31 characters of name, then seven right-aligned fields of four.
// "Arial", 10, 0, 400 gives the name with 26 blanks, then 10, five zeros and 400, 59 characters in
// all.
std::string LanguageFontText(const std::string& name, int size, int charset, int weight) {
    // Pads to four characters on the left; a longer number is not cut and would shift the fields
    // after it.
    auto field = [](long v) {
        std::string s = std::to_string(v);
        return std::string(s.size() < 4 ? 4 - s.size() : 0, ' ') + s;
    };
    std::string s = name.substr(0, 31);
    s.resize(31, ' ');
    s += field(size) + field(weight >= 700 ? -1 : 0) + field(charset) + field(0) + field(0) + field(0) + field(weight);
    return s;
}

void CreateProjectDatabase(const std::string& path, const std::vector<long>& languages) {
    // The argument checks come before the file is opened, so the clean-up below cannot delete a
    // project that was already there.
    if (std::filesystem::exists(path))
        throw core::Error(data::dataerr::ArgumentsWrong, "The file '" + path + "' exists already; choose another name.",
                          "studio");
    if (languages.empty())
        throw core::Error(data::dataerr::ArgumentsWrong, "A project needs at least one language.", "studio");
    // A repeated LCID would put two columns of the same name into one table, which SQLite refuses.
    for (std::size_t i = 0; i < languages.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (languages[i] == languages[j] || languages[i] <= 0)
                throw core::Error(data::dataerr::ArgumentsWrong,
                                  "The language " + std::to_string(languages[i]) + " is not valid or given twice.", "studio");
    data::Connection cnn;
    cnn.OpenFile(path, true);
    try {
        // SQLite runs CREATE TABLE inside a transaction too, so the schema and the first rows are
        // committed together.
        cnn.BeginTrans();
        for (const auto& sql : SchemaStatements(languages)) cnn.Execute(sql);
        ProjectBuilder b(cnn, languages);
        for (long lcid : languages) b.AddLanguage(lcid, LanguageFontText("Arial", 10, 0, 400));
        // Both roots come before the classes, whose text groups belong below the -10 root.
        b.AddTextGroup(0, "Messages", -11, 0);
        b.AddTextGroup(0, "MessageClasses", -10, 0);
        // The order matters: in the new table Alarm gets ID 1 and Warning ID 2, and
        // TalaMessages.ClassID defaults to 1.
        b.AddSystemClass("Alarm", 255);
        b.AddSystemClass("Warning", 65535);
        // The first language given becomes the project language, 1031 with the default list.
        cnn.Execute("INSERT INTO TcfgSettings (Section, Name, Value) VALUES ('Global', 'LCID', ?)",
                    {core::Variant(languages.front())});
        cnn.CommitTrans();
        cnn.Close();
    } catch (...) {
        // Closed before the removal, because Windows normally refuses to delete a file that is
        // open.
        cnn.Close();
        // Failures to delete end up in ec and are dropped, so the caller gets the error that
        // started the clean-up.
        std::error_code ec;
        std::filesystem::remove(path, ec);
        // In WAL mode SQLite keeps these two files beside the database.
        std::filesystem::remove(path + "-wal", ec);
        std::filesystem::remove(path + "-shm", ec);
        throw;
    }
}

void OpenProjectDatabase(data::Connection& cnn, const std::string& path) {
    // A file that is no project is refused before anything is written to it.
    cnn.OpenFile(path, false, false, RequiredTables());
}

}  // namespace studio
