/*
 * Records help requests in memory: a list of open topics and a log of text lines, both shared by
 * the whole program. HtmlHelp picks ShowContext or CloseAll by command number, and each of them
 * updates both lists. CloseAll empties the topics but adds to the log; Reset empties both.
 */
#include "help/Help.h"

#include "core/Error.h"

namespace help {

namespace {
// Built on first use, so a call made during static initialisation finds a live list.
std::vector<Help::Topic>& OpenTopics() {
    static std::vector<Help::Topic> t;
    return t;
}
std::vector<std::string>& Requests() {
    static std::vector<std::string> r;
    return r;
}
}  // namespace

long Help::HtmlHelp(long window, const std::string& file, int command, long data) {
    if (command == HH_HELP_CONTEXT)
        ShowContext(window, file, data);
    else if (command == HH_CLOSE_ALL)
        CloseAll();
    else
        throw core::Error(core::err::InvalidProcedureCall, "HtmlHelp: unknown command " + std::to_string(command));
    return 0;
}

void Help::ShowContext(long window, const std::string& file, long context) {
    OpenTopics().push_back({window, file, context});
    Requests().push_back("show " + file + "#" + std::to_string(context));
}

void Help::CloseAll() {
    OpenTopics().clear();
    Requests().push_back("close all");
}

const std::vector<Help::Topic>& Help::Open() { return OpenTopics(); }
const std::vector<std::string>& Help::Log() { return Requests(); }

void Help::Reset() {
    OpenTopics().clear();
    Requests().clear();
}

}  // namespace help
