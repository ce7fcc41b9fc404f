/*
 * Prepares an isolated registry store for a test and runs the registration tool against it as a
 * real child process. SetUp publishes the store through PN_REGISTRY, which the child inherits from
 * environ, so test and tool see the same file.
 */
#include "LoopFixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

void LoopFixture::SetUp() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pnstudio-loop.XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    m_dir = tmpl;
    ::setenv("PN_REGISTRY", (m_dir + "/registry.reg").c_str(), 1);
}

void LoopFixture::TearDown() {
    ::unsetenv("PN_REGISTRY");
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

// Returns -1 if the program could not be started or did not exit normally.
int LoopFixture::RegSvr(const std::vector<std::string>& args, std::string* output) {
    const std::string program = PN_REGSVR;
    const std::string out = m_dir + "/regsvr.out";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // File actions run in order: stdout already points to the file, so stderr joins it.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // argv borrows its pointers from program and args, and must end with a null.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int exitCode = -1;
    if (rc == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (output) {
        std::ifstream in(out);
        std::ostringstream s;
        s << in.rdbuf();
        *output = s.str();
    }
    return exitCode;
}
