// genproject FILE.pns [groups] [messages] [languages] [free parameters]
// genproject --bench FILE.pns MESSAGES
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "BenchProject.h"
#include "core/Error.h"
#include "studio/project/ProjectGenerator.h"

namespace {

// The defaults in this text are repeated in main's ProjectSize; change both together. The caller
// picks the stream: stdout for requested help, stderr after a mistake.
void Usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: genproject FILE.pns [groups=10000] [messages=300000] [languages=8] [free parameters=50]\n"
                 "       genproject --bench FILE.pns MESSAGES\n"
                 "Writes a new project database of the given size; FILE.pns must not exist yet.\n"
                 "--bench writes the benchmarks' project shape (groups Wide, Subtree and Area1..Area10,\n"
                 "8 languages, 4 free parameters) with MESSAGES messages (at least 20000).\n");
}

bool Number(const char* text, long& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // Rejects empty text, trailing characters and negative values: for "12x" strtol stops at the
    // x, so *end is not zero. Zero is accepted, and out keeps its old value on failure.
    if (!*text || !end || *end || v < 0) {
        std::fprintf(stderr, "genproject: '%s' is not a number\n", text);
        return false;
    }
    out = v;
    return true;
}

}  // namespace

// Returns 0 on success or for help, 2 for a wrong command line and 1 when writing the project
// fails.
int main(int argc, char** argv) {
    bool bench = false;
    int first = 1;
    // Help is looked for in all arguments before anything else, so it wins over any mistake and no
    // file is written.
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            Usage(stdout);
            return 0;
        }
    // Recognized only as the first argument; further back it is reported as an unknown option.
    // first is the index of the file name in both forms.
    if (argc >= 2 && !std::strcmp(argv[1], "--bench")) {
        bench = true;
        first = 2;
    }
    for (int i = first; i < argc; ++i) {
        // A file name never starts with '-' here: "-x" is an option this program does not know.
        if (argv[i][0] == '-' && argv[i][1] != '\0' && !(argv[i][1] >= '0' && argv[i][1] <= '9')) {
            std::fprintf(stderr, "genproject: unknown option '%s'\n", argv[i]);
            Usage(stderr);
            return 2;
        }
    }
    // With --bench first is 2, so argc must be exactly 4: program, option, file and message count.
    if (argc <= first || (bench && argc != first + 2)) {
        Usage(stderr);
        return 2;
    }
    const char* file = argv[first];
    try {
        if (bench) {
            long messages = 0;
            if (!Number(argv[first + 1], messages)) return 2;
            bench::WriteBenchProject(file, messages);
            std::printf("%s: benchmark project, %ld messages\n", file, messages);
            return 0;
        }
        // Counts left out keep these values: "genproject a.pns 500" makes 500 groups with 300000
        // messages, 8 languages and 50 free parameters.
        studio::ProjectSize size{10000, 300000, 8, 50};
        // In the order of the command line: argv[first + 1] goes to Groups, argv[first + 2] to
        // Messages, and so on.
        long* fields[] = {&size.Groups, &size.Messages, &size.Languages, &size.FreeParameters};
        // At most four counts may follow the file name; this check keeps the index into fields
        // within its bounds.
        if (argc > first + 5) {
            Usage(stderr);
            return 2;
        }
        for (int i = first + 1; i < argc; ++i)
            if (!Number(argv[i], *fields[i - first - 1])) return 2;
        studio::GenerateProject(file, size);
        std::printf("%s: %ld groups, %ld messages, %ld languages, %ld free parameters\n", file, size.Groups,
                    size.Messages, size.Languages, size.FreeParameters);
    } catch (const core::Error& e) {
        std::fprintf(stderr, "genproject: %s\n", e.Description.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "genproject: %s\n", e.what());
        return 1;
    }
    return 0;
}
