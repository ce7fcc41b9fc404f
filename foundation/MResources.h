#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pnalarm {

// The editor's numbered texts (German and English) and the key filter of its dialogs.
// Runs on the studio's user-interface thread only.

// Builds the table anew for the studio language (an LCID): 1031 German, 1033 English, any other
// value keeps the language chosen before (German at first).
void InitResources(std::int32_t studioLanguage);
// The same for the studio language that the studio's registry holds (1031 when it holds none).
// A failure of the registry reader reaches the caller.
void InitResources();
// The LCID given to the last InitResources (0 before the first).
std::int32_t StudioLanguage();

// Stores texts[i] under the key of id in language slot i (0 German, 1 English). A key that is
// present keeps its first text; a failing add is skipped.
void AddResourceTexts(std::int32_t id, const std::vector<std::string>& texts);
void LoadCommonResourceTexts();

// The text of id in the current language, or "Resource <id> not found". Never fails.
std::string GetResourceText(std::int32_t id);
// True while GetResourceText answers in German (language slot 0), false while in English.
bool ResourceTextsInGerman();

// Drops the table and the language, as when the component is unloaded.
void UnloadResources();

// Key-press filter of the dialogs: key when the kind allows it, else 0 (which cancels the key).
// Backspace (8) always passes.
std::int16_t CheckKeyAscii(std::int32_t kind, std::int16_t key);

}  // namespace pnalarm
