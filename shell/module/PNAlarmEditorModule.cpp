// The add-in library PNAlarmEditor.so: its one creatable class and the four module exports.
#include "com/Module.h"
#include "core/Error.h"
#include "forms/App.h"
#include "shell/Connect.h"

PN_COM_MODULE("PNAlarmEditor", "{5AA38E7F-E358-4BC0-ACC9-9500776A43EA}", "PelnovaStudio Alarm-Editor",
              com::Module::Class<pnalarm::Connect>("PNAlarmEditor.Connect", "{ECB0EC91-5BC7-487E-BBAF-E53244DEEB18}",
                                                   "PelnovaStudio Alarm-Editor"))

namespace {
// On loading, the component takes its name (the default title of its message boxes) and its folder
// (App.Path) from the library file it was loaded from.
[[maybe_unused]] const bool g_appFromLibrary = [] {
    try {
        forms::App::SetFromModuleFile(PnComThisModule().LibraryPath());
        return true;
    } catch (const core::Error&) {
        return false;  // no file to be found: the runtime's defaults stay
    }
}();
}  // namespace
