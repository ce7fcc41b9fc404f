/*
 * Gives each test a registry store of its own and runs outside programs against it. RunProgram
 * hands the current environment to the child, so a program started between SetUp and TearDown
 * works on the same store as the test.
 */
#include "ComFixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

void ComFixture::SetUp() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pncom.XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    m_dir = tmpl;
    m_registry = m_dir + "/registry.reg";
    ::setenv("PN_REGISTRY", m_registry.c_str(), 1);
}

void ComFixture::TearDown() {
    ::unsetenv("PN_REGISTRY");
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args) {
    std::string out = (std::filesystem::temp_directory_path() / "pncom-out.XXXXXX").string();
    int fd = ::mkstemp(out.data());
    ::close(fd);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The order matters: stdout goes to the file first, then stderr is made a copy of it. The
    // other way round, stderr would end up on the parent's stdout.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ProcessResult r{-1, {}};
    if (rc == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A program that could not be started or was ended by a signal gives -1, which no normal
        // exit can produce.
        r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream in(out);
    std::ostringstream s;
    s << in.rdbuf();
    r.Output = s.str();
    ::unlink(out.c_str());
    return r;
}
