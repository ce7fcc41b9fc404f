#include "alarmdata/MPNAlarmHirarchFunc.h"

#include <cstdint>
#include <limits>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDblName.h"
#include "alarmdata/MSurfingTree.h"
#include "core/Error.h"
#include "foundation/MResources.h"

namespace pnalarm {

namespace {

std::string g_currentNodeKey;

bool StartsWith(std::string_view s, std::string_view prefix) {
    return !prefix.empty() && s.substr(0, prefix.size()) == prefix;
}

// A copy of a copy keeps one prefix: strips "KopieVon", or "Kopie(" digits "Von" when all three
// really stand at the start.
std::string BaseName(std::string_view name) {
    const std::string copyOf = GetResourceText(301);
    const std::string copyOpen = GetResourceText(302);
    const std::string copyOfSuffix = GetResourceText(303);
    if (StartsWith(name, copyOf)) return std::string(name.substr(copyOf.size()));
    if (StartsWith(name, copyOpen)) {
        std::string_view rest = name.substr(copyOpen.size());
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
        if (digits > 0 && rest.substr(digits, copyOfSuffix.size()) == copyOfSuffix)
            return std::string(rest.substr(digits + copyOfSuffix.size()));
    }
    return std::string(name);
}

}  // namespace

const std::string& CurrentNodeKey() { return g_currentNodeKey; }
void SetCurrentNodeKey(std::string key) { g_currentNodeKey = std::move(key); }

void RequeryMessageTable() {
    ADOAlarmDesigner* env = AlarmDataEnv().get();
    if (!env) return;
    data::Recordset& view = env->rstabAlaMsg();
    core::Try([&] { view.Close(); });
    core::Try([&] { env->Run("tabAlaMsg", std::to_string(KeyToID(g_currentNodeKey))); });
    InitNameList(view, "Msg");
}

std::string MakeCopyName(std::string_view name, std::string_view kind) {
    // Without a set no candidate is ever free; fail instead of counting forever.
    if (!HasNameSet(kind))
        throw core::Error(core::err::InvalidProcedureCall, "There is no name set of kind '" + std::string(kind) + "'");
    const std::string base = BaseName(name);
    std::string candidate = base;
    for (std::int32_t counter = 1; !IsNameFree(candidate, kind); ++counter) {
        if (counter == std::numeric_limits<std::int32_t>::max())
            throw core::Error(core::err::Overflow, "Overflow: no free copy name for '" + base + "'");
        if (counter == 1) candidate = GetResourceText(301) + base;
        else candidate = GetResourceText(302) + std::to_string(counter) + GetResourceText(303) + base;
    }
    return candidate;
}

}  // namespace pnalarm
