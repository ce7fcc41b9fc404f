/*
 * Checks where the decimal separator comes from: the locale variables of the environment, or a
 * value set by hand, but not the locale of the running process. A German locale is compiled once
 * for the whole suite. Each test then starts with the locale variables cleared, sets its own, and
 * calls Reset so that the separator is determined anew. Since the environment belongs to the whole
 * process, these tests must not run beside others in threads of one process.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "core/Convert.h"
#include "core/Locale.h"

// POSIX leaves this declaration to the program; posix_spawnp below needs it to pass the
// environment on to the child.
extern char** environ;

namespace {

// A German locale compiled into a temporary folder (LOCPATH), since a build machine often has none
// installed. Tests that need it are skipped where localedef or its sources are missing.
class LocaleEnvironment : public ::testing::Test {
protected:
    // Runs once before the first test. Any failure on the way leaves s_haveGerman false, and the
    // tests that need the locale skip themselves.
    static void SetUpTestSuite() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pnlocale.XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the writable buffer of the
        // string.
        if (!::mkdtemp(tmpl.data())) return;
        s_dir = tmpl;
        // Because this name contains a slash, localedef writes to that folder and not to the
        // system's own locales.
        std::string out = s_dir + "/de_DE";
        const char* argv[] = {"localedef", "-i", "de_DE", "-f", "ISO-8859-1", out.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptors 1 and 2 are the child's output and error streams; its messages would
        // otherwise mix with the test output.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        // Starts as a failure, so a localedef that could not be started does not pass for a zero
        // exit.
        int status = -1;
        if (posix_spawnp(&pid, "localedef", &actions, nullptr, const_cast<char**>(argv), environ) == 0)
            ::waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
        s_haveGerman = status == 0 && std::filesystem::exists(out + "/LC_NUMERIC");
    }
    static void TearDownTestSuite() {
        // With an error code remove_all reports a failed cleanup instead of throwing out of the
        // teardown.
        std::error_code ec;
        if (!s_dir.empty()) std::filesystem::remove_all(s_dir, ec);
    }

    void SetUp() override {
        for (const char* n : {"LOCPATH", "LC_ALL", "LC_NUMERIC", "LANG"}) {
            const char* v = std::getenv(n);
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            // nullopt records a variable that was not set, which differs from one set to an empty
            // text.
            m_saved.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(n);
        }
        // Makes the C library look for locales in the temporary folder.
        if (s_haveGerman) ::setenv("LOCPATH", s_dir.c_str(), 1);
    }
    void TearDown() override {
        // Undoes the process locale a test may have set, so that later tests start from "C" again.
        std::setlocale(LC_ALL, "C");
        for (auto& [n, v] : m_saved) {
            if (v) ::setenv(n.c_str(), v->c_str(), 1);
            else ::unsetenv(n.c_str());
        }
        // Comes after the variables are restored, so that a separator determined from now on
        // reflects the real environment.
        core::Locale::Reset();
    }

    // Reset must come first, or a separator from the previous table row could still be in force.
    static char FromEnvironment() {
        core::Locale::Reset();
        return core::Locale::DecimalSeparator();
    }

    static inline std::string s_dir;
    static inline bool s_haveGerman = false;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

}  // namespace

// LC_ALL wins over LC_NUMERIC, and that over LANG: with LC_ALL=C and the other two German the
// point stays. An unknown locale falls back to the point. A null in the table means the variable
// is removed, not emptied.
TEST_F(LocaleEnvironment, SeparatorFromTheEnvironment) {
    if (!s_haveGerman) GTEST_SKIP() << "localedef cannot build de_DE here";
    struct Case {
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        char separator;
    } cases[] = {
        {nullptr, nullptr, nullptr, '.'},         {nullptr, nullptr, "de_DE", ','},
        {nullptr, "de_DE", "C", ','},             {"C", "de_DE", "de_DE", '.'},
        {"de_DE", "C", "C", ','},                 {"", "", "de_DE", ','},  // empty values do not count
        {nullptr, nullptr, "xx_YY.UTF-8", '.'},  // a locale the system lacks
    };
    for (auto& c : cases) {
        for (auto [name, value] : {std::pair{"LC_ALL", c.lcAll}, {"LC_NUMERIC", c.lcNumeric}, {"LANG", c.lang}}) {
            if (value) ::setenv(name, value, 1);
            else ::unsetenv(name);
        }
        EXPECT_EQ(FromEnvironment(), c.separator)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcNumeric ? c.lcNumeric : "-") << " " << (c.lang ? c.lang : "-");
    }
    // Numbers follow it.
    ::setenv("LANG", "de_DE", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_NUMERIC");
    // The variables changed after the last reading, so the separator has to be determined again.
    core::Locale::Reset();
    EXPECT_EQ(core::CStr(core::Variant(1574.929)), "1574,929");
}

TEST_F(LocaleEnvironment, SetForTestsUntilReset) {
    ::setenv("LC_ALL", "C", 1);
    // A separator set by hand wins over LC_ALL=C until Reset drops it.
    core::Locale::SetDecimalSeparator(',');
    EXPECT_EQ(core::Locale::DecimalSeparator(), ',');
    EXPECT_EQ(core::CStr(core::Variant(0.5)), "0,5");
    core::Locale::Reset();
    EXPECT_EQ(core::Locale::DecimalSeparator(), '.');
    EXPECT_EQ(core::CStr(core::Variant(0.5)), "0.5");
}

// A toolkit sets the process locale from the environment; conversions must not change with it.
TEST_F(LocaleEnvironment, ProcessLocaleDoesNotChangeConversions) {
    if (!s_haveGerman) GTEST_SKIP() << "localedef cannot build de_DE here";
    // Stops the test if the locale cannot be set, because the checks below would then prove
    // nothing. Under de_DE, printf and strtod use a comma, so a conversion built on them would
    // fail here.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE"), nullptr);
    core::Locale::SetDecimalSeparator('.');
    EXPECT_EQ(core::CStr(core::Variant(1.5)), "1.5");
    EXPECT_EQ(core::Val("1.5"), 1.5);
    EXPECT_EQ(core::CDbl(core::Variant("2.25")), 2.25);
    core::Locale::SetDecimalSeparator(',');
    EXPECT_EQ(core::CStr(core::Variant(1.5f)), "1,5");
    EXPECT_EQ(core::CDbl(core::Variant("2,25")), 2.25);
}
