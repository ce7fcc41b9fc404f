/*
 * Keeps one recordset for the whole life of the command and pushes source, type and parameters
 * into it, so each run refills that same object.
 */
#include "data/Command.h"

#include "data/Recordset.h"

namespace data {

Command::Command() : m_rs(std::make_shared<data::Recordset>()) {
    m_rs->SetCursorLocation(adUseClient);
    m_rs->SetCursorType(adOpenStatic);
    m_rs->SetLockType(adLockOptimistic);
    m_rs->SetCommandType(m_type);
}

void Command::SetCommandText(std::string text) {
    m_text = std::move(text);
    m_rs->SetSource(m_text);
}

void Command::SetCommandType(long type) {
    m_type = type;
    m_rs->SetCommandType(type);
}

void Command::SetActiveConnection(Connection& cnn) { m_rs->SetActiveConnection(cnn); }

std::shared_ptr<data::Recordset> Command::Execute(const std::vector<core::Variant>& params) {
    if (m_rs->State() == adStateOpen) m_rs->Close();
    m_rs->SetSource(m_text);
    m_rs->SetCommandType(m_type);
    // An empty list falls back to the stored values, so a caller cannot pass {} to drop parameters
    // set earlier.
    m_rs->SetParameters(params.empty() ? m_params : params);
    m_rs->Open();
    return m_rs;
}

}  // namespace data
