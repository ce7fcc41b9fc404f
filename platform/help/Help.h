#pragma once
#include <string>
#include <vector>

namespace help {

constexpr int HH_HELP_CONTEXT = 15;
constexpr int HH_CLOSE_ALL = 18;

// The help viewer stand-in: records what was asked for, so that tests and the app can show it.
class Help {
public:
    struct Topic {
        long window = 0;
        std::string file;
        long context = 0;
    };
    // HtmlHelp's two commands; any other command is error 5. Returns 0, as the caller ignores it.
    static long HtmlHelp(long window, const std::string& file, int command, long data);
    static void ShowContext(long window, const std::string& file, long context);
    static void CloseAll();

    // Topics shown since the last CloseAll, oldest first.
    static const std::vector<Topic>& Open();
    // Every request in order: "show Alarmsystem.chm#20029", "close all".
    static const std::vector<std::string>& Log();
    static void Reset();
};

}  // namespace help
