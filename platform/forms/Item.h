#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/Object.h"
#include "forms/Control.h"
#include "forms/Members.h"

namespace forms {

// Base of the parts of a control that code reaches as objects (panels, toolbar buttons, list
// items, column headers, images): by-name members through a table, and the owner's peer hears
// of changes.
class Item : public core::Object {
public:
    explicit Item(Control* owner) : m_owner(owner) {}
    core::Variant GetMember(std::string_view name, const std::vector<core::Variant>& args) override {
        core::Variant out;
        if (!Members().Get(*this, name, args, out)) ThrowMemberNotSupported(name);
        return out;
    }
    void SetMember(std::string_view name, const std::vector<core::Variant>& args, const core::Variant& value) override {
        if (!Members().Set(*this, name, args, value)) ThrowMemberNotSupported(name);
    }
    core::Variant CallMember(std::string_view name, std::vector<core::Variant>& args) override {
        core::Variant out;
        if (!Members().Invoke(*this, name, args, out)) ThrowMemberNotSupported(name);
        return out;
    }
    virtual const MemberTable& Members() const = 0;
    Control* Owner() const { return m_owner; }
    void Detach() { m_owner = nullptr; }

protected:
    void Changed(std::string_view property) {
        if (m_owner) m_owner->NotifyChanged(property);
    }

private:
    Control* m_owner;
};

}  // namespace forms
