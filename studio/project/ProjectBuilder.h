#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Variant.h"

namespace data {
class Connection;
class Statement;
}  // namespace data

namespace studio {

// Writes the rows of a project the way the editor links them: every message group has a text group
// (Type -1, Parameter = group ID) below its parent's, a runtime-name text "grp" + name, and every
// message an index text "Idx" + name in its group's text group. Statements are prepared once, so
// generating a large project is fast; values are always bound.
class ProjectBuilder {
public:
    ProjectBuilder(data::Connection& cnn, std::vector<long> languages);
    ~ProjectBuilder();

    long AddLanguage(long lcid, const std::string& font);
    long AddTextGroup(long parentId, const std::string& name, long type, long parameter);
    // texts: one per project language, in the order of the languages (missing ones stay Null).
    long AddText(long textGroupId, const std::string& name, const std::vector<std::string>& texts);
    long AddGroup(long parentGroupId, const std::string& name, const std::vector<std::string>& runtimeNames);
    long AddMessage(long groupId, const std::string& name, long classId, const std::vector<std::string>& texts);
    // A message class with its text group below the -10 root and its four sign texts.
    long AddClass(const std::string& name, long backColor, long acknowledge, const std::vector<std::string>& signs);
    long AddSystemClass(const std::string& name, long backColor);
    long AddChannel(const std::string& description, long dataType);
    // Stored forms per language (Null for none), in the order of the languages.
    void SetOutput(long messageId, long channelId, const std::vector<core::Variant>& values);
    long AddStruct(const std::string& name);
    long AddVariable(const std::string& name, const std::string& dataType, long structId);
    long AddValueAlarm(long parentId, const std::string& name, const std::string& variable, double limit);

    // The stored forms of free-parameter values.
    static core::Bytes LongValue(std::int32_t v);
    static core::Bytes DoubleValue(double v);
    static core::Bytes TextValue(const std::string& utf8);

private:
    long Insert(const std::string& key, const std::string& sql, const std::vector<core::Variant>& values);
    long RootTextGroup(long type);

    data::Connection& m_cnn;
    std::vector<long> m_languages;
    std::map<std::string, std::unique_ptr<data::Statement>> m_statements;
    std::map<long, long> m_groupTextGroup;  // message group ID -> its text group ID
    std::map<long, long> m_roots;           // -11 / -10 -> text group ID
};

}  // namespace studio
