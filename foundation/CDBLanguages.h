#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "com/ComPtr.h"
#include "core/Text.h"
#include "core/Variant.h"
#include "forms/Event.h"
#include "forms/Font.h"
#include "foundation/CDBLanguage.h"
#include "studio/services/StudioServices.h"

namespace data {
class Recordset;
}
namespace forms {
class ComboBox;
}

namespace pnalarm {

// The languages of the open project (TcfgLanguages), the language being edited and the window's
// language box. Runs on the user-interface thread only.
class CDBLanguages {
public:
    CDBLanguages();
    ~CDBLanguages();  // lets go of the language box
    CDBLanguages(const CDBLanguages&) = delete;
    CDBLanguages& operator=(const CDBLanguages&) = delete;

    // The studio language (an LCID), read by Init.
    std::int16_t DeveloperLanguage() const { return m_developerLanguage; }
    void SetDeveloperLanguage(std::int16_t v) { m_developerLanguage = v; }
    // The language being edited.
    std::int32_t actualLCID() const { return m_actualLCID; }
    void SetActualLCID(std::int32_t v) { m_actualLCID = v; }

    // Index: the key "L" + LCID (ignoring case) or a 1-based position. Raises core::Error 5 for a
    // missing key, 9 for a position out of range.
    CDBLanguage& Item(const core::Variant& Index) const;
    // The language of that key, or nullptr.
    CDBLanguage* Find(std::string_view key) const;
    long Count() const { return static_cast<long>(m_languages.size()); }
    using const_iterator = std::vector<std::shared_ptr<CDBLanguage>>::const_iterator;
    const_iterator begin() const { return m_languages.begin(); }
    const_iterator end() const { return m_languages.end(); }

    // The service object Init reads the registry through; without one, Init creates it by its class id.
    void SetStudioServices(com::ComPtr<studio::StudioServices> services);

    // Loads the languages in the order of the rows of rsTLanguages; ColIndex is the position of each
    // language's column among the fields of rsIdxTxt. Both recordsets are opened when closed and
    // closed at the end. A row with a Null or unreadable LCID, kbLayout or Font, or with an LCID
    // already loaded, is skipped. The result is always False.
    bool Init(data::Recordset& rsIdxTxt, data::Recordset& rsTLanguages, std::string_view prjPath);

    // A font from the studio's fixed-column font text (name 1-32, size 32-35, bold 36-39, charset
    // 40-43, italic 44-47, strikethrough 48-51, underline 52-55, weight 56-59). A value the font
    // refuses (a size of 0) keeps the font's default for that member.
    static forms::FontPtr StringToFont(std::string_view sFont);

    // Fills cmb with the languages (display name, item data the LCID) and selects the edited one
    // (LCID -1 keeps actualLCID), else the first; each selection raises LanguageChanged. From now on
    // the person's choices in cmb change actualLCID. An empty list leaves cmb empty and raises
    // core::Error 380 (actualLCID unchanged). cmb must belong to a form.
    void InitLanguageComboBox(forms::ComboBox& cmb, std::int32_t LCID = -1);

    // The display name of the language "L" + LCID in the user-interface language displayLanguage
    // (Init names the project languages in the studio language); "L" + LCID itself when the system
    // does not know it.
    static std::string GetNameFromLLCID(std::string_view LLCID, std::int32_t displayLanguage = 1033);

    // The project's own language as stored in its project file (through the studio's project-file
    // reader). Its failure reaches the caller.
    core::Variant ProjectLanguage() const;
    const std::string& ProjectPath() const { return m_projectPath; }

    // (actualLanguage, oldLanguage): the language now selected in the box and the one before;
    // nullptr where there is no such project language.
    forms::Event<CDBLanguage*, CDBLanguage*> LanguageChanged;

private:
    void AddLanguage(std::int32_t LCID, std::int32_t kbLayout, forms::FontPtr font, std::int16_t ColIndex);
    void ClearLanguages();
    void Unbind();
    void m_Combo_Click();

    std::int16_t m_developerLanguage = 1031;
    std::int32_t m_actualLCID = 0;
    std::vector<std::shared_ptr<CDBLanguage>> m_languages;
    std::unordered_map<std::string, CDBLanguage*, core::TextHash, core::TextEq> m_byKey;
    std::string m_projectPath;
    com::ComPtr<studio::StudioServices> m_services;
    std::weak_ptr<forms::ComboBox> m_combo;
    int m_comboSubscription = 0;
};

}  // namespace pnalarm
