/*
 * Raises the errors that the ComPtr templates share, one for a missing interface and one for
 * Nothing.
 */
#include "com/ComPtr.h"

namespace com {

void ThrowNoInterface(const Unknown& object, const Guid& iid) {
    throw core::Error(err::InterfaceNotSupported,
                      "Class does not support the expected interface: " + object.TypeName() + " lacks " + iid.ToString());
}

void ThrowNothing() { throw core::Error(err::ObjectVariableNotSet, "Object variable not set (Nothing)"); }

}  // namespace com
