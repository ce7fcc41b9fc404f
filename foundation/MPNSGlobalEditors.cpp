#include "foundation/MPNSGlobalEditors.h"

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "forms/Runtime.h"
#include "foundation/MResources.h"
#include "foundation/MStudioServices.h"

namespace pnalarm {

bool ReadCurrentProject(std::string& project) {
    try {
        if (project.empty()) return false;
        std::string trimmed = project;
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        if (core::FoldCase(core::Right(trimmed, 4)) == ".pns") return true;
        const std::string folder =
            core::CStr(ReadStudioRegistry(std::string(kRegProjectsKey) + project, kRegProjectPathValue, core::Variant("")));
        // Without a registered folder the name leads to no database at all; the person learns which
        // name the studio has no folder for.
        if (folder.empty()) {
            forms::MsgBox(GetResourceText(1201) + ": \"" + project + "\"", forms::vbOKOnly,
                          "MPNSGlobalEditors: ReadCurrentProject");
            return false;
        }
        project = JoinFolder(folder, project + ".pns");
        return true;
    } catch (const core::Error& e) {
        forms::MsgBox(std::to_string(e.Number) + ": " + e.Description, forms::vbOKOnly,
                      "MPNSGlobalEditors: ReadCurrentProject");
        return false;
    }
}

}  // namespace pnalarm
