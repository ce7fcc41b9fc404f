/*
 * Provides the project files that benchmarks run on and looks up group IDs in them. BenchProject
 * and GeneratedProject both return an existing file as it is and generate one only when the path
 * is free; the first lays it out through WriteBenchProject, the second leaves that to the studio's
 * generator. The content written here comes from running counters, so the same message count gives
 * the same names, texts and layout. Because existence is the only test, a change to the layout
 * shows only after the old files are deleted.
 */
#include "BenchProject.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "core/Variant.h"
#include "data/Connection.h"
#include "studio/project/ProjectBuilder.h"
#include "studio/project/ProjectDatabase.h"

namespace bench {

namespace {

constexpr long kPerGroup = 5000;
constexpr long kWideChildren = 1000;
constexpr long kAreas = 10;
constexpr long kFreeParameters = 4;
const std::vector<long> kLanguages = {1031, 1033, 1036, 1040, 1034, 1043, 1045, 1049};

// One copy of the text for each language, in the order of kLanguages.
std::vector<std::string> Same(const std::string& text) { return std::vector<std::string>(kLanguages.size(), text); }

struct Writer {
    // Held by reference: the builder must outlive the writer.
    studio::ProjectBuilder& b;
    std::vector<long> channels;
    long next = 1;  // number of the next message, over the whole project

    // Names restart at "Msg1" in each group, while next runs on, so the texts differ across the
    // whole project. The class alternates with next: message 1 gets class 2, message 2 class 1.
    void Messages(long group, long count) {
        std::vector<std::string> texts(kLanguages.size());
        for (long i = 0; i < count; ++i, ++next) {
            for (std::size_t l = 0; l < kLanguages.size(); ++l)
                texts[l] = "Text " + std::to_string(next) + " L" + std::to_string(kLanguages[l]);
            const long id = b.AddMessage(group, "Msg" + std::to_string(i + 1), 1 + next % 2, texts);
            // Counted over the project, not the group: the first 5,000 messages give values to
            // numbers 10, 20, ... 5000, which is 500 messages with one output per channel.
            if (next % 10 == 0)
                for (long ch : channels)
                    b.SetOutput(id, ch,
                                std::vector<core::Variant>(kLanguages.size(),
                                                           studio::ProjectBuilder::LongValue(static_cast<std::int32_t>(next))));
        }
    }
};

}  // namespace

void WriteBenchProject(const std::string& path, long messages) {
    // "Subtree" takes 10,000 messages, so the minimum leaves at least 10,000 for the areas.
    if (messages < 4 * kPerGroup) throw std::invalid_argument("a benchmark project holds at least 20,000 messages");
    studio::CreateProjectDatabase(path, kLanguages);
    data::Connection cnn;
    cnn.OpenFile(path);
    // One transaction spans all the inserts; without it SQLite would commit each statement on its
    // own, which is far slower.
    cnn.BeginTrans();
    studio::ProjectBuilder b(cnn, kLanguages);
    Writer w{b, {}, 1};
    // The channels must exist before the first call of Messages, which writes a value for each
    // channel in this list.
    for (long f = 0; f < kFreeParameters; ++f) w.channels.push_back(b.AddChannel("Param" + std::to_string(f + 1), f));

    const long wide = b.AddGroup(0, "Wide", Same("Wide"));
    for (long i = 1; i <= kWideChildren; ++i) {
        const std::string name = "W" + std::to_string(i);
        const long child = b.AddGroup(wide, name, Same(name));
        b.AddGroup(child, name + ".1", Same(name + ".1"));
    }
    const long subtree = b.AddGroup(0, "Subtree", Same("Subtree"));
    for (const char* part : {"Part1", "Part2"}) w.Messages(b.AddGroup(subtree, part, Same(part)), kPerGroup);

    std::vector<long> areas;
    for (long a = 1; a <= kAreas; ++a) areas.push_back(b.AddGroup(0, "Area" + std::to_string(a), Same("Area")));
    // The last group takes the remainder: 22,000 messages leave 12,000 here, so G1 and G2 get
    // 5,000 each and G3 gets 2,000.
    long left = messages - 2 * kPerGroup;
    for (long k = 1; left > 0; ++k) {
        const std::string name = "G" + std::to_string(k);
        // k counts from 1 and the vector from 0: G1 goes to index 0, G10 to index 9, and G11 to
        // index 0 again.
        const long group = b.AddGroup(areas[static_cast<std::size_t>((k - 1) % kAreas)], name, Same(name));
        const long count = left < kPerGroup ? left : kPerGroup;
        w.Messages(group, count);
        left -= count;
    }
    cnn.CommitTrans();
    cnn.Close();
}

std::string BenchProject(long messages) {
    const char* dir = std::getenv("PN_BENCH_DIR");
    // A variable that is set but empty counts as not set.
    const std::filesystem::path folder = dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    const std::string path = (folder / ("pn_bench_" + std::to_string(messages) + ".pns")).string();
    if (!std::filesystem::exists(path)) {
        std::fprintf(stderr, "Generating %s ...\n", path.c_str());
        // Made under a name of its own first, so that an interrupted run leaves no half project
        // behind and two programs making it at once do not write into one file.
        const std::string part = path + ".part" + std::to_string(::getpid());
        std::error_code ec;
        // Clears what an earlier run with the same process ID may have left. The error code form
        // does not throw, and a missing file is the usual case.
        std::filesystem::remove(part, ec);
        WriteBenchProject(part, messages);
        // The part file lies in the same folder, so the rename stays within one file system and
        // the finished project appears in one step. If another program got there first, its file
        // of the same content is replaced.
        std::filesystem::rename(part, path);
    }
    return path;
}

std::string GeneratedProject(const char* envVar, const std::string& fileName, const studio::ProjectSize& size) {
    const char* env = std::getenv(envVar);
    std::string path = env && *env ? env : (std::filesystem::temp_directory_path() / fileName).string();
    // The size is not compared: a file already at this path is used even if it was generated with
    // another one.
    if (!std::filesystem::exists(path)) {
        std::printf("Generating %s ...\n", path.c_str());
        studio::GenerateProject(path, size);
    }
    return path;
}

long GroupIdByName(const std::string& path, const std::string& name) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT ID FROM TalaGroups WHERE Name = ? ORDER BY ID LIMIT 1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    // A failed open or prepare leaves st null and ends as 0, so it raises the same error as a
    // missing name. Finalizing a null statement does nothing.
    const long id = st && sqlite3_step(st) == SQLITE_ROW ? static_cast<long>(sqlite3_column_int64(st, 0)) : 0;
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Thrown only after the statement and the database are closed, so the error leaks neither.
    if (id == 0) throw std::runtime_error("the project " + path + " has no group named " + name);
    return id;
}

}  // namespace bench
