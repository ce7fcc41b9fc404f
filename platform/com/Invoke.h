#pragma once
#include <initializer_list>
#include <string_view>
#include <vector>

#include "core/Object.h"
#include "core/Variant.h"

namespace com {

// How a late-bound call reaches the member (the platform's VbMethod, VbGet, VbLet, VbSet).
enum class CallType { Method = 1, Get = 2, Let = 4, Set = 8 };

// Calls a member by name on any object (component objects, controls, recordsets):
// Method -> CallMember(member, args), which may write back into args (by-reference arguments);
// Get -> GetMember(member, args); Let and Set -> SetMember(member, all args but the last, the last).
// Raises 91 for Nothing, 450 for a Let/Set without a value, and whatever the member raises
// (438 for a member the object lacks).
core::Variant Invoke(const core::ObjectPtr& object, std::string_view member, std::vector<core::Variant>& args,
                     CallType type = CallType::Method);
core::Variant Invoke(const core::ObjectPtr& object, std::string_view member,
                     std::initializer_list<core::Variant> args = {}, CallType type = CallType::Method);

}  // namespace com
