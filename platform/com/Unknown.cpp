/*
 * Ends the lookup that Implements begins, answering only Unknown's own IID.
 */
#include "com/Unknown.h"

namespace com {

void* Unknown::QueryInterface(const Guid& iid) {
    if (iid == Unknown::IID) return static_cast<Unknown*>(this);
    return nullptr;
}

}  // namespace com
