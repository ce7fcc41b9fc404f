/*
 * Wraps a StudioHost so that tests see add-in failures as exceptions. The host gathers handler
 * failures while an action runs; Click, DoubleClick, Expand, RightPress and PressKey then call
 * RaiseFailures, which throws the first of them.
 */
#include "studio/host/StudioDriver.h"

#include "com/CreateObject.h"

namespace studio {

StudioDriver::StudioDriver(std::string project) : m_project(std::move(project)), m_host(StudioHost::Create()) {}

StudioDriver::~StudioDriver() {
    // Each call is wrapped on its own: a destructor must not throw, and one failing add-in must
    // not keep the rest from being disconnected.
    for (const auto& name : m_host->AddInNames()) core::Try([&] { m_host->Disconnect(name); });
}

void StudioDriver::Load(const std::string& progId) {
    auto addIn = com::CreateObjectAs<CPN4Extensibility>(progId);
    m_host->Connect(progId, std::move(addIn), m_project);
}

void StudioDriver::Unload(const std::string& progId) { m_host->Disconnect(progId); }

void StudioDriver::UnloadAll() {
    // Unlike in the destructor, an exception from Disconnect ends the loop and reaches the caller.
    for (const auto& name : m_host->AddInNames()) m_host->Disconnect(name);
}

void StudioDriver::Click(const std::string& key) {
    m_host->Click(key);
    RaiseFailures();
}

void StudioDriver::DoubleClick(const std::string& key) {
    m_host->DoubleClick(key);
    RaiseFailures();
}

bool StudioDriver::Expand(const std::string& key) {
    // Kept until the failures have been looked at; if one is raised, the caller gets the exception
    // instead of the result.
    bool expanded = m_host->Expand(key);
    RaiseFailures();
    return expanded;
}

void StudioDriver::Collapse(const std::string& key) { m_host->Collapse(key); }

void StudioDriver::RightPress(const std::string& key, float x, float y) {
    m_host->RightPress(key, x, y);
    RaiseFailures();
}

KeyOutcome StudioDriver::PressKey(std::int16_t keyCode, std::int16_t shift) {
    KeyOutcome out = m_host->PressKey(keyCode, shift);
    RaiseFailures();
    return out;
}

std::string StudioDriver::Tree(StudioTree::Label label, const std::string& startKey) const {
    return m_host->Tree().Render(label, startKey);
}

void StudioDriver::RaiseFailures() {
    auto failures = m_host->TakeFailures();
    if (failures.empty()) return;
    const AddInFailure& f = failures.front();
    // Number and source stay those of the add-in's error; only the description gains the add-in
    // and event in front.
    throw core::Error(f.Error.Number, f.AddIn + " " + f.Event + ": " + f.Error.Description, f.Error.Source);
}

}  // namespace studio
