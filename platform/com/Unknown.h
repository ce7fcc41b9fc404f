#pragma once
#include <memory>

#include "com/Guid.h"
#include "core/Object.h"

namespace com {

// Base of every component object. Reference counting is the shared pointer's: an object lives as long
// as a ComPtr, a core::Variant or a std::shared_ptr refers to it. Being a core::Object, it can sit in a
// Variant and be called late-bound (GetMember, SetMember, CallMember; see com::Invoke).
// Interfaces are plain abstract classes with a `static constexpr com::Guid IID`; a class lists the
// ones it implements through com::Implements, which answers QueryInterface for them.
class Unknown : public core::Object {
public:
    static constexpr Guid IID = Guid::Parse("{00000000-0000-0000-C000-000000000046}");

    // The object seen through interface iid, or nullptr when it lacks it. The pointer is valid as long
    // as the object lives; ComPtr keeps the two together.
    virtual void* QueryInterface(const Guid& iid);

    // References held to this object right now (0 while it is not owned by a shared pointer).
    long RefCount() const { return weak_from_this().use_count(); }
};

using UnknownPtr = std::shared_ptr<Unknown>;

// class Connect : public com::Implements<IExtensibility, IOther> { ... };
template <class... Interfaces>
class Implements : public Unknown, public Interfaces... {
public:
    void* QueryInterface(const Guid& iid) override {
        void* p = nullptr;
        ((p == nullptr && iid == Interfaces::IID ? (void)(p = static_cast<Interfaces*>(this)) : (void)0), ...);
        return p ? p : Unknown::QueryInterface(iid);
    }
};

}  // namespace com
