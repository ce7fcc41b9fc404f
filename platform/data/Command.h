#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Object.h"
#include "core/Variant.h"
#include "data/Types.h"

namespace data {

class Connection;
class Recordset;

// A named command with its source and parameters. Execute opens the command's own recordset in
// place (closing it first when it is open), so holders of that recordset see the new rows.
class Command : public core::Object {
public:
    Command();
    std::string TypeName() const override { return "Command"; }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& CommandText() const { return m_text; }
    void SetCommandText(std::string text);
    long CommandType() const { return m_type; }
    void SetCommandType(long type);
    void SetActiveConnection(Connection& cnn);
    const std::vector<core::Variant>& Parameters() const { return m_params; }
    void SetParameters(std::vector<core::Variant> values) { m_params = std::move(values); }

    const std::shared_ptr<data::Recordset>& Recordset() const { return m_rs; }
    // Runs with these parameter values (the stored ones when none are given).
    std::shared_ptr<data::Recordset> Execute(const std::vector<core::Variant>& params = {});

private:
    std::string m_name;
    std::string m_text;
    long m_type = adCmdText;
    std::vector<core::Variant> m_params;
    std::shared_ptr<data::Recordset> m_rs;
};

}  // namespace data
