#include "dialogs/IndexTextRows.h"

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "data/Types.h"

namespace pnalarm {

ADOAlarmDesigner& DialogDataEnv() {
    const auto& env = AlarmDataEnv();
    if (!env)
        throw core::Error(core::err::ObjectRequired, "The alarm editor has no project database open.", "PNAlarmEditor");
    return *env;
}

std::string LanguageColumn(long lcid) { return "L" + std::to_string(lcid); }

bool FindTextRow(ADOAlarmDesigner& env, const core::Variant& id) {
    if (id.IsNull() || id.IsEmpty())
        throw core::Error(core::err::InvalidUseOfNull, "Invalid use of Null: the row refers to no index text.",
                          "PNAlarmEditor");
    return env.OpenTextRow(id);
}

core::Variant StoredIndexText(const std::string& text) {
    return core::Variant(text.empty() ? std::string(1, '\0') : text);
}

std::string ShownIndexText(const core::Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return "";
    std::string text = core::CStr(value);
    return text == std::string(1, '\0') ? std::string() : text;
}

bool WriteInTransaction(data::Connection& cnn, std::initializer_list<data::Recordset*> pending,
                        const std::function<bool()>& write) {
    // Stays 0 when BeginTrans itself raises, which tells the code below that there is nothing to
    // roll back.
    long level = 0;
    try {
        level = cnn.BeginTrans();
        if (write()) {
            cnn.CommitTrans();
            return true;
        }
    } catch (const core::Error&) {
    }
    // Pending edits are dropped before the rollback, inside core::Try so that one failing cancel
    // does not keep the rollback from running.
    for (data::Recordset* rs : pending)
        if (rs->State() == data::adStateOpen && rs->EditMode() != data::adEditNone) core::Try([&] { rs->CancelUpdate(); });
    if (level > 0 && cnn.TransactionLevel() >= level) core::Try([&] { cnn.RollbackTrans(); });
    return false;
}

}  // namespace pnalarm
