/*
 * Keeps one set of identity strings for the whole process, which the static accessors read and
 * write.
 */
#include "forms/App.h"

namespace forms {

namespace {
struct AppState {
    std::string title = "Project1";
    std::string path = ".";
    std::string helpFile;
};
AppState& S() {
    static AppState s;
    return s;
}
}  // namespace

const std::string& App::Title() { return S().title; }
void App::SetTitle(const std::string& v) { S().title = v; }
const std::string& App::Path() { return S().path; }
void App::SetPath(const std::string& v) { S().path = v; }
const std::string& App::HelpFile() { return S().helpFile; }
void App::SetHelpFile(const std::string& v) { S().helpFile = v; }

// "/opt/x/Tool.so" gives path "/opt/x" and title "Tool". Without a slash the path is ".", and a
// file directly under the root gets "/". The title ends at the first dot, so "a.b.so" gives "a".
void App::SetFromModuleFile(const std::string& fileName) {
    auto slash = fileName.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : fileName.substr(0, slash);
    std::string file = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    auto dot = file.find('.');
    S().path = folder.empty() ? "/" : folder;
    S().title = dot == std::string::npos ? file : file.substr(0, dot);
}

}  // namespace forms
