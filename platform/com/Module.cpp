/*
 * Serves a component library's exports: registration, class objects and the unload test. The
 * constructor makes one factory per class; GetClassObject finds it by CLSID, and its
 * CreateInstance runs the class's Create function, which counts the object as live until its
 * deleter runs. CanUnloadNow combines that count with the factories' locks. Registration writes or
 * deletes registry keys and turns a core::Error into a status code, leaving the error itself for
 * GetErrorInfo.
 */
#include "com/Module.h"

#include <dlfcn.h>

#include <climits>
#include <cstdlib>

#include "com/ErrorInfo.h"
#include "core/Error.h"
#include "win32/Registry.h"

namespace com {

// Refers to its class by index into m_classes, so that list must keep its order and size after
// construction. The module owns its factories, so the reference back to it stays valid.
class Module::Factory : public ClassFactory {
public:
    Factory(Module& module, std::size_t index) : m_module(module), m_index(index) {}
    std::shared_ptr<Unknown> CreateInstance() override {
        return m_module.m_classes[m_index].Create(m_module);
    }
    void LockServer(bool lock) override {
        if (lock) ++m_module.m_locks;
        else if (m_module.m_locks > 0) --m_module.m_locks;
    }

private:
    Module& m_module;
    std::size_t m_index;
};

Module::Module(std::string typeLibName, std::string_view libId, std::string description,
               std::vector<ClassInfo> classes)
    : m_typeLibName(std::move(typeLibName)),
      m_libId(Guid::Parse(libId)),
      m_description(std::move(description)),
      m_classes(std::move(classes)) {
    for (std::size_t i = 0; i < m_classes.size(); ++i) m_factories.push_back(std::make_unique<Factory>(*this, i));
}

Module::~Module() = default;

std::string Module::LibraryPath() const {
    Dl_info info{};
    // dladdr maps an address to the loaded file containing it. This works because the module is a
    // static object inside its library; one on the heap would find no file.
    if (!::dladdr(static_cast<const void*>(this), &info) || !info.dli_fname || !*info.dli_fname)
        throw core::Error(err::CannotCreateObject, "Cannot find the library file of type library " + m_typeLibName);
    char resolved[PATH_MAX];
    // Registered paths must not depend on the current directory, so a relative name is made
    // absolute here.
    if (::realpath(info.dli_fname, resolved)) return resolved;
    return info.dli_fname;
}

namespace {
const std::string kRoot = "HKEY_CLASSES_ROOT\\";

template <class F>
HRESULT Reporting(F f) {
    try {
        f();
        return S_OK;
    } catch (const core::Error& e) {
        SetErrorInfo(e);
        return SELFREG_E_CLASS;
    }
}
}  // namespace

HRESULT Module::RegisterServer() {
    return Reporting([this] {
        std::string path = LibraryPath();
        std::string lib = m_libId.ToString();
        win32::Registry reg;
        for (auto& c : m_classes) {
            std::string clsid = c.Clsid.ToString();
            // The links go both ways: the ProgId key leads to the CLSID, and the CLSID key leads
            // back to the ProgId, library file and type library.
            reg.SetString(kRoot + c.ProgId, "", c.Description);
            reg.SetString(kRoot + c.ProgId + "\\CLSID", "", clsid);
            std::string key = kRoot + "CLSID\\" + clsid;
            reg.SetString(key, "", c.Description);
            reg.SetString(key + "\\InprocServer32", "", path);
            reg.SetString(key + "\\InprocServer32", "ThreadingModel", "Apartment");
            reg.SetString(key + "\\ProgID", "", c.ProgId);
            reg.SetString(key + "\\TypeLib", "", lib);
        }
        std::string tl = kRoot + "TypeLib\\" + lib + "\\1.0";
        reg.SetString(tl, "", m_description);
        reg.SetString(tl, "Name", m_typeLibName);
        reg.SetString(tl + "\\0\\linux", "", path);
    });
}

HRESULT Module::UnregisterServer() {
    return Reporting([this] {
        win32::Registry reg;
        for (auto& c : m_classes) {
            // A ProgID that another class has taken over since is left to that class.
            auto progClsid = reg.GetValue(kRoot + c.ProgId + "\\CLSID", "");
            // TryParse gives an empty optional for malformed text, which equals no CLSID, so such
            // a key is kept instead of raising. A ProgId without a CLSID is deleted.
            if (!progClsid || (progClsid->IsString() && Guid::TryParse(progClsid->StringRef()) == c.Clsid))
                reg.DeleteKey(kRoot + c.ProgId);
            reg.DeleteKey(kRoot + "CLSID\\" + c.Clsid.ToString());
        }
        reg.DeleteKey(kRoot + "TypeLib\\" + m_libId.ToString());
    });
}

HRESULT Module::GetClassObject(const Guid* clsid, const Guid* iid, void** factory) {
    if (!clsid || !iid || !factory) return E_POINTER;
    *factory = nullptr;
    for (std::size_t i = 0; i < m_classes.size(); ++i) {
        if (m_classes[i].Clsid != *clsid) continue;
        // Either IID yields the same ClassFactory pointer, so cast the result back to that type.
        // The module keeps ownership; the caller must not delete it.
        if (*iid != ClassFactory::IID && *iid != Unknown::IID) return E_NOINTERFACE;
        *factory = static_cast<ClassFactory*>(m_factories[i].get());
        return S_OK;
    }
    SetErrorInfo(core::Error(err::CannotCreateObject,
                             "Class " + clsid->ToString() + " is not in type library " + m_typeLibName));
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT Module::CanUnloadNow() const { return m_live == 0 && m_locks == 0 ? S_OK : S_FALSE; }

}  // namespace com
