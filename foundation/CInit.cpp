/*
 * Keeps a window's settings in a tree whose dotted paths also serve as member paths on that
 * window. LoadDefaultInit comes first, since it sets the section and creates the keys; LoadInits
 * then only replaces values of leaves that exist. SetInitToControl and SetInitToMotherObject push
 * leaves to the window through SetPropertyByPath, GetInitFromControl pulls them back, and
 * SaveInits writes them out. The window and the settings file access are borrowed pointers that
 * must be set before the calls that use them.
 */
#include "foundation/CInit.h"

#include <utility>
#include <vector>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "forms/Form.h"
#include "foundation/CInitItem.h"
#include "foundation/InitPath.h"
#include "foundation/InitsResource.h"
#include "foundation/MResources.h"
#include "foundation/SettingsFile.h"

namespace pnalarm {

namespace {

using Leaves = std::vector<std::pair<std::string, CInitItem*>>;

// Depth-first in insertion order; each leaf with its key, the parts joined by ".".
void CollectLeaves(const CInitItems& items, const std::string* prefix, Leaves& out) {
    // The list holds bare pointers into the tree, so the tree must not lose nodes while it is in
    // use. The nodes tdbM, Splits(1) and Width give the key "tdbM.Splits(1).Width". A value on a
    // node with children is not collected.
    for (const auto& item : items) {
        std::string key = prefix ? *prefix + "." + item->Name : item->Name;
        if (item->itms.Count() == 0) out.emplace_back(std::move(key), item.get());
        else CollectLeaves(item->itms, &key, out);
    }
}

// Whether a text read from the file can stand for the value it replaces.
bool FitsKind(const core::Variant& loaded, const core::Variant& before) {
    // Only tests the conversion; the loaded value is kept in its own type. Where a number stood,
    // "abc" is rejected but the text "-5" passes, while a setting that held text accepts anything.
    switch (before.Type()) {
        case core::VarType::Boolean: return core::Try([&] { (void)core::CBool(loaded); });
        case core::VarType::Integer:
        case core::VarType::Long:
        case core::VarType::Single:
        case core::VarType::Double: return core::Try([&] { (void)core::CDbl(loaded); });
        default: return true;
    }
}

// The stored value in the member's own type, so that wide windows and negative positions survive.
// Without a known type a text stays a text and anything else becomes an Integer.
core::Variant ConvertForMember(const core::Variant& value, std::optional<core::VarType> type) {
    // Numbers read from text arrive as Double and get the member's type here. A width of 40000
    // fits a Long member; with no known type it goes through CInt, whose limit is 32767, and the
    // resulting error makes SetPropertyByPath drop the key.
    switch (type.value_or(core::VarType::Empty)) {
        case core::VarType::Integer: return core::CInt(value);
        case core::VarType::Long: return core::CLng(value);
        case core::VarType::Single: return core::CSng(value);
        case core::VarType::Double: return core::CDbl(value);
        case core::VarType::Boolean: return core::CBool(value);
        case core::VarType::String: return value.IsString() ? value : core::Variant(core::CStr(value));
        default: return value.IsString() ? value : core::Variant(core::CInt(value));
    }
}

// The object that holds the last part of a path, and that part. Errors before the first part with an
// argument reach the caller; after it, a failing step abandons the key (nullopt).
struct PathTarget {
    core::Object* object = nullptr;
    core::ObjectPtr hold;
    std::string member;
    bool trapped = false;
};

std::optional<PathTarget> WalkPath(core::Object* object, std::string_view path) {
    if (!object)
        throw core::Error(core::err::ObjectRequired, "Object required: the settings store has no window for " +
                                                         std::string(path));
    const std::vector<std::string> parts = SplitInitPath(path);
    // "Me", in any case, is the window itself, where the walk starts anyway.
    const std::size_t start = core::LCase(parts[0]) == "me" ? 1 : 0;
    PathTarget t;
    t.object = object;
    for (std::size_t i = start; i + 1 < parts.size(); ++i) {
        const std::string& part = parts[i];
        // Set before the step is tried, so the part with the argument is itself covered, and it
        // stays set for the rest of the path. In "tdbM.Splits(1).Width" a missing tdbM raises an
        // error, while a missing Splits(1) gives nullopt.
        if (part.find('(') != std::string::npos) t.trapped = true;
        try {
            InitPathPart p = ParseInitPathPart(part);
            std::vector<core::Variant> args;
            if (p.hasArgument) args.push_back(p.argument);
            core::Variant v = t.object->GetMember(p.member, args);
            core::ObjectPtr next = v.IsObject() ? v.ObjectRef() : nullptr;
            if (!next)
                throw core::Error(core::err::ObjectRequired,
                                  "Object required: " + part + " in settings path " + std::string(path));
            // Owns the object just reached; without it t.object could dangle once v goes out of
            // scope. The start object is not held.
            t.hold = std::move(next);
            t.object = t.hold.get();
        } catch (const core::Error&) {
            if (t.trapped) return std::nullopt;
            throw;
        }
    }
    t.member = parts.back();
    return t;
}

}  // namespace

CInit::CInit() = default;
CInit::~CInit() = default;

// Just three spellings of each truth word count, so "tRUE" stays text. A negative number stays
// text too, as it does not begin with a digit: "-5" becomes a number only in ConvertForMember, by
// the member's type.
core::Variant CInit::StringToValue(std::string_view text) {
    std::size_t b = 0;
    while (b < text.size() && text[b] == ' ') ++b;
    std::string s(text.substr(b));
    if (s == "FALSE" || s == "False" || s == "false") return false;
    if (s == "TRUE" || s == "True" || s == "true") return true;
    // Val knows only the point as decimal sign, while ValueToString may have written a comma:
    // "12,5" becomes 12.5.
    if (!s.empty() && s[0] >= '0' && s[0] <= '9') return core::Val(core::Replace(s, ",", "."));
    return s;
}

std::string CInit::ValueToString(const core::Variant& val) {
    if (val.IsString()) return val.StringRef();
    return core::CStr(val);  // "True"/"False" for Booleans, numbers in the regional format
}

SettingsFile& CInit::RequireSettingsFile() {
    if (!m_settingsFile)
        throw core::Error(core::err::ObjectRequired, "The settings store has no settings file access");
    return *m_settingsFile;
}

void CInit::LoadDefaultInit(std::string_view Name) {
    // The section is used by every later read and write of the file. The tree is not emptied, so a
    // second load replaces equal keys and keeps the rest.
    m_section = std::string(Name);
    LoadInitText(LoadInitsResource(Name));
}

void CInit::LoadInitText(std::string_view text) {
    for (const std::string& line : core::Split(text, "\r\n")) {
        if (line.empty()) continue;
        std::vector<std::string> f = core::Split(line, "=");
        // "key=" still splits into two fields and stores an empty text. When a key occurs twice,
        // the later line wins.
        if (f.size() == 2 && !f[0].empty()) WriteAValueToCInits(f[0], StringToValue(f[1]));
    }
}

void CInit::LoadInits(std::string_view path) {
    m_file = std::string(path);
    Leaves leaves;
    CollectLeaves(m_items, nullptr, leaves);
    SettingsFile& file = RequireSettingsFile();
    for (auto& [key, item] : leaves) {
        // The present value goes along as the default text, and whatever comes back is parsed and
        // checked like a stored one.
        std::string text = file.ReadValue(m_section, key, ValueToString(item->val), m_file);
        core::Variant value = StringToValue(text);
        if (FitsKind(value, item->val)) item->val = std::move(value);
    }
}

void CInit::SaveInits(std::string_view path) {
    if (!path.empty()) m_file = std::string(path);
    Leaves leaves;
    CollectLeaves(m_items, nullptr, leaves);
    // Every key that can be written is; the keys the file refused are reported once, together.
    std::vector<std::string> refused;
    long number = 0;
    for (auto& [key, item] : leaves) {
        // WriteToIni also raises an error when no settings file access is set, so in that case
        // every key ends up in the refused list.
        try {
            WriteToIni(key, item->val);
        } catch (const core::Error& e) {
            if (refused.empty()) number = e.Number;
            refused.push_back(key);
        }
    }
    if (refused.empty()) return;
    std::string keys;
    for (const std::string& key : refused) keys += (keys.empty() ? "" : ", ") + key;
    // The count is filled in before the keys, so a key that happens to contain "<n>" is not
    // altered.
    std::string text = core::Replace(GetResourceText(1562), "<n>", std::to_string(refused.size()));
    throw core::Error(number, core::Replace(text, "<keys>", keys), "CInit.SaveInits");
}

void CInit::WriteToIni(std::string_view Entry, const core::Variant& val) {
    RequireSettingsFile().WriteValue(m_section, Entry, ValueToString(val), m_file);
}

void CInit::WriteAValueToCInits(std::string_view key, const core::Variant& val) {
    CInitItems* level = &m_items;
    CInitItem* item = nullptr;
    for (const std::string& part : SplitInitPath(key)) {
        // Creates missing nodes and blanks the value of those present, keeping their children.
        // Writing "a.b" when "a" is a leaf with 5 turns "a" into an inner node, and the 5 is gone.
        item = &level->Add(part, core::Variant(std::string()), 0);
        level = &item->itms;
    }
    item->val = val;
}

core::Variant CInit::ReadAValueFromCInits(std::string_view key, const core::Variant& DefaultVal) const {
    const CInitItems* level = &m_items;
    const CInitItem* item = nullptr;
    for (const std::string& part : SplitInitPath(key)) {
        // Empty parts are passed over here, unlike in FindInitItem. A path that ends on an inner
        // node returns that node's own value, not DefaultVal.
        if (part.empty()) continue;
        item = level->ItemByKey(part);
        if (!item) return DefaultVal;
        level = &item->itms;
    }
    return item ? item->val : DefaultVal;
}

void CInit::DeleteAValueInCInits(std::string_view key) {
    const std::vector<std::string> parts = SplitInitPath(key);
    std::vector<std::pair<CInitItems*, std::string>> chain;  // the inner nodes walked, by collection and name
    CInitItems* level = &m_items;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i].empty()) continue;
        CInitItem* item = level->ItemByKey(parts[i]);
        // A missing inner part ends the call quietly; only a missing last part reaches Delete and
        // its error.
        if (!item) return;
        chain.emplace_back(level, parts[i]);
        level = &item->itms;
    }
    level->Delete(core::Variant(parts.back()));
    // An inner node without children would turn into an empty leaf and be saved as an empty key.
    for (auto r = chain.rbegin(); r != chain.rend(); ++r) {
        CInitItem* item = r->first->ItemByKey(r->second);
        if (!item || item->itms.Count() > 0) break;
        r->first->Delete(core::Variant(r->second));
    }
}

