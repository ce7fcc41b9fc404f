/*
 * Walks the registry's class root and collects the dotted names that have a CLSID entry; an empty
 * list means that none was found.
 */
#include "studio/app/AddInCatalog.h"

#include "win32/Registry.h"

namespace studio {

std::vector<std::string> RegisteredClasses() {
    win32::Registry reg;
    std::vector<std::string> out;
    const std::string root = "HKEY_CLASSES_ROOT\\";
    for (const std::string& progId : reg.SubKeys("HKEY_CLASSES_ROOT")) {
        if (progId.find('.') == std::string::npos) continue;  // CLSID, TypeLib and the like
        if (reg.GetString(root + progId + "\\CLSID", "")) out.push_back(progId);
    }
    return out;
}

}  // namespace studio
