// genproject FILE.pns [groups] [messages] [languages] [free parameters]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Error.h"
#include "studio/project/ProjectGenerator.h"

// Returns 2 for a missing file name or a bad number, 1 when generation throws core::Error, and 0
// on success.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: genproject FILE.pns [groups=10000] [messages=300000] [languages=8] [free parameters=50]\n");
        return 2;
    }
    studio::ProjectSize size{10000, 300000, 8, 50};
    // The pointers stand in the order of the optional arguments, because argument i is stored
    // through fields[i - 2]: argv[3] sets Messages. An omitted argument keeps its default from
    // size.
    long* fields[] = {&size.Groups, &size.Messages, &size.Languages, &size.FreeParameters};
    for (int i = 2; i < argc && i < 6; ++i) {
        char* end = nullptr;
        long v = std::strtol(argv[i], &end, 10);
        // A non-zero *end means text was left after the digits, so "12x" is refused.
        if (!end || *end || v < 0) {
            std::fprintf(stderr, "genproject: '%s' is not a number\n", argv[i]);
            return 2;
        }
        *fields[i - 2] = v;
    }
    try {
        studio::GenerateProject(argv[1], size);
    } catch (const core::Error& e) {
        std::fprintf(stderr, "genproject: %s\n", e.Description.c_str());
        return 1;
    }
    std::printf("%s: %ld groups, %ld messages, %ld languages, %ld free parameters\n", argv[1], size.Groups, size.Messages,
                size.Languages, size.FreeParameters);
    return 0;
}
