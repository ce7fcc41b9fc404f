// pnstudio: the stand-in studio. Opens a project, loads the registered add-ins and shows their tree
// and editor windows.
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Error.h"
#include "forms/App.h"
#include "qt/PeerFactory.h"
#include "qt/QtRuntime.h"
#include "studio/app/ColorSelectPeer.h"
#include "studio/app/StartupScript.h"
#include "studio/app/StudioOptions.h"
#include "studio/app/StudioWindow.h"
#include "studio/project/SampleProject.h"
#include "studio/services/ServicesRegistration.h"
#include "win32/Registry.h"

namespace {

constexpr const char* StudioKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane\\Pelnova\\4.0";

int Run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    studio::StudioOptions options = studio::ParseStudioOptions(args);
    if (options.Help) {
        std::printf("%s", studio::StudioUsage().c_str());
        return 0;
    }
    if (options.Offscreen) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    qtpeer::QtRuntime runtime;
    qtpeer::AddPeerMaker(&studio::ColorSelectPeer::Make);

    // What the studio's setup does: its own components are registered, the language is set.
    studio::RegisterStudioServices();
    if (options.Language) win32::Registry().SetDword(StudioKey, "LCID", static_cast<std::uint32_t>(options.Language));
    // Qt's own buttons and dialogs speak the studio language.
    if (const auto lcid = win32::Registry().GetDword(StudioKey, "LCID")) runtime.SetLanguage(static_cast<long>(*lcid));

    studio::StudioWindow window(!options.Offscreen);
    window.show();
    try {
        if (!options.NewProject.empty())
            window.NewProject(options.NewProject);
        else if (!options.Project.empty())
            window.OpenProject(options.Project);
        else if (!options.Sample.empty()) {
            if (!std::filesystem::exists(options.Sample)) studio::CreateSampleProject(options.Sample);
            window.OpenProject(options.Sample);
        }
    } catch (const core::Error& e) {
        // Without a display there is no one to choose another project: the run fails.
        if (options.Offscreen) throw;
        window.Report("The project cannot be opened: " + e.Description);
    }

    std::unique_ptr<studio::StartupScript> script;
    if (!options.Screenshot.empty()) {
        script = std::make_unique<studio::StartupScript>(window, options.Screenshot);
        script->Start();
    }
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const core::Error& e) {
        std::fprintf(stderr, "pnstudio: %s\n%s", e.Description.c_str(),
                     e.Source == "pnstudio" ? studio::StudioUsage().c_str() : "");
        // Exit code 2 stands for a wrong command line, 1 for another core::Error, such as a
        // project that cannot be opened offscreen.
        return e.Source == "pnstudio" ? 2 : 1;
    }
}
