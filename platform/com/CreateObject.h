#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "com/ComPtr.h"
#include "com/Guid.h"

namespace com {

// Creates an object by ProgID ("PNAlarmEditor.Connect") or by CLSID ("{...}"): looks the class up in
// the registry store (HKEY_CLASSES_ROOT), loads its InprocServer32 library with dlopen and asks the
// library's class factory. The library stays loaded until FreeUnusedLibraries finds it unused.
// Raises 429 for an unknown ProgID or CLSID and a library that cannot be loaded, 453 when the library
// lacks DllGetClassObject; an error raised by the object's constructor reaches the caller as it is.
ComPtr<Unknown> CreateObject(std::string_view progIdOrClsid);

// CreateObject, then QueryInterface for I (430 when the object lacks it).
template <class I>
ComPtr<I> CreateObjectAs(std::string_view progIdOrClsid) {
    return CreateObject(progIdOrClsid).template As<I>();
}

// The CLSID registered for a ProgID; raises 429 when it is not registered.
Guid CLSIDFromProgID(std::string_view progId);

// Unloads every loaded library whose DllCanUnloadNow answers S_OK; returns how many it unloaded.
int FreeUnusedLibraries();
// The libraries CreateObject has loaded and not yet unloaded, as registered.
std::vector<std::string> LoadedLibraries();

}  // namespace com
