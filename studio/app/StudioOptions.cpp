/*
 * Turns the command line into a StudioOptions value in one pass from left to right. Each option
 * either sets a flag or takes the following argument through a local helper, and whatever cannot
 * be accepted ends the parse through Bad. When an option is repeated, the last value wins.
 */
#include "studio/app/StudioOptions.h"

#include "core/Convert.h"
#include "core/Error.h"

namespace studio {

namespace {
// main recognises the source "pnstudio" and answers it with the usage text and exit code 2.
[[noreturn]] void Bad(const std::string& text) { throw core::Error(core::err::InvalidProcedureCall, text, "pnstudio"); }
}  // namespace

StudioOptions ParseStudioOptions(const std::vector<std::string>& args) {
    StudioOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value so that the loop does not read it as an option; an empty argument
        // counts as missing.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size() || args[i + 1].empty()) Bad("Option " + a + " needs a value");
            return args[++i];
        };
        if (a == "--project") o.Project = value();
        else if (a == "--new-project") o.NewProject = value();
        else if (a == "--sample") o.Sample = value();
        else if (a == "--language") {
            const std::string& v = value();
            if (v != "1031" && v != "1033") Bad("Unknown language " + v + ": use 1031 (German) or 1033 (English)");
            o.Language = core::CLng(core::Variant(v));
        } else if (a == "--offscreen") o.Offscreen = true;
        else if (a == "--screenshot") o.Screenshot = value();
        else if (a == "--help" || a == "-h") o.Help = true;
        else Bad("Unknown option " + a);
    }
    // Each test adds 0 or 1: --project with --sample gives 1 + 0 + 1 = 2 and is refused, while
    // none at all gives 0 and passes.
    if (!o.Project.empty() + !o.NewProject.empty() + !o.Sample.empty() > 1)
        Bad("Give one of --project, --new-project and --sample");
    return o;
}

std::string StudioUsage() {
    return "usage: pnstudio [--project FILE.pns | --new-project FILE.pns | --sample FILE.pns]\n"
           "                [--language 1031|1033]\n"
           "                [--offscreen] [--screenshot FILE.png]\n";
}

}  // namespace studio
