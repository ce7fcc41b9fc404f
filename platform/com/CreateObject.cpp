/*
 * Creates component objects from registered shared libraries and keeps each loaded library in a
 * table until it reports that it can go. CreateObject turns a ProgID into a CLSID, reads the
 * library's path from the registry, has Load open it and asks its class factory for the object.
 * Loading, unloading and listing share g_libraries under g_mutex; Load takes no lock itself and
 * relies on its caller holding it.
 */
#include "com/CreateObject.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "com/ClassFactory.h"
#include "com/ErrorInfo.h"
#include "com/HResult.h"
#include "core/Text.h"
#include "win32/Registry.h"

namespace com {

namespace {

using GetClassObjectFn = HRESULT (*)(const Guid*, const Guid*, void**);
using CanUnloadNowFn = HRESULT (*)();

struct Library {
    void* Handle = nullptr;
    GetClassObjectFn GetClassObject = nullptr;
    CanUnloadNowFn CanUnloadNow = nullptr;
};

// Recursive: an object's constructor may create further objects.
std::recursive_mutex g_mutex;
// The key is the text as registered, so two spellings of one file make two entries.
std::map<std::string, Library> g_libraries;  // by registered path

[[noreturn]] void CannotCreate(std::string_view what, const std::string& why) {
    throw core::Error(err::CannotCreateObject, "Cannot create object '" + std::string(what) + "': " + why);
}

// The returned reference stays valid when a nested creation adds libraries, because a map does not
// move its entries.
Library& Load(std::string_view what, const std::string& path) {
    auto it = g_libraries.find(path);
    if (it != g_libraries.end()) return it->second;
    ::dlerror();
    // RTLD_NOW makes unresolved symbols fail here and not at a later call. RTLD_LOCAL keeps a
    // library's symbols from serving libraries loaded after it, which matters as each exports the
    // same entry point names.
    void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* e = ::dlerror();
        CannotCreate(what, "its library '" + path + "' cannot be loaded: " + (e ? e : "unknown reason"));
    }
    Library lib;
    lib.Handle = h;
    lib.GetClassObject = reinterpret_cast<GetClassObjectFn>(::dlsym(h, "DllGetClassObject"));
    // May be null: such a library still creates objects, but FreeUnusedLibraries leaves it loaded.
    lib.CanUnloadNow = reinterpret_cast<CanUnloadNowFn>(::dlsym(h, "DllCanUnloadNow"));
    if (!lib.GetClassObject) {
        ::dlclose(h);
        // The library was closed and never entered in the table, so a later attempt opens it
        // afresh.
        throw core::Error(err::EntryPointNotFound, "Cannot create object '" + std::string(what) + "': library '" +
                                                       path + "' has no entry point DllGetClassObject");
    }
    return g_libraries.emplace(path, lib).first->second;
}

}  // namespace

Guid CLSIDFromProgID(std::string_view progId) {
    win32::Registry reg;
    auto v = reg.GetValue("HKEY_CLASSES_ROOT\\" + std::string(progId) + "\\CLSID", "");
    if (!v) CannotCreate(progId, "the ProgID is not registered (registry " + reg.Path() + ")");
    // A value that is not a string ends in the same error as text that does not parse.
    auto g = v->IsString() ? Guid::TryParse(v->StringRef()) : std::nullopt;
    if (!g) CannotCreate(progId, "the ProgID's CLSID is malformed: " + v->Debug());
    return *g;
}

ComPtr<Unknown> CreateObject(std::string_view name) {
    std::string trimmed = core::Trim(name);
    if (trimmed.empty()) CannotCreate(name, "no ProgID or CLSID given");
    // The brace decides: "{...}" is parsed directly, while "PNAlarmEditor.Connect" is looked up in
    // the registry. Trimming comes first so that a leading blank cannot hide the brace.
    Guid clsid = trimmed[0] == '{' ? Guid::Parse(trimmed) : CLSIDFromProgID(trimmed);

    win32::Registry reg;
    auto path = reg.GetValue("HKEY_CLASSES_ROOT\\CLSID\\" + clsid.ToString() + "\\InprocServer32", "");
    if (!path || !path->IsString() || path->StringRef().empty())
        CannotCreate(name, "class " + clsid.ToString() + " has no library registered");

    // Held until the object exists, so that FreeUnusedLibraries cannot unload the library meanwhile.
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    ClassFactory* factory = nullptr;
    {
        Library& lib = Load(name, path->StringRef());
        void* p = nullptr;
        GetErrorInfo();  // drop a stale one
        HRESULT hr = lib.GetClassObject(&clsid, &ClassFactory::IID, &p);
        // Success with a null pointer counts as a failure too. The description the library left is
        // preferred to the general text.
        if (Failed(hr) || !p) {
            auto info = GetErrorInfo();
            CannotCreate(name, info ? info->Description
                                    : "the library '" + path->StringRef() + "' does not provide class " +
                                          clsid.ToString());
        }
        factory = static_cast<ClassFactory*>(p);
    }
    // An error raised in here passes through unchanged; the guard releases the lock and the
    // library stays in the table.
    auto object = factory->CreateInstance();
    if (!object) CannotCreate(name, "the class factory returned no object");
    return ComPtr<Unknown>(object);
}

int FreeUnusedLibraries() {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    int n = 0;
    for (auto it = g_libraries.begin(); it != g_libraries.end();) {
        if (it->second.CanUnloadNow && it->second.CanUnloadNow() == S_OK) {
            ::dlclose(it->second.Handle);
            // The handle is stored in the entry, so the library is closed before the entry goes.
            // erase returns the following entry, which is why only the other branch advances.
            it = g_libraries.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

std::vector<std::string> LoadedLibraries() {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    std::vector<std::string> paths;
    // The paths are copied under the lock in sorted order, so the list stays usable after a
    // library is unloaded.
    for (auto& [path, lib] : g_libraries) paths.push_back(path);
    return paths;
}

}  // namespace com
