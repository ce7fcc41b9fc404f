#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "com/ClassFactory.h"
#include "com/Guid.h"
#include "com/HResult.h"
#include "com/Unknown.h"

namespace com {

// A component library's description of itself: its type library and its creatable classes. A library
// declares them once, in one of its .cpp files, which also defines its four module exports:
//
//   PN_COM_MODULE("PNAlarmEditor", "{...LIBID...}", "PelnovaStudio Alarm-Editor",
//                 com::Module::Class<Connect>("PNAlarmEditor.Connect", "{...CLSID...}"))
//
// The module counts its live objects (for DllCanUnloadNow) and writes or removes its registration.
// PnComThisModule() gives the library its own module.
class Module {
public:
    struct ClassInfo {
        std::string ProgId;
        Guid Clsid;
        std::string Description;
        std::function<std::shared_ptr<Unknown>(Module&)> Create;
    };

    // T must derive from com::Unknown and be default-constructible. Description defaults to the ProgID.
    template <class T>
    static ClassInfo Class(std::string progId, std::string_view clsid, std::string description = {});

    Module(std::string typeLibName, std::string_view libId, std::string description, std::vector<ClassInfo> classes);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    const std::string& TypeLibName() const { return m_typeLibName; }
    const Guid& LibId() const { return m_libId; }
    const std::string& Description() const { return m_description; }
    const std::vector<ClassInfo>& Classes() const { return m_classes; }
    // The library file this module lives in, as an absolute path.
    std::string LibraryPath() const;

    // The export bodies. On failure they leave the core::Error for com::GetErrorInfo.
    HRESULT RegisterServer();
    HRESULT UnregisterServer();
    HRESULT GetClassObject(const Guid* clsid, const Guid* iid, void** factory);
    HRESULT CanUnloadNow() const;

    long LiveObjects() const { return m_live.load(); }
    long Locks() const { return m_locks.load(); }

private:
    class Factory;
    void ObjectCreated() { ++m_live; }
    void ObjectDestroyed() { --m_live; }

    std::string m_typeLibName;
    Guid m_libId;
    std::string m_description;
    std::vector<ClassInfo> m_classes;
    std::vector<std::unique_ptr<ClassFactory>> m_factories;
    std::atomic<long> m_live{0};
    std::atomic<long> m_locks{0};
};

template <class T>
Module::ClassInfo Module::Class(std::string progId, std::string_view clsid, std::string description) {
    static_assert(std::is_base_of_v<Unknown, T>, "a creatable class derives from com::Unknown");
    if (description.empty()) description = progId;
    return ClassInfo{std::move(progId), Guid::Parse(clsid), std::move(description), [](Module& m) {
                         m.ObjectCreated();
                         T* raw = nullptr;
                         try {
                             raw = new T();
                         } catch (...) {
                             m.ObjectDestroyed();
                             throw;
                         }
                         // The deleter runs in the library and keeps the module's count of live objects.
                         std::shared_ptr<T> p(raw, [&m](T* o) {
                             delete o;
                             m.ObjectDestroyed();
                         });
                         return std::shared_ptr<Unknown>(std::move(p));
                     }};
}

}  // namespace com

// The four module exports of a component library, forwarding to its com::Module. The expression must
// not name a function with external linkage: another component loaded earlier could interpose it.
#define PN_COM_EXPORTS(module)                                                                               \
    extern "C" __attribute__((visibility("default"))) com::HRESULT DllRegisterServer() {                     \
        return (module).RegisterServer();                                                                    \
    }                                                                                                        \
    extern "C" __attribute__((visibility("default"))) com::HRESULT DllUnregisterServer() {                   \
        return (module).UnregisterServer();                                                                  \
    }                                                                                                        \
    extern "C" __attribute__((visibility("default"))) com::HRESULT DllGetClassObject(                        \
        const com::Guid* clsid, const com::Guid* iid, void** factory) {                                      \
        return (module).GetClassObject(clsid, iid, factory);                                                 \
    }                                                                                                        \
    extern "C" __attribute__((visibility("default"))) com::HRESULT DllCanUnloadNow() {                       \
        return (module).CanUnloadNow();                                                                      \
    }

// Declares the library's module (type library name, LIBID, description, then its classes) and its exports.
#define PN_COM_MODULE(typeLibName, libId, description, ...)                                                  \
    namespace {                                                                                              \
    [[maybe_unused]] com::Module& PnComThisModule() {                                                        \
        static com::Module module(typeLibName, libId, description, {__VA_ARGS__});                           \
        return module;                                                                                       \
    }                                                                                                        \
    }                                                                                                        \
    PN_COM_EXPORTS(PnComThisModule())
