/*
 * Fills a project database row by row with languages, texts, alarm groups, messages, classes,
 * channels and variables. The Add methods pass their SQL to Insert, which prepares a statement
 * once per key and returns the new row's id for use in later calls. Order matters: the root text
 * groups of types -11 and -10 must exist before the first group or class, and a parent group must
 * come from this same builder, since m_groupTextGroup remembers its text group. The value encoders
 * at the end touch no database.
 */
#include "studio/project/ProjectBuilder.h"

#include <utf8proc.h>

#include <cstring>

#include "core/Convert.h"
#include "core/Error.h"
#include "data/Connection.h"
#include "data/ConnectionCore.h"
#include "data/Statement.h"
#include "data/Types.h"

namespace studio {

// Each language number becomes a column name, 1031 giving L1031, and its position here is the
// position of its text in the lists passed to AddText and SetOutput.
ProjectBuilder::ProjectBuilder(data::Connection& cnn, std::vector<long> languages)
    : m_cnn(cnn), m_languages(std::move(languages)) {}

// Defaulted here, where data::Statement is a complete type, as deleting the stored statements
// requires.
ProjectBuilder::~ProjectBuilder() = default;

long ProjectBuilder::Insert(const std::string& key, const std::string& sql, const std::vector<core::Variant>& values) {
    // The SQL counts only on the first call for a key, so one key must always go with the same
    // SQL. AddText and SetOutput build theirs from m_languages, which keeps it the same from call
    // to call.
    auto& st = m_statements[key];
    if (!st) st = std::make_unique<data::Statement>(*m_cnn.Core(), sql);
    // A reused statement has been stepped before, so it goes back to its start before new values
    // are bound.
    st->Reset();
    st->BindAll(values);
    st->Step();
    // Meaningful after an INSERT; the callers that run an UPDATE ignore it.
    return m_cnn.LastInsertId();
}

long ProjectBuilder::AddLanguage(long lcid, const std::string& font) {
    // Adds the row only: m_languages is not extended, so AddText writes no column for a language
    // missing there.
    return Insert("lang", "INSERT INTO TcfgLanguages (LCID, kbLayout, Font) VALUES (?, ?, ?)",
                  {core::Variant(static_cast<int>(lcid)), core::Variant(static_cast<int>(lcid)), core::Variant(font)});
}

long ProjectBuilder::AddTextGroup(long parentId, const std::string& name, long type, long parameter) {
    long id = Insert("tg",
                     "INSERT INTO TidxGroups (ParentID, Name, Type, \"Delete\", \"Rename\", Parameter) VALUES (?, ?, ?, 0, 0, ?)",
                     {core::Variant(static_cast<int>(parentId)), core::Variant(name), core::Variant(static_cast<int>(type)),
                      core::Variant(static_cast<int>(parameter))});
    // Remembers the two roots, -11 for the texts of alarm groups and -10 for those of classes, so
    // RootTextGroup needs no query. A later group of the same type takes the earlier one's place.
    if (type == -11 || type == -10) m_roots[type] = id;
    return id;
}

long ProjectBuilder::RootTextGroup(long type) {
    auto it = m_roots.find(type);
    if (it != m_roots.end()) return it->second;
    // Reached when the root was not added through this builder, as in a database that already had
    // it; the id is then cached.
    auto rs = m_cnn.Execute("SELECT ID FROM TidxGroups WHERE Type = ? AND Parameter = 0", {core::Variant(static_cast<int>(type))});
    if (rs->EOF())
        throw core::Error(data::dataerr::ItemNotFound, "The project has no text group of type " + std::to_string(type) + ".",
                          "studio");
    long id = core::CLng(rs->Fields("ID").Value());
    m_roots[type] = id;
    return id;
}

long ProjectBuilder::AddText(long textGroupId, const std::string& name, const std::vector<std::string>& texts) {
    std::string cols = "ParentID, Name", marks = "?, ?";
    std::vector<core::Variant> values = {core::Variant(static_cast<int>(textGroupId)), core::Variant(name)};
    // Columns, marks and values grow together, so their counts match. With languages 1031 and 1033
    // and a single text, L1031 gets the text and L1033 gets NULL; texts beyond the last language
    // are ignored.
    for (std::size_t i = 0; i < m_languages.size(); ++i) {
        cols += ", L" + std::to_string(m_languages[i]);
        marks += ", ?";
        values.push_back(i < texts.size() ? core::Variant(texts[i]) : core::Variant::Null());
    }
    return Insert("text", "INSERT INTO TidxTexts (" + cols + ") VALUES (" + marks + ")", values);
}

long ProjectBuilder::AddGroup(long parentGroupId, const std::string& name, const std::vector<std::string>& runtimeNames) {
    // The group goes in first because its text group stores the group's id as Parameter. Its own
    // text can only be written after that, so TextID is filled by the UPDATE at the end.
    long id = Insert("grp", "INSERT INTO TalaGroups (ParentID, Name) VALUES (?, ?)",
                     {core::Variant(static_cast<int>(parentGroupId)), core::Variant(name)});
    // Parent 0 means a top-level group, placed under the -11 root. For a parent this builder did
    // not add, at() throws std::out_of_range.
    long parentText = parentGroupId == 0 ? RootTextGroup(-11) : m_groupTextGroup.at(parentGroupId);
    long tg = AddTextGroup(parentText, name, -1, id);
    m_groupTextGroup[id] = tg;
    long text = AddText(tg, "grp" + name, runtimeNames);
    Insert("grptext", "UPDATE TalaGroups SET TextID = ? WHERE ID = ?",
           {core::Variant(static_cast<int>(text)), core::Variant(static_cast<int>(id))});
    return id;
}

long ProjectBuilder::AddMessage(long groupId, const std::string& name, long classId, const std::vector<std::string>& texts) {
    // Throws std::out_of_range for a group this builder did not add, before anything is written.
    long tg = m_groupTextGroup.at(groupId);
    long text = AddText(tg, "Idx" + name, texts);
    return Insert("msg", "INSERT INTO TalaMessages (ParentID, Name, TextID, ClassID, Priority) VALUES (?, ?, ?, ?, ?)",
                  {core::Variant(static_cast<int>(groupId)), core::Variant(name), core::Variant(static_cast<int>(text)),
                   core::Variant(static_cast<int>(classId)), core::Variant(static_cast<double>(text % 10))});
}

// GCC 12 at -O3 takes the string inside a moved core::Variant for uninitialised, a false positive of that compiler.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
long ProjectBuilder::AddClass(const std::string& name, long backColor, long acknowledge, const std::vector<std::string>& signs) {
    std::vector<core::Variant> values;
    values.emplace_back(name);
    values.emplace_back(static_cast<int>(acknowledge));
    values.emplace_back(static_cast<int>(backColor));
    values.emplace_back(static_cast<int>(backColor));
    long id = Insert("cls",
                     "INSERT INTO TalaMessageClasses (Name, Acknowledge, BackColor1, BackColor2, Save) VALUES (?, ?, ?, ?, -1)",
                     values);
    long tg = AddTextGroup(RootTextGroup(-10), name, -1, 0);
    // The order fixes the columns: the text for states[0] becomes Sign1, the one for states[3]
    // Sign4.
    static const char* states[4] = {"gekommen", "gekommen quittiert", "gegangen", "quittiert gegangen"};
    std::vector<core::Variant> ids;
    for (int s = 0; s < 4; ++s) {
        std::vector<std::string> texts;
        // A state has the same sign in every language. States beyond the end of signs get an empty
        // text, not NULL: with {"K", "KQ"} the last two are empty.
        for (std::size_t l = 0; l < m_languages.size(); ++l) texts.push_back(s < static_cast<int>(signs.size()) ? signs[s] : "");
        ids.push_back(core::Variant(static_cast<int>(AddText(tg, name + " " + states[s], texts))));
    }
    // Must come last: the first four values fill Sign1 to Sign4 and the fifth is the ID in the
    // WHERE clause.
    ids.push_back(core::Variant(static_cast<int>(id)));
    Insert("clssign", "UPDATE TalaMessageClasses SET Sign1 = ?, Sign2 = ?, Sign3 = ?, Sign4 = ? WHERE ID = ?", ids);
    return id;
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif

long ProjectBuilder::AddSystemClass(const std::string& name, long backColor) {
    // The signs follow the state order in AddClass, so "KQ" belongs to "gekommen quittiert" and
    // "G" to "gegangen".
    return AddClass(name, backColor, 1, {"K", "KQ", "G", "GQ"});
}

long ProjectBuilder::AddChannel(const std::string& description, long dataType) {
    return Insert("chan", "INSERT INTO TalaMessageChannels (Description, DataType) VALUES (?, ?)",
                  {core::Variant(description), core::Variant(static_cast<int>(dataType))});
}

void ProjectBuilder::SetOutput(long messageId, long channelId, const std::vector<core::Variant>& values) {
    // Adds a row on each call and does not look for an existing one with the same message and
    // channel. Languages without a value get NULL, as in AddText.
    std::string cols = "ParentID, ChannelID", marks = "?, ?";
    std::vector<core::Variant> binds = {core::Variant(static_cast<int>(messageId)), core::Variant(static_cast<int>(channelId))};
    for (std::size_t i = 0; i < m_languages.size(); ++i) {
        cols += ", L" + std::to_string(m_languages[i]);
        marks += ", ?";
        binds.push_back(i < values.size() ? values[i] : core::Variant::Null());
    }
    Insert("out", "INSERT INTO TalaMessageOutput (" + cols + ") VALUES (" + marks + ")", binds);
}

long ProjectBuilder::AddStruct(const std::string& name) {
    return Insert("struct", "INSERT INTO TpdbStructs (Name) VALUES (?)", {core::Variant(name)});
}

long ProjectBuilder::AddVariable(const std::string& name, const std::string& dataType, long structId) {
    return Insert("var", "INSERT INTO TpdbVars (Name, DataType, StructID) VALUES (?, ?, ?)",
                  {core::Variant(name), core::Variant(dataType), core::Variant(static_cast<int>(structId))});
}

long ProjectBuilder::AddValueAlarm(long parentId, const std::string& name, const std::string& variable, double limit) {
    // The variable is stored as the text given, without a lookup in TpdbVars.
    return Insert("val", "INSERT INTO ALAVal (ParentID, Name, VarValue, LimitValue) VALUES (?, ?, ?, ?)",
                  {core::Variant(static_cast<int>(parentId)), core::Variant(name), core::Variant(variable), core::Variant(limit)});
}

core::Bytes ProjectBuilder::LongValue(std::int32_t v) {
    // Four bytes, lowest first, and a fifth that stays 0: 258 gives 02 01 00 00 00. The unsigned
    // copy keeps the bit pattern of negative values, so -1 gives FF FF FF FF 00.
    core::Bytes b(5, 0);
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
    return b;
}

core::Bytes ProjectBuilder::DoubleValue(double v) {
    core::Bytes b(9, 0);
    std::uint64_t u = 0;
    // Takes over the bit pattern unchanged; the shifts then write the lowest byte first on any
    // machine. 1.0 is 3FF0000000000000 in hex, giving six 00 bytes, F0, 3F and the final 00.
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
    return b;
}

core::Bytes ProjectBuilder::TextValue(const std::string& utf8) {
    // Builds UTF-16 with the low byte first, without byte order mark or terminator: "A" gives 41
    // 00, and an empty text gives no bytes.
    core::Bytes b;
    const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(utf8.size());
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
        // An invalid sequence yields U+FFFD and skips one byte; without setting n to 1 the loop
        // would not move forward.
        if (n <= 0) {
            cp = 0xFFFD;
            n = 1;
        }
        auto put = [&](std::uint32_t unit) {
            b.push_back(static_cast<std::uint8_t>(unit & 0xff));
            b.push_back(static_cast<std::uint8_t>(unit >> 8));
        };
        if (cp >= 0x10000) {
            // Code points above FFFF need two units: for 1F600 the rest is F600, whose upper bits
            // 3D give D83D and whose lower ten bits 200 give DE00.
            std::uint32_t c = static_cast<std::uint32_t>(cp) - 0x10000;
            put(0xD800 + (c >> 10));
            put(0xDC00 + (c & 0x3FF));
        } else {
            put(static_cast<std::uint32_t>(cp));
        }
        p += n;
        left -= n;
    }
    return b;
}

}  // namespace studio
