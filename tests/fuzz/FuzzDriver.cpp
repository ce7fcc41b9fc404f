// The fuzz targets' driver where libFuzzer is not used: runs every input of the corpus folders once,
// then seeded mutations of them until -runs inputs were tried or -max_total_time seconds passed.
// Options as libFuzzer spells them: -runs=N -seed=S -max_len=L -max_total_time=T, then folders or
// files. An input that breaks a property or crashes is written to fuzz-finding-<seed>-<run> first.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "FuzzTarget.h"

namespace {

using Input = std::vector<std::uint8_t>;

// Set only while the target runs, so a crash outside it writes no file.
const Input* g_current = nullptr;
char g_findingPath[128] = "fuzz-finding";

// Runs inside a signal, so it keeps to plain system calls and a path that was formatted before the
// target was called. A failed fuzz::Check and an uncaught exception both end in abort and so
// arrive here as SIGABRT.
void OnFatalSignal(int sig) {
    if (g_current) {
        int fd = ::open(g_findingPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            ssize_t n = ::write(fd, g_current->data(), g_current->size());
            (void)n;
            ::close(fd);
        }
        const char msg[] = "fuzz: the input is kept in ";
        ssize_t n = ::write(2, msg, sizeof msg - 1);
        n = ::write(2, g_findingPath, std::strlen(g_findingPath));
        n = ::write(2, "\n", 1);
        (void)n;
    }
    // With the default action back, the same signal ends the process, so the caller sees a death
    // by signal and not a normal exit.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Characters and numbers that mean something to the formats read here.
const char* const kTokens[] = {"\r\n", "\n", "\r", "\t", "\v", "\f", "\\", "\"", "'", "#", "[", "]", "(", ")",
                               "=", ";", ",", ":", ".", "-", "/", " ", "0", "9", "ff", "AND ", " OR ", "LIKE",
                               "Null", "hex:", "hex(2):", "dword:", "@=", "REGEDIT4\n", "[HKLM\\A]\n",
                               "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF", "\x00\xD8", "&H", "E+", "1/1/2024",
                               "12:00:00", "PM", "*", "%", "$", "\"\"", ".Width", "Splits(1)", "Columns(\"a.b\")"};
const std::uint32_t kNumbers[] = {0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000u,
                                  0xFFFFFFFFu, 88, 44, 12, 40, 256};

// Copies one corpus input and applies one to five random steps to it. The corpus does not change,
// so a mutated input never becomes the base of another, and the result depends only on the corpus,
// maxLen and the state of rng. The corpus must have at least one entry.
Input Mutate(const std::vector<Input>& corpus, std::mt19937_64& rng, std::size_t maxLen) {
    // Gives 0 for n == 0 instead of dividing by zero. A plain remainder is the same with every
    // standard library, which the distribution classes do not promise.
    auto pick = [&](std::size_t n) { return n ? static_cast<std::size_t>(rng() % n) : 0; };
    Input in = corpus[pick(corpus.size())];
    int steps = 1 + static_cast<int>(rng() % 5);
    for (int s = 0; s < steps; ++s) {
        // Up to and including size(), so an insertion may also append.
        std::size_t at = pick(in.size() + 1);
        switch (rng() % 8) {
            case 0:
                if (!in.empty()) in[pick(in.size())] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
                break;
            case 1:
                if (!in.empty()) in[pick(in.size())] = static_cast<std::uint8_t>(rng());
                break;
            case 2: in.insert(in.begin() + static_cast<long>(at), static_cast<std::uint8_t>(rng())); break;
            case 3:
                if (!in.empty()) {
                    // from + len stays within the input: with 5 bytes and from = 3, min(2, 16) is
                    // 2, so len is 1 or 2.
                    std::size_t from = pick(in.size()), len = 1 + pick(std::min<std::size_t>(in.size() - from, 16));
                    in.erase(in.begin() + static_cast<long>(from), in.begin() + static_cast<long>(from + len));
                }
                break;
            case 4:
                if (!in.empty()) {
                    std::size_t from = pick(in.size()), len = 1 + pick(std::min<std::size_t>(in.size() - from, 32));
                    // A copy, because a vector may not insert a range of itself.
                    Input chunk(in.begin() + static_cast<long>(from), in.begin() + static_cast<long>(from + len));
                    in.insert(in.begin() + static_cast<long>(pick(in.size() + 1)), chunk.begin(), chunk.end());
                }
                break;
            case 5: {
                const Input& other = corpus[pick(corpus.size())];
                if (!other.empty()) {
                    std::size_t from = pick(other.size()), len = 1 + pick(std::min<std::size_t>(other.size() - from, 64));
                    in.insert(in.begin() + static_cast<long>(at), other.begin() + static_cast<long>(from),
                              other.begin() + static_cast<long>(from + len));
                }
                break;
            }
            case 6: {
                const char* t = kTokens[pick(std::size(kTokens))];
                std::size_t len = std::strlen(t);
                if (len == 0) len = 1;  // "\x00..." tokens start with a zero byte
                // strlen sees nothing of a token that starts with a zero byte, so two bytes are
                // taken for it: "\x00\xD8" goes in as 00 D8. Another such token must be two bytes
                // long as well.
                in.insert(in.begin() + static_cast<long>(at), t, t + (t[0] ? len : 2));
                break;
            }
            case 7: {
                std::uint32_t v = kNumbers[pick(std::size(kNumbers))];
                // Overwrites 1, 2 or 4 bytes, low byte first: 0x7FFF becomes FF 7F at width 2 and
                // just FF at width 1.
                std::size_t width = std::size_t{1} << (rng() % 3);
                if (in.size() >= width) {
                    std::size_t pos = pick(in.size() - width + 1);
                    for (std::size_t i = 0; i < width; ++i) in[pos + i] = static_cast<std::uint8_t>(v >> (8 * i));
                }
                break;
            }
        }
    }
    if (in.size() > maxLen) in.resize(maxLen);
    return in;
}

void Load(const std::filesystem::path& p, std::vector<Input>& corpus, std::size_t maxLen) {
    std::ifstream f(p, std::ios::binary);
    Input in((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (in.size() > maxLen) in.resize(maxLen);
    corpus.push_back(std::move(in));
}

}  // namespace

int main(int argc, char** argv) {
    long long runs = 100000, seed = 1;
    double maxSeconds = 0;
    std::size_t maxLen = 4096;
    std::vector<Input> corpus;
    // Arguments take effect in order, so -max_len cuts only the files loaded after it.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The name includes the equals sign: for "-runs=500" six characters match and the result
        // points at "500" inside a.
        auto value = [&](const char* name) -> const char* {
            std::size_t n = std::strlen(name);
            return a.compare(0, n, name) == 0 ? a.c_str() + n : nullptr;
        };
        if (const char* v = value("-runs=")) runs = std::atoll(v);
        else if (const char* v = value("-seed=")) seed = std::atoll(v);
        else if (const char* v = value("-max_len=")) maxLen = static_cast<std::size_t>(std::atoll(v));
        else if (const char* v = value("-max_total_time=")) maxSeconds = std::atof(v);
        else if (a[0] == '-') std::fprintf(stderr, "fuzz: option %s is for libFuzzer only, ignored\n", a.c_str());
        else if (std::filesystem::is_directory(a)) {
            // Mutate chooses entries by index, so a seed repeats a run only if the files are
            // loaded in the same order.
            std::vector<std::filesystem::path> files;
            for (auto& e : std::filesystem::directory_iterator(a))
                if (e.is_regular_file()) files.push_back(e.path());
            std::sort(files.begin(), files.end());  // the same order on every machine
            for (auto& f : files) Load(f, corpus, maxLen);
        } else {
            Load(a, corpus, maxLen);
        }
    }
    // Without any file an empty input is the one entry, which Mutate can grow by insertions.
    if (corpus.empty()) corpus.emplace_back();
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, OnFatalSignal);

    std::mt19937_64 rng(static_cast<std::uint64_t>(seed));
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    long long done = 0;
    // The path carries the seed and the number of inputs finished before this one, so the first
    // with seed 1 is fuzz-finding-1-0.
    auto run = [&](const Input& in) {
        std::snprintf(g_findingPath, sizeof g_findingPath, "fuzz-finding-%lld-%lld", seed, done);
        g_current = &in;
        LLVMFuzzerTestOneInput(in.data(), in.size());
        g_current = nullptr;
        ++done;
    };
    for (const Input& in : corpus) run(in);
    const long long seeds = done;
    // The corpus counts towards runs: 40 files with -runs=100 leave 60 mutations, and -runs=0 runs
    // the corpus alone. A maxSeconds of 0 sets no time limit.
    while (done < runs && (maxSeconds <= 0 || elapsed() < maxSeconds)) {
        Input in = Mutate(corpus, rng, maxLen);
        run(in);
    }
    std::printf("fuzz: %lld inputs (%lld from the corpus, %lld mutated) in %.1f s, seed %lld, no finding\n", done,
                seeds, done - seeds, elapsed(), seed);
    return 0;
}
