/*
 * Routes a late-bound call to CallMember, GetMember or SetMember by its call type, after ruling
 * out Nothing.
 */
#include "com/Invoke.h"

#include "com/HResult.h"
#include "core/Error.h"

namespace com {

core::Variant Invoke(const core::ObjectPtr& object, std::string_view member, std::vector<core::Variant>& args,
                     CallType type) {
    if (!object)
        throw core::Error(err::ObjectVariableNotSet,
                          "Object variable not set: cannot call '" + std::string(member) + "' on Nothing");
    switch (type) {
        case CallType::Method: return object->CallMember(member, args);
        case CallType::Get: return object->GetMember(member, args);
        case CallType::Let:
        case CallType::Set: {
            if (args.empty())
                throw core::Error(err::WrongNumberOfArguments,
                                  "Wrong number of arguments: assigning '" + std::string(member) + "' needs a value");
            // The last argument is the value and those before it are indexes: {2, "x"} assigns "x"
            // at index 2, and a single argument gives an empty index.
            std::vector<core::Variant> index(args.begin(), args.end() - 1);
            object->SetMember(member, index, args.back());
            return {};
        }
    }
    // Reached only by a number cast to CallType that matches no enumerator, such as 3.
    throw core::Error(core::err::InvalidProcedureCall, "Invalid call type for '" + std::string(member) + "'");
}

core::Variant Invoke(const core::ObjectPtr& object, std::string_view member, std::initializer_list<core::Variant> args,
                     CallType type) {
    // Whatever a method writes back into its arguments lands in this copy and is dropped on
    // return.
    std::vector<core::Variant> a(args);
    return Invoke(object, member, a, type);
}

}  // namespace com
