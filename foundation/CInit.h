#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/Object.h"
#include "core/Variant.h"
#include "foundation/CInitItems.h"

namespace pnalarm {

class SettingsFile;
struct CInitItem;

// The settings store of a window: a tree of items addressed by dotted paths that name members of the
// window and its controls (`tdbM.Splits(1).Columns("Comment").Width`, `Me.Font.Size`) or plain keys
// ("SaveOnExit"). Filled from the component's default text, overlaid with the settings file, applied
// to and pulled from the window's members by name, and written back to the file.
class CInit {
public:
    CInit();
    ~CInit();
    CInit(const CInit&) = delete;
    CInit& operator=(const CInit&) = delete;

    // The window whose members the paths name; not owned, must outlive the calls that use it.
    core::Object* Motherobject() const { return m_motherobject; }
    void SetMotherobject(core::Object* window) { m_motherobject = window; }
    // The settings file access used by LoadInits, SaveInits and WriteToIni; not owned.
    void SetSettingsFile(SettingsFile* file) { m_settingsFile = file; }

    // Section := Name; loads the default text of that name (see LoadInitText).
    void LoadDefaultInit(std::string_view Name);
    // Lines end with CR LF; each line key=value with exactly one "=" and a non-empty key stores
    // StringToValue(value) under key; other lines are skipped.
    void LoadInitText(std::string_view text);
    // Re-reads every leaf of the tree from the file (keys the tree lacks are never read). A stored
    // text that does not fit the kind of the value it replaces (a word for a number) is ignored.
    void LoadInits(std::string_view path);
    // Writes every leaf to the file; an empty path keeps the file of the last load or save. A key the
    // file refuses does not stop the others: they are all written, then one core::Error (text 1562,
    // the number of the first refusal) names every refused key.
    void SaveInits(std::string_view path = {});
    // Pulls the live values of Name (a leaf, or every leaf below an inner node) from the window.
    // Raises core::Error when the tree does not hold Name.
    void GetInitFromControl(std::string_view Name);
    // Applies Name (a leaf, or every leaf below, in insertion order) to the window; nothing when the
    // tree does not hold Name. A stored value that the member refuses is skipped.
    void SetInitToControl(std::string_view Name, const core::Variant& val = {});
    // SetInitToControl for each control of the window (a forms::Form), by its name, or name(index)
    // for an element of a control array. Errors are ignored control by control.
    void SetInitToMotherObject();
    void WriteAValueToCInits(std::string_view key, const core::Variant& val);
    core::Variant ReadAValueFromCInits(std::string_view key, const core::Variant& DefaultVal) const;
    // Removes the leaf (or subtree) of key and every inner node left without children.
    // Raises core::Error when the last part is missing.
    void DeleteAValueInCInits(std::string_view key);
    bool ParamExist(std::string_view key) const;
    // Writes one key directly, whether or not the tree holds it.
    void WriteToIni(std::string_view Entry, const core::Variant& val);

    const CInitItems& Items() const { return m_items; }
    const std::string& Section() const { return m_section; }
    const std::string& File() const { return m_file; }

    // Text to value: True/False words, digit-led numbers with "," or "." as decimal point, else the
    // text without its leading blanks.
    static core::Variant StringToValue(std::string_view text);
    // Value to text: strings unchanged, "True"/"False", numbers in the user's regional format.
    static std::string ValueToString(const core::Variant& val);

private:
    CInitItem* FindInitItem(std::string_view path) const;
    void SetPropertyByPath(core::Object* object, std::string_view path, const core::Variant& value);
    std::optional<core::Variant> GetPropertyByPath(core::Object* object, std::string_view path);
    SettingsFile& RequireSettingsFile();

    core::Object* m_motherobject = nullptr;
    SettingsFile* m_settingsFile = nullptr;
    CInitItems m_items;
    std::string m_section;
    std::string m_file;
};

}  // namespace pnalarm
