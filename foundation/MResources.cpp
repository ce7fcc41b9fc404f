/*
 * Keeps the editor's texts in one hash table and filters the keys typed into its dialogs.
 * InitResources picks the language offset, builds a new table and fills it through
 * AddResourceTexts; GetResourceText then adds the offset to the number and looks up the resulting
 * key. The table, offset and language are globals without a lock, so callers have to stay on one
 * thread. CheckKeyAscii uses none of them.
 */
#include "foundation/MResources.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "core/Locale.h"
#include "core/Text.h"
#include "foundation/MResourceTable.h"
#include "foundation/MStudioServices.h"

namespace pnalarm {

namespace {

using TextTable = std::unordered_map<std::string, std::string, core::TextHash, core::TextEq>;

std::unique_ptr<TextTable> g_table;
std::int32_t g_offset = 0;
std::int32_t g_studioLanguage = 0;

// Distance between the languages in the key space: text 407 is stored as "R407" in German and
// "R100407" in English. Numbers have to stay below 100000, or a German key would fall into the
// English range.
constexpr std::int64_t kLanguageSlot = 100000;

TextTable& Table() {
    // Created on demand, so texts can be added before InitResources, and a lookup after
    // UnloadResources meets an empty table instead of a null pointer.
    if (!g_table) g_table = std::make_unique<TextTable>();
    return *g_table;
}

// "R" and the decimal digits of the slot number; false when it leaves the 32-bit range.
bool MakeKey(std::int64_t n, std::string& key) {
    // The sum arrives in 64 bits, so this test sees the true value and not a wrapped one.
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return false;
    key = "R" + std::to_string(n);
    return true;
}

bool Contains(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

void InitResources(std::int32_t studioLanguage) {
    g_studioLanguage = studioLanguage;
    // Any other LCID leaves g_offset alone: 1036 after 1033 still gives English texts, although
    // StudioLanguage then answers 1036.
    if (studioLanguage == 1031) g_offset = 0;
    else if (studioLanguage == 1033) g_offset = static_cast<std::int32_t>(kLanguageSlot);
    g_table = std::make_unique<TextTable>();
    // Has to come before FillResourceTable: the first text under a key stays, so the second add of
    // 10 to 12 changes nothing.
    LoadCommonResourceTexts();
    FillResourceTable();
}

// The registry is read before anything is replaced, so a failure there leaves the present table
// and language in force.
void InitResources() { InitResources(static_cast<std::int32_t>(ReadStudioLanguage())); }

std::int32_t StudioLanguage() { return g_studioLanguage; }

void AddResourceTexts(std::int32_t id, const std::vector<std::string>& texts) {
    TextTable& table = Table();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string key;
        if (!MakeKey(std::int64_t{id} + static_cast<std::int64_t>(i) * kLanguageSlot, key)) continue;
        table.emplace(std::move(key), texts[i]);  // a present key keeps its first text
    }
}

void LoadCommonResourceTexts() {
    for (const ResourceTextRow& r : ResourceTableRows())
        if (IsCommonResourceText(r.id)) AddResourceTexts(r.id, {r.german, r.english});
}

std::string GetResourceText(std::int32_t id) {
    std::string key;
    if (MakeKey(std::int64_t{id} + g_offset, key)) {
        const TextTable& table = Table();
        auto it = table.find(key);
        if (it != table.end()) return it->second;
    }
    return "Resource " + std::to_string(id) + " not found";
}

bool ResourceTextsInGerman() { return g_offset == 0; }

void UnloadResources() {
    g_table.reset();
    g_offset = 0;
    g_studioLanguage = 0;
}

std::int16_t CheckKeyAscii(std::int32_t kind, std::int16_t key) {
    constexpr std::int16_t kBackspace = 8;
    if (key == kBackspace) return key;
    // Codes outside ASCII are never in an allow-list and never in a refuse-list.
    const bool ascii = key >= 0 && key < 128;
    // The '\0' is a filler for codes outside ASCII; the ascii flag decides those, so they fail the
    // allow-lists and pass the refuse-lists.
    const char c = ascii ? static_cast<char>(key) : '\0';
    auto allowOnly = [&](std::string_view set) { return ascii && Contains(set, c); };
    auto refuse = [&](std::string_view set) { return !(ascii && Contains(set, c)); };
    bool allowed = false;
    switch (kind) {
        case 0: allowed = refuse("\"#"); break;
        case 1: allowed = refuse(" \"#"); break;
        case 2: allowed = allowOnly("0123456789"); break;
        // Only lower-case hex digits pass here; unlike kinds 6 and 7, the key is not lowered
        // first.
        case 3: allowed = allowOnly("0123456789abcdef"); break;
        case 4: allowed = allowOnly("+-0123456789"); break;
        case 5: {
            // The separator is asked for at each key press, so the filter follows the locale: with
            // a comma, "1,5" can be typed and "1.5" cannot.
            std::string set(1, core::Locale::DecimalSeparator());
            set += "+-0123456789eE";
            allowed = allowOnly(set);
            break;
        }
        case 6: allowed = ascii && Contains("abcdefghijklmnopqrstuvwxyz_1234567890", Lower(c)); break;
        case 7: allowed = ascii && Contains("abcdefghijklmnopqrstuvwxyz_1234567890.", Lower(c)); break;
        case 8: allowed = refuse("\\/:*?\"<>| "); break;
        case 9: allowed = refuse("/*?<>|\" "); break;
        default: allowed = false; break;
    }
    return allowed ? key : std::int16_t{0};
}

}  // namespace pnalarm
