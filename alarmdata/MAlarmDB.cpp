/*
 * Holds the shared data environment and the steps used on its recordsets: opening at one end,
 * writing, closing and clearing out placeholder rows. DeleteNewPlaceholders asks each table with a
 * small query first and hands a recordset to DeletePlaceholderRecord only when needed. The opening
 * functions let errors through, while the others turn a data error into a result or carry on.
 */
#include "alarmdata/MAlarmDB.h"

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MDblName.h"
#include "core/Error.h"
#include "data/Recordset.h"
#include "data/Types.h"

namespace pnalarm {

namespace {

std::shared_ptr<ADOAlarmDesigner> g_env;

bool MoveTo(data::Recordset& rs, bool last) {
    if (rs.State() == data::adStateClosed) rs.Open();
    // The filter goes before the count, so rows it was hiding count too. Only a count of exactly 0
    // ends here; a count of -1 still moves.
    rs.SetFilter(core::Variant(std::string()));
    if (rs.RecordCount() == 0) return false;
    if (last) rs.MoveLast();
    else rs.MoveFirst();
    return true;
}

// For the field Name this gives Name = '@New@'.
std::string PlaceholderCriterion(std::string_view field) {
    return std::string(field) + " = '" + std::string(kPlaceholderName) + "'";
}

}  // namespace

const std::shared_ptr<ADOAlarmDesigner>& AlarmDataEnv() { return g_env; }
void SetAlarmDataEnv(std::shared_ptr<ADOAlarmDesigner> env) { g_env = std::move(env); }

bool OpenAndMoveFirst(data::Recordset& rs) { return MoveTo(rs, false); }
bool OpenAndMoveLast(data::Recordset& rs) { return MoveTo(rs, true); }

bool UpdateRecord(data::Recordset& rs) {
    try {
        rs.Update();
        return true;
    } catch (const core::Error&) {
        core::Try([&] { rs.CancelUpdate(); });
        return false;
    }
}

bool CloseRecordset(data::Recordset& rs, bool save) {
    if (rs.State() != data::adStateOpen) return true;
    // A plain close is tried first. Only when it fails is the pending edit written (save) or
    // dropped, and then the close is repeated. The answer comes from the final state, not from the
    // steps.
    if (core::Try([&] { rs.Close(); })) return true;
    bool failed = true;
    if (save) failed = !core::Try([&] {
        rs.Update();
        rs.Close();
    });
    if (failed) {
        core::Try([&] { rs.CancelUpdate(); });
        core::Try([&] { rs.Close(); });
    }
    return rs.State() == data::adStateClosed;
}

void DeletePlaceholderRecord(data::Recordset& rs, std::string_view field) {
    bool wasClosed = false;
    core::Try([&] {
        // Noted before opening, so the closing step at the end still runs when Open fails.
        wasClosed = rs.State() == data::adStateClosed;
        if (wasClosed) rs.Open();
    });
    core::Try([&] {
        if (rs.RecordCount() == 0) return;
        const std::string criterion = PlaceholderCriterion(field);
        rs.MoveFirst();
        // Every leftover placeholder goes, not only the first one found.
        for (;;) {
            rs.Find(criterion);
            if (rs.EOF()) break;
            rs.Delete();
            // Steps off the deleted row, because the next Find starts from the current one.
            rs.MoveNext();
            if (rs.EOF()) break;
        }
        if (rs.RecordCount() != 0) rs.MoveFirst();
    });
    if (wasClosed) core::Try([&] { rs.Close(); });
}

void DeleteNewPlaceholders() {
    ADOAlarmDesigner* env = g_env.get();
    if (!env) return;
    struct Target {
        const char* table;
        data::Recordset& rs;
    };
    const Target targets[] = {
        {"TidxGroups", env->rsALAMsgTxtGrp()}, {"TalaGroups", env->rsALAGrp()},
        {"TalaMessages", env->rsALAMsg()},     {"TalaMessageClasses", env->rsALAMsgCls()},
        {"TidxTexts", env->rsALAMsgTxt()},
    };
    for (const Target& t : targets) {
        // One indexed probe instead of loading a large table that holds no placeholder.
        bool any = true;
        // The flag starts as true, so a failed probe falls back to the full search instead of
        // skipping the table.
        core::Try([&] {
            auto probe = env->Alarme().Execute(std::string("SELECT 1 FROM ") + t.table + " WHERE Name = ? COLLATE NOCASE LIMIT 1",
                                               {core::Variant(kPlaceholderName)});
            any = !probe->EOF();
            probe->Close();
        });
        if (any) DeletePlaceholderRecord(t.rs, "Name");
    }
}

}  // namespace pnalarm
