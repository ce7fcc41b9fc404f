/*
 * Declares a recording add-in that tests can steer. A test creates it with a shared log, assigns
 * the hooks it needs and passes it to the code under test, which calls it through
 * CPN4Extensibility. Afterwards the test compares the log. Hooks can act on the tree through Host
 * between Initialize and Terminate.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Unknown.h"
#include "studio/host/CPN4Extensibility.h"
#include "studio/host/StudioAddInHost.h"

// An add-in for tests: writes every call it receives as a short line ("NodeClick(Pumps,ALAM1,)")
// into a log it may share with other add-ins, and runs a test's hook inside a handler.
class RecordingAddIn : public com::Implements<studio::CPN4Extensibility> {
public:
    // name becomes the prefix of each line and may be empty; log must point to a vector.
    RecordingAddIn(std::string name, std::shared_ptr<std::vector<std::string>> log);

    // Set by Initialize and emptied by Terminate. It is also empty if the object passed in does
    // not offer the interface, so hooks should test it.
    com::ComPtr<studio::StudioAddInHost> Host;
    // Hooks run inside the handler, after the call was logged.
    std::function<void(const std::string& key)> OnClick;
    // Gets only the node's key. A hook left unassigned is skipped.
    std::function<void(const std::string& key)> OnExpand;
    // Both arguments refer to the caller's variables, so a hook can swallow or replace a key.
    std::function<void(std::int16_t& keyCode, std::int16_t& shift)> OnKeyDown;
    std::function<void(std::int16_t& keyAscii)> OnKeyPress;
    // Runs at the end of Initialize, when Host has been set.
    std::function<void()> OnInitialize;

    long Initialize(const std::string& PN4ProjectName, const std::string& VBProjectName,
                    const com::UnknownPtr& PN4AddIn, const com::UnknownPtr& PN4Any) override;
    long StartupComplete() override;
    long Terminate() override;
    long Deactivate() override;
    long NodeClick(const std::string& Text, const std::string& key, const std::string& Tag) override;
    long NodeDblClick(const std::string& Text, const std::string& key, const std::string& Tag) override;
    long NodeExpand(const std::string& Text, const std::string& key, const std::string& Tag) override;
    long NodeMouseDown(const std::string& Text, const std::string& key, const std::string& Tag, std::int16_t Button,
                       std::int16_t Shift, float x, float Y) override;
    long NodeMouseMove(const std::string& Text, const std::string& key, const std::string& Tag, std::int16_t Button,
                       std::int16_t Shift, float x, float Y) override;
    long NodeMouseUp(const std::string& Text, const std::string& key, const std::string& Tag, std::int16_t Button,
                     std::int16_t Shift, float x, float Y) override;
    long NodeKeyDown(const std::string& Text, const std::string& key, const std::string& Tag, std::int16_t& KeyCode,
                     std::int16_t& Shift) override;
    long NodeKeyPress(const std::string& Text, const std::string& key, const std::string& Tag,
                      std::int16_t& KeyAscii) override;
    long NodeKeyUp(const std::string& Text, const std::string& key, const std::string& Tag, std::int16_t& KeyCode,
                   std::int16_t& Shift) override;
    core::Variant GetMessage(const std::string& Sender, const std::string& Message,
                             const core::Variant& Params) override;

private:
    // Puts the name and a colon before the line, unless the name is empty.
    void Log(const std::string& line);
    std::string m_name;
    // Shared ownership lets a test read the log even after the add-in is gone.
    std::shared_ptr<std::vector<std::string>> m_log;
};
