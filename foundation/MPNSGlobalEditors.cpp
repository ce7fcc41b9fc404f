/*
 * Resolves a project argument to a database path, using the studio registry when the text is not a
 * path already.
 */
#include "foundation/MPNSGlobalEditors.h"

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "forms/Runtime.h"
#include "foundation/MStudioServices.h"

namespace pnalarm {

bool ReadCurrentProject(std::string& project) {
    try {
        if (project.empty()) return false;
        // Only this copy is trimmed; a path with trailing blanks is accepted and keeps them.
        std::string trimmed = project;
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        if (core::FoldCase(core::Right(trimmed, 4)) == ".pns") return true;
        const std::string folder =
            core::CStr(ReadStudioRegistry(std::string(kRegProjectsKey) + project, kRegProjectPathValue, core::Variant("")));
        // Without a registered folder the name leads to no database at all.
        if (folder.empty()) return false;
        // The argument is assigned last, after the calls that can raise an error, so a failure
        // leaves the caller's text as it was.
        project = JoinFolder(folder, project + ".pns");
        return true;
    } catch (const core::Error& e) {
        forms::MsgBox(std::to_string(e.Number) + ": " + e.Description, forms::vbOKOnly,
                      "MPNSGlobalEditors: ReadCurrentProject");
        return false;
    }
}

}  // namespace pnalarm
