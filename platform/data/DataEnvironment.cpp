/*
 * Holds one connection and a list of commands bound to it, and finds a command by a linear search
 * that ignores case. A recordset is found through its command, under the name "rs" plus the
 * command's name. The typed look-ups raise ItemNotFound for an unknown name, while GetMember and
 * CallMember pass it on to core::Object.
 */
#include "data/DataEnvironment.h"

#include "core/Error.h"
#include "core/Text.h"

namespace data {

DataEnvironment::DataEnvironment(std::string connectionName)
    : m_connectionName(std::move(connectionName)), m_connection(std::make_shared<data::Connection>()) {}

Command& DataEnvironment::AddCommand(const std::string& name, long commandType, const std::string& text) {
    // Names must be unique, ignoring case, because look-ups stop at the first match. The check
    // comes first, so a refused name leaves the list unchanged.
    for (const auto& c : m_commands)
        if (core::TextEqual(c->Name(), name))
            throw core::Error(dataerr::ArgumentsWrong, "The command '" + name + "' exists already.", "data");
    auto c = std::make_shared<Command>();
    c->SetName(name);
    c->SetCommandType(commandType);
    c->SetCommandText(text);
    c->SetActiveConnection(*m_connection);
    m_commands.push_back(c);
    // The list holds shared pointers, so this reference stays valid when later additions make the
    // vector grow.
    return *c;
}

Command& DataEnvironment::Commands(std::string_view name) {
    for (const auto& c : m_commands)
        if (core::TextEqual(c->Name(), name)) return *c;
    throw core::Error(dataerr::ItemNotFound, "The data environment has no command named '" + std::string(name) + "'.",
                      "data");
}

std::shared_ptr<Recordset> DataEnvironment::Execute(std::string_view command, const std::vector<core::Variant>& params) {
    return Commands(command).Execute(params);
}

std::shared_ptr<Recordset> DataEnvironment::Recordsets(std::string_view name) {
    for (const auto& c : m_commands)
        if (core::TextEqual("rs" + c->Name(), name)) return c->Recordset();
    throw core::Error(dataerr::ItemNotFound, "The data environment has no recordset named '" + std::string(name) + "'.",
                      "data");
}

std::vector<std::shared_ptr<Recordset>> DataEnvironment::Recordsets() const {
    std::vector<std::shared_ptr<Recordset>> out;
    for (const auto& c : m_commands) out.push_back(c->Recordset());
    return out;
}

std::shared_ptr<Recordset> DataEnvironment::DataMember(std::string_view name) {
    auto rs = Commands(name).Recordset();
    // Only a closed recordset is opened; one already open keeps its rows and position.
    if (rs->State() == adStateClosed) rs->Open();
    return rs;
}

core::Variant DataEnvironment::GetMember(std::string_view name, const std::vector<core::Variant>& args) {
    // A call with arguments skips the recordsets and the connection and goes straight to the base
    // class.
    if (args.empty()) {
        for (const auto& c : m_commands)
            if (core::TextEqual("rs" + c->Name(), name)) return core::Variant(c->Recordset());
        if (core::TextEqual(name, m_connectionName)) return core::Variant(m_connection);
    }
    return core::Object::GetMember(name, args);
}

core::Variant DataEnvironment::CallMember(std::string_view name, std::vector<core::Variant>& args) {
    // Command names are tried first, so a command hides a base class member of the same name.
    for (const auto& c : m_commands)
        if (core::TextEqual(c->Name(), name)) return core::Variant(c->Execute(args));
    return core::Object::CallMember(name, args);
}

}  // namespace data
