#pragma once
// The editor's add-in object connected to a project through the studio host, as the studio runs it,
// for the benchmarks that drive the editor. A box the editor shows without being asked for is kept
// in failures, not shown.
#include <memory>
#include <string>
#include <vector>

#include "forms/ScriptedModal.h"
#include "shell/Connect.h"
#include "studio/host/StudioHost.h"

namespace bench {

struct StudioEditor {
    // environment: the folder below the temporary folder that holds the studio's registry store. The
    // first editor of a program makes the store; the later ones use that one.
    StudioEditor(const std::string& environment, const std::string& project);
    ~StudioEditor();
    StudioEditor(const StudioEditor&) = delete;
    StudioEditor& operator=(const StudioEditor&) = delete;

    // The first click on the editor's node; true when the editor started and showed no box.
    bool Start();

    bool studio;  // first: the add-in object needs the studio's services
    std::vector<std::string> failures;
    forms::ScriptedModal modal{[this](const std::string& m) { failures.push_back(m); }};
    std::shared_ptr<studio::StudioHost> host = studio::StudioHost::Create();
    std::shared_ptr<pnalarm::Connect> connect = std::make_shared<pnalarm::Connect>();
};

}  // namespace bench
