// pnregsvr [-u] library.so: registers (or with -u unregisters) a component library by calling its
// DllRegisterServer (DllUnregisterServer) export.
#include <dlfcn.h>

#include <climits>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "com/ErrorInfo.h"
#include "com/HResult.h"
#include "win32/Registry.h"

namespace {

// Returns 2 for a wrong command line, so a calling script can tell it from 1, which main returns
// when finding, loading or registering fails.
int Usage() {
    std::fprintf(stderr, "usage: pnregsvr [-u] library.so\n"
                         "  registers a component library in the registry store, -u unregisters it\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool unregister = false;
    const char* library = nullptr;
    for (int i = 1; i < argc; ++i) {
        // The switch may stand before or after the library. /u has to be tested here, or it would
        // be taken for a path. A second path ends in the usage text.
        if (std::strcmp(argv[i], "-u") == 0 || std::strcmp(argv[i], "/u") == 0) unregister = true;
        else if (argv[i][0] == '-') return Usage();
        else if (!library) library = argv[i];
        else return Usage();
    }
    if (!library) return Usage();

    // The registration records the path the library is loaded from, so load it by its absolute path.
    char resolved[PATH_MAX];
    if (!::realpath(library, resolved)) {
        std::fprintf(stderr, "pnregsvr: cannot find library '%s': %s\n", library, std::strerror(errno));
        return 1;
    }
    // RTLD_NOW resolves the library's functions at load time, so a missing one is reported here
    // and not halfway through a registration.
    void* handle = ::dlopen(resolved, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* e = ::dlerror();
        std::fprintf(stderr, "pnregsvr: cannot load library '%s': %s\n", resolved, e ? e : "unknown reason");
        return 1;
    }
    const char* exportName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto entry = reinterpret_cast<com::HRESULT (*)()>(::dlsym(handle, exportName));
    if (!entry) {
        std::fprintf(stderr, "pnregsvr: library '%s' has no entry point %s: it is not a component library\n",
                     resolved, exportName);
        ::dlclose(handle);
        return 1;
    }
    // Fetching takes away any error info left over from loading, so what is read after a failure
    // belongs to the entry point.
    com::GetErrorInfo();
    com::HRESULT hr = entry();
    std::string registry = win32::Registry::DefaultPath();
    int rc = 0;
    if (com::Failed(hr)) {
        // Read while the library is still loaded, since its code may have created the object.
        // Without info only the code is printed, for example (0x80004005).
        auto info = com::GetErrorInfo();
        std::fprintf(stderr, "pnregsvr: %s in '%s' failed (0x%08X)%s%s\n", exportName, resolved,
                     static_cast<unsigned>(hr), info ? ": " : "", info ? info->Description.c_str() : "");
        rc = 1;
    } else {
        std::printf("pnregsvr: %s '%s' in %s\n", unregister ? "unregistered" : "registered", resolved,
                    registry.c_str());
    }
    ::dlclose(handle);
    return rc;
}
