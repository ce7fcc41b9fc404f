#pragma once
#include <memory>

#include "com/Guid.h"
#include "com/Unknown.h"

namespace com {

// Makes the objects of one class. DllGetClassObject hands out a pointer to the library's factory; it
// belongs to the library and stays valid while the library is loaded.
class ClassFactory {
public:
    static constexpr Guid IID = Guid::Parse("{00000001-0000-0000-C000-000000000046}");

    virtual ~ClassFactory();
    // A new object; a core::Error raised while constructing it reaches the caller.
    virtual std::shared_ptr<Unknown> CreateInstance() = 0;
    // Keeps the library loaded without a live object (DllCanUnloadNow answers S_FALSE while locked).
    virtual void LockServer(bool lock) = 0;
};

}  // namespace com
