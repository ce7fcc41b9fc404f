#include "studio/app/AddInCatalog.h"

#include "core/Text.h"
#include "win32/Registry.h"

namespace studio {

std::vector<std::string> RegisteredAddIns() {
    win32::Registry reg;
    std::vector<std::string> out;
    const std::string root = "HKEY_CLASSES_ROOT";
    const std::string suffix = ".Connect";
    for (const std::string& progId : reg.SubKeys(root)) {
        if (progId.size() <= suffix.size() || !core::TextEqual(progId.substr(progId.size() - suffix.size()), suffix))
            continue;
        if (reg.GetString(root + "\\" + progId + "\\CLSID", "")) out.push_back(progId);
    }
    return out;
}

}  // namespace studio
