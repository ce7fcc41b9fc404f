#include "alarmdata/MAlarmDB.h"

#include <algorithm>
#include <vector>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MDblName.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Connection.h"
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

namespace {

// The rows named like the placeholder in any letter case. The placeholder is plain ASCII, so SQL's
// lower() (ASCII only, no collation) tells them exactly; a small partial index holds just those rows.
std::string PlaceholderTerm() {
    std::string lower(kPlaceholderName);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return "lower(Name) = '" + lower + "'";
}

struct SweptTable {
    const char* table;
    const char* index;
};
// In the order of the sweep: a text group or group goes only once nothing hangs below it.
constexpr SweptTable kSwept[] = {
    {"TidxGroups", "TidxGroups_Placeholders"},  {"TalaGroups", "TalaGroups_Placeholders"},
    {"TalaMessages", "TalaMessages_Placeholders"}, {"TalaMessageClasses", "TalaMessageClasses_Placeholders"},
    {"TidxTexts", "TidxTexts_Placeholders"},
};

std::vector<long> Longs(data::Connection& cnn, const std::string& sql, const std::vector<core::Variant>& params = {}) {
    std::vector<long> out;
    auto rs = cnn.Execute(sql, params);
    for (; !rs->EOF(); rs->MoveNext()) {
        const core::Variant v = rs->Fields(0L).Value();
        if (!v.IsNull() && !v.IsEmpty()) out.push_back(core::CLng(v));
    }
    rs->Close();
    return out;
}

bool Any(data::Connection& cnn, const std::string& sql, long id) {
    return !Longs(cnn, sql + " LIMIT 1", {core::Variant(id)}).empty();
}

void Run(data::Connection& cnn, const std::string& sql, long id) { cnn.Execute(sql, {core::Variant(id)}); }

// Made once per project opened for writing, all in one transaction, so that a project another
// editor is writing to costs the start one wait at most; a project that cannot take them (read-only,
// busy) is swept all the same, by reading its tables.
void EnsurePlaceholderIndexes(data::Connection& cnn) {
    std::vector<const SweptTable*> missing;
    for (const SweptTable& t : kSwept)
        if (Longs(cnn, "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?", {core::Variant(t.index)}).empty())
            missing.push_back(&t);
    if (missing.empty()) return;
    core::Try([&] {
        const long level = cnn.BeginTrans();
        try {
            for (const SweptTable* t : missing)
                cnn.Execute(std::string("CREATE INDEX IF NOT EXISTS ") + t->index + " ON " + t->table + " (ID) WHERE " +
                            PlaceholderTerm());
            cnn.CommitTrans();
        } catch (const core::Error&) {
            if (cnn.TransactionLevel() >= level) core::Try([&] { cnn.RollbackTrans(); });
            throw;
        }
    });
}

// The leftover placeholder rows that can go without leaving anything behind that pointed to them.
struct Leftovers {
    std::vector<long> textGroups, groups, messages, classes, texts;
    bool Empty() const {
        return textGroups.empty() && groups.empty() && messages.empty() && classes.empty() && texts.empty();
    }
};

std::string IdList(const std::vector<long>& ids) {
    std::string out;
    for (long id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

Leftovers FindLeftovers(data::Connection& cnn) {
    const std::string where = " WHERE " + PlaceholderTerm();
    Leftovers l;
    // A text group, group or class that something still hangs on is a real one that another program
    // named so: it stays, so that no message, text or group is left without its parent.
    for (long id : Longs(cnn, "SELECT ID FROM TidxGroups" + where))
        if (!Any(cnn, "SELECT 1 FROM TidxGroups WHERE ParentID = ?", id) &&
            !Any(cnn, "SELECT 1 FROM TidxTexts WHERE ParentID = ?", id))
            l.textGroups.push_back(id);
    for (long id : Longs(cnn, "SELECT ID FROM TalaGroups" + where))
        if (id != 0 && !Any(cnn, "SELECT 1 FROM TalaGroups WHERE ParentID = ?", id) &&
            !Any(cnn, "SELECT 1 FROM TalaMessages WHERE ParentID = ?", id))
            l.groups.push_back(id);
    l.messages = Longs(cnn, "SELECT ID FROM TalaMessages" + where);
    for (long id : Longs(cnn, "SELECT ID FROM TalaMessageClasses" + where))
        if (!Any(cnn, "SELECT 1 FROM TalaMessages WHERE ClassID = ?", id)) l.classes.push_back(id);
    // A text still named by a row that stays is in use.
    const std::vector<long> texts = Longs(cnn, "SELECT ID FROM TidxTexts" + where);
    if (!texts.empty()) {
        const std::string list = "(" + IdList(texts) + ")";
        std::vector<long> used = Longs(cnn, "SELECT TextID FROM TalaMessages WHERE TextID IN " + list);
        for (long id : Longs(cnn, "SELECT TextID FROM TalaGroups WHERE TextID IN " + list)) used.push_back(id);
        for (int n = 1; n <= 4; ++n)
            for (long id : Longs(cnn, "SELECT Sign" + std::to_string(n) + " FROM TalaMessageClasses WHERE Sign" +
                                          std::to_string(n) + " IN " + list))
                used.push_back(id);
        for (long id : texts)
            if (std::find(used.begin(), used.end(), id) == used.end()) l.texts.push_back(id);
    }
    return l;
}

void DeleteLeftovers(data::Connection& cnn, const Leftovers& l) {
    for (long id : l.textGroups) Run(cnn, "DELETE FROM TidxGroups WHERE ID = ?", id);
    for (long id : l.groups) {
        // Its runtime-name text and its own text group, when they hold nothing else.
        Run(cnn, "DELETE FROM TidxTexts WHERE ID = (SELECT TextID FROM TalaGroups WHERE ID = ?)", id);
        Run(cnn,
            "DELETE FROM TidxGroups WHERE Parameter = ?1 AND Type = -1 AND NOT EXISTS (SELECT 1 FROM TidxTexts t "
            "WHERE t.ParentID = TidxGroups.ID) AND NOT EXISTS (SELECT 1 FROM TidxGroups c WHERE c.ParentID = TidxGroups.ID)",
            id);
        Run(cnn, "DELETE FROM TalaGroups WHERE ID = ?", id);
    }
    for (long id : l.messages) {
        // The message goes with its text and its free-parameter values.
        Run(cnn, "DELETE FROM TalaMessageOutput WHERE ParentID = ?", id);
        Run(cnn, "DELETE FROM TidxTexts WHERE ID = (SELECT TextID FROM TalaMessages WHERE ID = ?)", id);
        Run(cnn, "DELETE FROM TalaMessages WHERE ID = ?", id);
    }
    for (long id : l.classes) Run(cnn, "DELETE FROM TalaMessageClasses WHERE ID = ?", id);
    for (long id : l.texts) Run(cnn, "DELETE FROM TidxTexts WHERE ID = ?", id);
}

}  // namespace

void DeleteNewPlaceholders() {
    ADOAlarmDesigner* env = g_env.get();
    if (!env) return;
    data::Connection& cnn = env->Alarme();
    core::Try([&] {
        EnsurePlaceholderIndexes(cnn);
        const Leftovers leftovers = FindLeftovers(cnn);
        if (leftovers.Empty()) return;
        // All of them or none: a sweep that fails part way leaves the project as it found it.
        const long level = cnn.BeginTrans();
        try {
            DeleteLeftovers(cnn, leftovers);
            cnn.CommitTrans();
        } catch (const core::Error&) {
            if (cnn.TransactionLevel() >= level) core::Try([&] { cnn.RollbackTrans(); });
            throw;
        }
    });
    // A recordset that was open shows the rows as they are now, from its first row.
    for (data::Recordset* rs : {&env->rsALAMsgTxtGrp(), &env->rsALAGrp(), &env->rsALAMsg(), &env->rsALAMsgCls(),
                                &env->rsALAMsgTxt()})
        core::Try([&] {
            if (rs->State() != data::adStateOpen) return;
            rs->Requery();
            if (rs->RecordCount() != 0) rs->MoveFirst();
        });
}

}  // namespace pnalarm
