/*
 * Holds three sets of names in memory, compared without regard to case, so that a name can be
 * tested for being taken without reading any rows. The kind string picks the set; a fill replaces
 * its whole content, and later adds, removes and renames change only the set, not the rows. Every
 * insertion passes through one helper, which turns away the placeholder and repeats.
 */
#include "alarmdata/MDblName.h"

#include <memory>
#include <unordered_set>

#include "core/Error.h"
#include "core/Text.h"
#include "data/Recordset.h"

namespace pnalarm {

namespace {

using NameSet = std::unordered_set<std::string, core::TextHash, core::TextEq>;

// Created on first use, kept until the component unloads.
NameSet* SetOf(std::string_view kind) {
    static NameSet msg, grp, cls;
    if (kind == "Msg") return &msg;
    if (kind == "Grp") return &grp;
    if (kind == "Cls") return &cls;
    return nullptr;
}

bool IsPlaceholder(std::string_view name) { return IsPlaceholderName(name); }

bool Insert(NameSet& set, std::string_view name) {
    if (IsPlaceholder(name)) return false;
    return set.emplace(name).second;
}

}  // namespace

bool IsPlaceholderName(std::string_view name) { return core::TextEqual(name, kPlaceholderName); }

bool HasNameSet(std::string_view kind) { return SetOf(kind) != nullptr; }

void InitNameList(const std::vector<core::Variant>& names, std::string_view kind) {
    NameSet* set = SetOf(kind);
    if (!set) return;
    set->clear();
    for (const core::Variant& v : names) {
        if (!v.IsString()) continue;
        Insert(*set, v.StringRef());
    }
}

void InitNameList(data::Recordset& rs, std::string_view kind) {
    std::vector<core::Variant> names;
    // An error while reading ends the loop but keeps the names gathered so far; the set is then
    // filled from those, so its former content is gone either way.
    core::Try([&] {
        if (rs.RecordCount() <= 0) return;
        rs.MoveFirst();
        const int field = rs.FieldIndex("Name");
        while (!rs.EOF()) {
            // Without a "Name" field the index is negative: the rows are walked, nothing is
            // gathered and the set ends empty.
            if (field >= 0) names.push_back(rs.Fields(static_cast<long>(field)).Value());
            rs.MoveNext();
        }
    });
    InitNameList(names, kind);
    core::Try([&] { rs.MoveFirst(); });
}

bool AddName(std::string_view name, std::string_view kind) {
    NameSet* set = SetOf(kind);
    return set && Insert(*set, name);
}

void RemoveName(std::string_view name, std::string_view kind) {
    NameSet* set = SetOf(kind);
    if (!set)
        throw core::Error(core::err::InvalidProcedureCall, "There is no name set of kind '" + std::string(kind) + "'");
    auto it = set->find(name);
    if (it == set->end())
        throw core::Error(core::err::InvalidProcedureCall,
                          "The name '" + std::string(name) + "' is not in the name set " + std::string(kind));
    set->erase(it);
}

bool RenameName(std::string_view oldName, std::string_view newName, std::string_view kind) {
    // Identical spellings succeed before the set is looked up, even for an unknown kind or an
    // absent name.
    if (oldName == newName) return true;
    NameSet* set = SetOf(kind);
    // Inserting before erasing means a refused newName leaves oldName in the set.
    if (!set || !Insert(*set, newName)) return false;
    auto it = set->find(oldName);
    if (it == set->end()) return false;  // newName stays added
    set->erase(it);
    return true;
}

bool IsNameFree(std::string_view name, std::string_view kind) {
    NameSet* set = SetOf(kind);
    return set && !IsPlaceholder(name) && set->find(name) == set->end();
}

}  // namespace pnalarm