// An inner node counts as present just as a leaf does.
bool CInit::ParamExist(std::string_view key) const {
    const CInitItems* level = &m_items;
    for (const std::string& part : SplitInitPath(key)) {
        if (part.empty()) continue;
        const CInitItem* item = level->ItemByKey(part);
        if (!item) return false;
        level = &item->itms;
    }
    return true;
}

// Hands out a changeable item although the method is const; GetInitFromControl stores pulled
// values through it.
CInitItem* CInit::FindInitItem(std::string_view path) const {
    const CInitItems* level = &m_items;
    CInitItem* item = nullptr;
    for (const std::string& part : SplitInitPath(path)) {
        if (part.empty()) return nullptr;
        item = level->ItemByKey(part);
        if (!item) return nullptr;
        level = &item->itms;
    }
    return item;
}

void CInit::SetPropertyByPath(core::Object* object, std::string_view path, const core::Variant& value) {
    std::optional<PathTarget> t = WalkPath(object, path);
    if (!t) return;
    std::optional<core::VarType> type;
    // The member's current value is read only to learn its type. If it cannot be read, type stays
    // empty and ConvertForMember uses its fallback.
    core::Try([&] { type = t->object->GetMember(t->member, {}).Type(); });
    core::Variant typed;
    if (!core::Try([&] { typed = ConvertForMember(value, type); })) return;  // an invalid stored value
    try {
        t->object->SetMember(t->member, {}, typed);
    } catch (const core::Error& e) {
        // A member the window lacks is the caller's business until an argument part; a value the
        // member refuses only loses this key.
        if (!t->trapped && e.Number == core::err::MemberNotSupported) throw;
    }
}

