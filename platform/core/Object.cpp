/*
 * Supplies the refusing defaults for late-bound access: reading, writing or calling a member by
 * name raises error 438 unless a derived class overrides that call. The message takes its type
 * name from the virtual TypeName(), so an override there shows up.
 */
#include "core/Object.h"

#include <typeinfo>

#include "core/Error.h"
#include "core/Variant.h"

namespace core {

Object::~Object() = default;

std::string Object::TypeName() const { return "Object"; }

Variant Object::GetMember(std::string_view name, const std::vector<Variant>&) { ThrowMemberNotSupported(name); }

void Object::SetMember(std::string_view name, const std::vector<Variant>&, const Variant&) {
    ThrowMemberNotSupported(name);
}

Variant Object::CallMember(std::string_view name, std::vector<Variant>&) { ThrowMemberNotSupported(name); }

void Object::ThrowMemberNotSupported(std::string_view name) const {
    throw Error(err::MemberNotSupported,
                "Object doesn't support this property or method: " + TypeName() + "." + std::string(name));
}

}  // namespace core
