#include "alarmdata/MPNAlarmHirarchFunc.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/CHNd.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDblName.h"
#include "alarmdata/MSurfingTree.h"
#include "core/Error.h"
#include "forms/StatusBar.h"
#include "foundation/MResources.h"

namespace pnalarm {

namespace {

std::string g_currentNodeKey;
std::array<std::int32_t, 4> g_funcCounters{};

std::int32_t Add32(std::int32_t a, std::int32_t b) {
    // Adds in 64 bits, where two 32-bit values cannot overflow: 2147483647 + 1 gives 2147483648,
    // which fails the range test and raises the error.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max() || sum < std::numeric_limits<std::int32_t>::min())
        throw core::Error(core::err::Overflow, "Overflow: a function counter passed the range of a Long");
    return static_cast<std::int32_t>(sum);
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    // An empty prefix counts as no match, so an empty resource text strips nothing.
    return !prefix.empty() && s.substr(0, prefix.size()) == prefix;
}

// A copy of a copy keeps one prefix: strips "KopieVon", or "Kopie(" digits "Von" when all three
// really stand at the start.
std::string BaseName(std::string_view name) {
    const std::string copyOf = GetResourceText(301);
    const std::string copyOpen = GetResourceText(302);
    const std::string copyOfSuffix = GetResourceText(303);
    // A name that is only a prefix keeps it: an empty base would make an empty copy name.
    if (StartsWith(name, copyOf) && name.size() > copyOf.size()) return std::string(name.substr(copyOf.size()));
    if (StartsWith(name, copyOpen)) {
        std::string_view rest = name.substr(copyOpen.size());
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
        if (digits > 0 && rest.substr(digits, copyOfSuffix.size()) == copyOfSuffix &&
            rest.size() > digits + copyOfSuffix.size())
            return std::string(rest.substr(digits + copyOfSuffix.size()));
    }
    return std::string(name);
}

// Texts 191 to 195 of the status bar, looked up once per studio language: a long copy or paste
// shows its counts once per row.
const std::array<std::string, 5>& PanelTexts() {
    static std::int32_t language = -1;
    static std::array<std::string, 5> texts;
    const std::int32_t now = StudioLanguage();
    if (now != language || now == 0) {
        for (int i = 0; i < 5; ++i) texts[static_cast<std::size_t>(i)] = GetResourceText(191 + i);
        language = now;
    }
    return texts;
}

}  // namespace

CHNds& HierarchyBuffer() {
    static CHNds buffer;
    return buffer;
}

const std::array<std::int32_t, 4>& FuncCounters() { return g_funcCounters; }

void ShowFuncStatus(forms::StatusBar& sb, std::string_view FuncName, std::int32_t& Groups, std::int32_t& Messages,
                    std::int32_t& ValueAlarms, long Mode, std::int32_t Classes) {
    std::array<std::int32_t, 4>& c = g_funcCounters;
    const std::array<std::string, 5>& texts = PanelTexts();
    // Panel 1 reads prefix followed by name; an unknown mode empties it.
    std::string_view prefix, name;
    switch (Mode) {
        case kFuncStatusAdd: {
            // All three or none: a counter that would overflow leaves the others as they were.
            const std::array<std::int32_t, 4> next{Add32(c[0], Groups), Add32(c[1], Messages),
                                                   Add32(c[2], ValueAlarms), 0};
            c = next;
            prefix = texts[0];
            name = FuncName;
            break;
        }
        case kFuncStatusReset:
            c = {0, 0, 0, 0};
            prefix = texts[0];
            break;
        case kFuncStatusSet:
            c = {Groups, Messages, ValueAlarms, Classes};
            prefix = texts[0];
            name = FuncName;
            break;
        case kFuncStatusRead:
            Groups = c[0];
            Messages = c[1];
            ValueAlarms = c[2];
            return;
        default:
            break;
    }
    // A panel whose text stays is not set again: a long operation counts once per row.
    auto show = [&](int index, std::string_view head, std::string_view tail) {
        forms::Panel& panel = sb.Panels(index);
        const std::string& shown = panel.Text();
        if (shown.size() == head.size() + tail.size() && shown.compare(0, head.size(), head) == 0 &&
            shown.compare(head.size(), tail.size(), tail) == 0)
            return;
        panel.SetText(std::string(head) + std::string(tail));
    };
    show(1, prefix, name);
    for (int i = 0; i < 4; ++i) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, c[static_cast<std::size_t>(i)]).ptr;
        show(i + 2, texts[static_cast<std::size_t>(i + 1)], std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
}

const std::string& CurrentNodeKey() { return g_currentNodeKey; }
void SetCurrentNodeKey(std::string key) { g_currentNodeKey = std::move(key); }

void RequeryMessageTable() {
    ADOAlarmDesigner* env = AlarmDataEnv().get();
    if (!env) return;
    data::Recordset& view = env->rstabAlaMsg();
    // A failing close or query is ignored here, and the name set is rebuilt in either case from
    // what the view then holds.
    core::Try([&] { view.Close(); });
    core::Try([&] { env->Run("tabAlaMsg", std::to_string(KeyToID(g_currentNodeKey))); });
    InitNameList(view, "Msg");
}

std::string MakeCopyName(std::string_view name, std::string_view kind) {
    // Without a set no candidate is ever free; fail instead of counting forever.
    if (!HasNameSet(kind))
        throw core::Error(core::err::InvalidProcedureCall, "There is no name set of kind '" + std::string(kind) + "'");
    return MakeCopyName(name, [&](std::string_view candidate) { return IsNameFree(candidate, kind); });
}

std::string MakeCopyName(std::string_view name, const std::function<bool(std::string_view)>& isFree) {
    const std::string base = BaseName(name);
    auto acceptable = [&](const std::string& candidate) {
        return !candidate.empty() && !IsPlaceholderName(candidate) && isFree(candidate);
    };
    std::string candidate = base;
    for (std::int32_t counter = 1; !acceptable(candidate); ++counter) {
        if (counter == std::numeric_limits<std::int32_t>::max())
            throw core::Error(core::err::Overflow, "Overflow: no free copy name for '" + base + "'");
        if (counter == 1) candidate = GetResourceText(301) + base;
        else candidate = GetResourceText(302) + std::to_string(counter) + GetResourceText(303) + base;
    }
    return candidate;
}

}  // namespace pnalarm
