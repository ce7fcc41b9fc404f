#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "studio/host/StudioHost.h"

namespace studio {

// The studio without a screen, for tests: loads registered add-ins by ProgID, initialises them with a
// project, does what a person does in the tree and shows the tree as text. A handler failure of an
// add-in during an action is raised from that action (after every add-in has had the event).
class StudioDriver {
public:
    explicit StudioDriver(std::string project);
    // Terminates the add-ins still loaded; their failures are dropped here.
    ~StudioDriver();
    StudioDriver(const StudioDriver&) = delete;
    StudioDriver& operator=(const StudioDriver&) = delete;

    StudioHost& Host() { return *m_host; }
    const std::string& Project() const { return m_project; }

    // Creates the add-in through the registry (CreateObject) and connects it: Initialize runs.
    void Load(const std::string& progId);
    // Terminate; the studio then lets the add-in go.
    void Unload(const std::string& progId);
    void UnloadAll();

    void Click(const std::string& key);
    void DoubleClick(const std::string& key);
    bool Expand(const std::string& key);
    void Collapse(const std::string& key);
    void RightPress(const std::string& key, float x = 0, float y = 0);
    KeyOutcome PressKey(std::int16_t keyCode, std::int16_t shift = 0);

    // "ALA0(ALAK,ALAM0(Pumps,Valves))" and the like; see StudioTree::Render.
    std::string Tree(StudioTree::Label label = StudioTree::Label::Key, const std::string& startKey = {}) const;

private:
    void RaiseFailures();

    std::string m_project;
    std::shared_ptr<StudioHost> m_host;
};

}  // namespace studio
