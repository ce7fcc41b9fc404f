#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Object.h"
#include "core/Variant.h"
#include "data/Command.h"
#include "data/Connection.h"
#include "data/Recordset.h"

namespace data {

// A connection with named commands, each owning a recordset named "rs" + the command's name.
// Names ignore case. As a data source, a data member names a command: its recordset, opened
// when it is closed.
class DataEnvironment : public core::Object {
public:
    explicit DataEnvironment(std::string connectionName = "Connection1");
    std::string TypeName() const override { return "DataEnvironment"; }

    const std::string& ConnectionName() const { return m_connectionName; }
    data::Connection& Connection() { return *m_connection; }
    const std::shared_ptr<data::Connection>& ConnectionPtr() const { return m_connection; }

    Command& AddCommand(const std::string& name, long commandType, const std::string& text);
    Command& Commands(std::string_view name);
    const std::vector<std::shared_ptr<Command>>& Commands() const { return m_commands; }
    // Runs the command (its recordset is closed first when open) and returns its recordset.
    std::shared_ptr<Recordset> Execute(std::string_view command, const std::vector<core::Variant>& params = {});

    std::shared_ptr<Recordset> Recordsets(std::string_view name);  // "rsALAGrp", ignoring case
    std::vector<std::shared_ptr<Recordset>> Recordsets() const;
    std::shared_ptr<Recordset> DataMember(std::string_view name);

    core::Variant GetMember(std::string_view name, const std::vector<core::Variant>& args) override;
    core::Variant CallMember(std::string_view name, std::vector<core::Variant>& args) override;

private:
    std::string m_connectionName;
    std::shared_ptr<data::Connection> m_connection;
    std::vector<std::shared_ptr<Command>> m_commands;
};

}  // namespace data
