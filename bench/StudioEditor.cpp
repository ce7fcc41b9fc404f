/*
 * Connects the add-in to a project on construction, starts it with a click and disconnects it on
 * destruction.
 */
#include "StudioEditor.h"

#include "StudioEnvironment.h"
#include "com/ComPtr.h"

namespace bench {

namespace {

constexpr const char* kProgId = "PNAlarmEditor.Connect";

bool UseStudio(const std::string& environment) {
    // Built once per program: later calls ignore their environment argument.
    static const StudioEnvironment env(environment);
    return true;
}

}  // namespace

StudioEditor::StudioEditor(const std::string& environment, const std::string& project) : studio(UseStudio(environment)) {
    host->Connect(kProgId, com::ComPtr<studio::CPN4Extensibility>(connect), project);
}

StudioEditor::~StudioEditor() {
    try {
        host->Disconnect(kProgId);
    } catch (...) {
    }
}

bool StudioEditor::Start() {
    host->Click("ALA0");
    // failures also counts boxes shown since construction, while connecting.
    return connect->Started() && failures.empty();
}

}  // namespace bench