std::optional<core::Variant> CInit::GetPropertyByPath(core::Object* object, std::string_view path) {
    std::optional<PathTarget> t = WalkPath(object, path);
    if (!t) return std::nullopt;
    try {
        return t->object->GetMember(t->member, {});
    } catch (const core::Error&) {
        // Follows the rule of WalkPath for the last step: after a part with an argument a failure
        // means no value, before it the caller gets the error.
        if (t->trapped) return std::nullopt;
        throw;
    }
}

void CInit::SetInitToControl(std::string_view Name, const core::Variant&) {
    CInitItem* item = FindInitItem(Name);
    if (!item) return;
    if (item->itms.Count() == 0) {
        SetPropertyByPath(m_motherobject, Name, item->val);
        return;
    }
    // The names are copied first and each recursive call looks its item up again, so a change to
    // the tree while a member is being set cannot invalidate this loop.
    std::vector<std::string> children;
    for (const auto& child : item->itms) children.push_back(child->Name);
    for (const std::string& child : children) SetInitToControl(std::string(Name) + "." + child);
}

// Does nothing when the window is not a form. Only control names are visited, so settings under
// "Me" need their own SetInitToControl call.
void CInit::SetInitToMotherObject() {
    auto* form = dynamic_cast<forms::Form*>(m_motherobject);
    if (!form) return;
    for (forms::Control* c : form->Controls()) {
        const std::string name = c->QualifiedName();
        // An error ends the remaining settings of this control, and the loop goes on with the next
        // one.
        core::Try([&] { SetInitToControl(name); });
    }
}

void CInit::GetInitFromControl(std::string_view Name) {
    CInitItem* item = FindInitItem(Name);
    if (!item)
        throw core::Error(core::err::ObjectRequired, "The settings store holds no setting " + std::string(Name));
    if (item->itms.Count() == 0) {
        // The leaf takes the live value with its type, so a number read from the window replaces
        // the Double that parsing had left, and a later LoadInits checks against that type.
        if (std::optional<core::Variant> v = GetPropertyByPath(m_motherobject, Name)) item->val = std::move(*v);
        return;  // a member that cannot be reached keeps the stored value
    }
    std::vector<std::string> children;
    for (const auto& child : item->itms) children.push_back(child->Name);
    // An error passed on by one child stops the pull; leaves read before it keep their new values.
    for (const std::string& child : children) GetInitFromControl(std::string(Name) + "." + child);
}

}  // namespace pnalarm
