/*
 * Looks up a member by name and runs its getter, setter or method. Each lookup tries the class's
 * own table first and then follows the base chain, returning false at its end. An entry that lacks
 * the requested use does not stop the search, except that setting a property with only a getter
 * raises 383.
 */
#include "forms/Members.h"

namespace forms {

void ThrowWrongArgumentCount(std::string_view member) {
    throw core::Error(450, "Wrong number of arguments or invalid property assignment: " + std::string(member));
}

bool MemberTable::Get(core::Object& o, std::string_view name, const std::vector<core::Variant>& args,
                      core::Variant& out) const {
    auto it = m_entries.find(name);
    if (it != m_entries.end()) {
        if (it->second.get) {
            out = it->second.get(o, args);
            return true;
        }
        if (it->second.call) {
            // A method may write into its arguments, but Get receives them as const, so it works
            // on a copy and such writes are dropped.
            std::vector<core::Variant> copy = args;
            out = it->second.call(o, copy);
            return true;
        }
    }
    return m_base && m_base->Get(o, name, args, out);
}

bool MemberTable::Set(core::Object& o, std::string_view name, const std::vector<core::Variant>& args,
                      const core::Variant& value) const {
    auto it = m_entries.find(name);
    if (it != m_entries.end()) {
        if (it->second.set) {
            it->second.set(o, args, value);
            return true;
        }
        // Raised here rather than searching on, so a read-only property hides a writable one of
        // the same name in a base table.
        if (it->second.get) throw core::Error(383, "Property is read-only: " + std::string(name));
    }
    return m_base && m_base->Set(o, name, args, value);
}

bool MemberTable::Invoke(core::Object& o, std::string_view name, std::vector<core::Variant>& args,
                         core::Variant& out) const {
    auto it = m_entries.find(name);
    if (it != m_entries.end()) {
        if (it->second.call) {
            out = it->second.call(o, args);
            return true;
        }
        // Lets a property be read with call syntax; a method of the same name goes first.
        if (it->second.get) {
            out = it->second.get(o, args);
            return true;
        }
    }
    return m_base && m_base->Invoke(o, name, args, out);
}

// True for a name with any use, so Get or Set may still fail for it.
bool MemberTable::Has(std::string_view name) const {
    return m_entries.count(name) > 0 || (m_base && m_base->Has(name));
}

}  // namespace forms
