// Settings paths: splitting at the dots outside quotes and joining again gives the path back; a
// part reads as a member access or raises a conversion error; a quoted name reads back as itself.
#include "FuzzTarget.h"
#include "core/Error.h"
#include "core/Text.h"
#include "foundation/InitPath.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::Text(data, size);
    auto parts = pnalarm::SplitInitPath(path);
    fuzz::Check(core::Join(parts, ".") == path, "the parts do not join to the path");
    for (const auto& part : parts) {
        try {
            auto p = pnalarm::ParseInitPathPart(part);
            fuzz::Check(p.hasArgument == (part.find('(') != std::string::npos), "an argument where there is none");
        } catch (const core::Error& e) {
            fuzz::Check(e.Number == 6 || e.Number == 13, "a part refused with another error than 6 or 13");
        }
    }
    auto quoted = pnalarm::ParseInitPathPart("Columns(" + pnalarm::QuoteInitName(path) + ")");
    fuzz::Check(quoted.member == "Columns" && quoted.argument.IsString() && quoted.argument.StringRef() == path,
                "a quoted name does not read back as itself");
    fuzz::Check(pnalarm::SplitInitPath("tdbM.Columns(" + pnalarm::QuoteInitName(path) + ").Width").size() == 3,
                "a quoted name with dots splits the path");
    return 0;
}
