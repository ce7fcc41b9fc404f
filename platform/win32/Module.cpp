/*
 * Asks the dynamic loader which file an address was loaded from.
 */
#include "win32/Module.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include "core/Error.h"

namespace win32 {

std::string GetModuleFileName(const void* addressInModule) {
    Dl_info info{};
    if (!addressInModule || dladdr(addressInModule, &info) == 0 || !info.dli_fname || !*info.dli_fname)
        throw core::Error(core::err::InvalidProcedureCall, "GetModuleFileName: the address lies in no loaded module");
    char resolved[PATH_MAX];
    // Resolves links and relative parts; if that fails, the loader's own name is returned as it
    // is.
    if (realpath(info.dli_fname, resolved)) return resolved;
    return info.dli_fname;
}

}  // namespace win32
