/*
 * Loads the project's languages from one recordset, finds each one's text column in a second, and
 * keeps them as an ordered list with a lookup by "L" + LCID. Init has to run first: it fills the
 * list that the language box is built from and stores the path that ProjectLanguage opens. Once
 * InitLanguageComboBox has bound a box, a click there runs m_Combo_Click, which moves the edited
 * LCID and raises LanguageChanged with the new and the old language. The box is held weakly and
 * unbound on destruction, because its click handler points back to this object.
 */
#include "foundation/CDBLanguages.h"

#include <cmath>

#include "com/CreateObject.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Recordset.h"
#include "forms/ComboBox.h"
#include "studio/services/ProjectFileReader.h"
#include "studio/services/StudioRegistry.h"
#include "win32/LocaleInfo.h"
#include "win32/Registry.h"

namespace pnalarm {

namespace {

// Open when closed, show every row, stand on the first.
void OpenLanguageRecordset(data::Recordset& rs) {
    if (rs.State() == data::adStateClosed) rs.Open();
    rs.SetFilter(core::Variant(std::string()));
    if (rs.RecordCount() > 0) rs.MoveFirst();
}

std::string Key(std::int32_t lcid) { return "L" + std::to_string(lcid); }

// The number a fixed-width field of the font text begins with (1-based start, "." as decimal point).
double FontField(std::string_view text, long start, long length) { return core::Val(core::Mid(text, start, length)); }

}  // namespace

CDBLanguages::CDBLanguages() = default;

CDBLanguages::~CDBLanguages() { Unbind(); }

CDBLanguage& CDBLanguages::Item(const core::Variant& Index) const {
    // A string is always taken as a key, even when it looks like a number: "2" is looked up as a
    // key, while the number 2 gives the second language.
    if (Index.IsString()) {
        if (CDBLanguage* l = Find(Index.StringRef())) return *l;
        throw core::Error(core::err::InvalidProcedureCall,
                          "The project has no language " + Index.StringRef());
    }
    const long pos = core::CLng(Index);
    if (pos < 1 || pos > Count())
        throw core::Error(core::err::SubscriptOutOfRange,
                          "Subscript out of range: language " + std::to_string(pos) + " of " + std::to_string(Count()));
    return *m_languages[pos - 1];
}

CDBLanguage* CDBLanguages::Find(std::string_view key) const {
    auto it = m_byKey.find(std::string(key));
    return it == m_byKey.end() ? nullptr : it->second;
}

void CDBLanguages::SetStudioServices(com::ComPtr<studio::StudioServices> services) { m_services = std::move(services); }

bool CDBLanguages::Init(data::Recordset& rsIdxTxt, data::Recordset& rsTLanguages, std::string_view prjPath) {
    if (!m_services) m_services = com::CreateObjectAs<studio::StudioServices>(studio::StudioServices::CLSID);
    core::Variant lcid = m_services->GetRegistry()->ReadValue(win32::HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvane\\Pelnova\\4.0",
                                                             "LCID", core::Variant(1031));
    m_developerLanguage = core::CInt(lcid);
    m_projectPath = std::string(prjPath);

    OpenLanguageRecordset(rsIdxTxt);
    OpenLanguageRecordset(rsTLanguages);
    // A second Init starts from an empty list, so pointers obtained earlier from Item or Find must
    // not be used after it.
    ClearLanguages();
    if (rsTLanguages.RecordCount() > 0) {
        rsTLanguages.MoveFirst();
        const long fieldCount = rsIdxTxt.FieldCount();
        // The count is taken once and MoveNext stands outside the usability test, so a skipped row
        // still moves the cursor on.
        for (long n = rsTLanguages.RecordCount(); n > 0; --n) {
            const core::Variant vLcid = rsTLanguages.Fields("LCID").Value();
            const core::Variant vLayout = rsTLanguages.Fields("kbLayout").Value();
            const core::Variant vFont = rsTLanguages.Fields("Font").Value();
            // The table is shared with the studio: a row it left half filled or doubled costs only
            // that row, never the start of the editor.
            std::int32_t id = 0, layout = 0;
            // The Null tests come first and cut the expression short, so the conversions never see
            // a Null; a conversion that fails makes the row unusable.
            bool usable = !vLcid.IsNull() && !vLayout.IsNull() && !vFont.IsNull() && core::Try([&] {
                id = core::CLng(vLcid);
                layout = core::CLng(vLayout);
            });
            // The first row of an LCID wins: with two rows for 1033, the second finds "L1033"
            // present and is passed over.
            if (usable && !Find(Key(id))) {
                std::int16_t colIndex = -1;
                const std::string col = Key(id);
                for (long i = fieldCount - 1; i >= 0; --i) {
                    if (rsIdxTxt.Fields(i).Name() == col) {
                        colIndex = static_cast<std::int16_t>(i);
                        break;
                    }
                }
                AddLanguage(id, layout, StringToFont(core::CStr(vFont)), colIndex);
            }
            rsTLanguages.MoveNext();
        }
    }
    rsTLanguages.Close();
    rsIdxTxt.Close();
    return false;
}

void CDBLanguages::AddLanguage(std::int32_t LCID, std::int32_t kbLayout, forms::FontPtr font, std::int16_t ColIndex) {
    auto l = std::make_shared<CDBLanguage>();
    l->LCID = LCID;
    l->DBColName = Key(LCID);
    l->kbLayout = kbLayout;
    l->Font = std::move(font);
    l->ColIndex = ColIndex;
    // The name is fixed here in the studio language of this moment, so Init reads
    // m_developerLanguage before it adds languages; a later SetDeveloperLanguage does not rename
    // them.
    l->HeaderString = GetNameFromLLCID(l->DBColName, m_developerLanguage);
    // The map takes the raw pointer before the next line moves l away. It stays valid when the
    // vector grows, because only the shared pointers move, not the languages.
    m_byKey.emplace(l->DBColName, l.get());
    m_languages.push_back(std::move(l));
}

void CDBLanguages::ClearLanguages() {
    m_byKey.clear();
    m_languages.clear();
}

// Each member is set in its own Try, so one refused value leaves the others intact. For example
// "700 " in positions 56 to 59 gives weight 700, and any number but 0 in positions 36 to 39 gives
// bold. A text that ends early yields 0 for the missing fields, hence not bold and not italic.
forms::FontPtr CDBLanguages::StringToFont(std::string_view sFont) {
    auto f = std::make_shared<forms::Font>();
    // Position 32 is both the name's last character and the size's first, as the studio writes it.
    core::Try([&] { f->SetName(core::RTrim(core::Mid(sFont, 1, 32))); });
    core::Try([&] { f->SetSize(static_cast<float>(FontField(sFont, 32, 4))); });
    core::Try([&] { f->SetBold(FontField(sFont, 36, 4) != 0); });
    core::Try([&] { f->SetCharset(core::CInt(FontField(sFont, 40, 4))); });
    core::Try([&] { f->SetItalic(FontField(sFont, 44, 4) != 0); });
    core::Try([&] { f->SetStrikethrough(FontField(sFont, 48, 4) != 0); });
    core::Try([&] { f->SetUnderline(FontField(sFont, 52, 4) != 0); });
    core::Try([&] { f->SetWeight(core::CInt(FontField(sFont, 56, 4))); });  // last: it decides the boldness
    return f;
}

std::string CDBLanguages::GetNameFromLLCID(std::string_view LLCID, std::int32_t displayLanguage) {
    // Drops the leading letter: "L1031" gives 1031. A number that CLng refuses returns the text as
    // it came.
    const double number = core::Val(core::Mid(LLCID, 2));
    std::int32_t lcid = 0;
    if (!core::Try([&] { lcid = core::CLng(number); })) return std::string(LLCID);
    try {
        return win32::GetLocaleInfo(lcid, win32::LOCALE_SLANGUAGE, displayLanguage);
    } catch (const core::Error&) {
        return Key(lcid);  // a language the system does not know is shown by its column name
    }
}

void CDBLanguages::InitLanguageComboBox(forms::ComboBox& cmb, std::int32_t LCID) {
    // Only a box owned by a shared pointer can be watched weakly, which is what lets the box be
    // destroyed before this object.
    auto shared = std::dynamic_pointer_cast<forms::ComboBox>(cmb.weak_from_this().lock());
    if (!shared)
        throw core::Error(core::err::InvalidProcedureCall, "The language box " + cmb.Name() + " belongs to no form");
    // Must precede the new binding, which overwrites the subscription number needed to detach the
    // previous box.
    Unbind();
    m_combo = shared;
    // Subscribed before the list is filled, so the selections made below already pass through
    // m_Combo_Click.
    m_comboSubscription = cmb.Click.Subscribe([this] { m_Combo_Click(); });
    cmb.Clear();
    if (LCID != -1) m_actualLCID = LCID;
    for (const auto& l : m_languages) {
        cmb.AddItem(l->HeaderString);
        cmb.SetItemData(cmb.NewIndex(), l->LCID);
        if (l->LCID == m_actualLCID) cmb.SetListIndex(cmb.NewIndex());
    }
    // Reached without a selection when the wanted LCID is not among the project's languages.
    if (cmb.ListIndex() == -1) cmb.SetListIndex(0);
    m_actualLCID = cmb.ItemData(cmb.ListIndex());
}

void CDBLanguages::m_Combo_Click() {
    auto cmb = m_combo.lock();
    if (!cmb) return;
    // Looked up before the next line overwrites m_actualLCID, otherwise the old language would be
    // lost. If reading the item data fails, the LCID stays and both arguments name the same
    // language.
    CDBLanguage* old = Find(Key(m_actualLCID));
    core::Try([&] { m_actualLCID = cmb->ItemData(cmb->ListIndex()); });
    CDBLanguage* now = Find(Key(m_actualLCID));
    core::Try([&] { LanguageChanged.Raise(now, old); });
}

void CDBLanguages::Unbind() {
    // A box that is already gone needs no unsubscribing. With nothing bound the method changes
    // nothing, so it can be called repeatedly.
    if (auto cmb = m_combo.lock()) cmb->Click.Unsubscribe(m_comboSubscription);
    m_combo.reset();
    m_comboSubscription = 0;
}

core::Variant CDBLanguages::ProjectLanguage() const {
    auto reader = com::CreateObjectAs<studio::ProjectFileReader>(studio::ProjectFileReader::CLSID);
    const long handle = reader->Open(m_projectPath);
    // Closes the handle on every way out, also when ReadValue raises an error. Declared after
    // reader, it is destroyed first, while the reader still exists; an error from Close is
    // swallowed so that it cannot leave the destructor.
    struct Closer {
        studio::ProjectFileReader& r;
        long h;
        ~Closer() {
            core::Try([&] { r.Close(h); });
        }
    } closer{*reader, handle};
    return reader->ReadValue(handle, "Global", "LCID", core::Variant());
}

}  // namespace pnalarm
