#pragma once
#include <string>

#include "com/ComPtr.h"
#include "studio/host/CPN4Extensibility.h"
#include "studio/host/StudioAddInHost.h"

// An add-in that writes the tree events it receives into log ("NodeClick(G1)") and grows its tree as
// an editor does: "G0" with two groups at Initialize, a subgroup below a group when it is expanded.
// F8 is taken on KeyDown (KeyCode set to 0).
class TreeRecorder : public com::Implements<studio::CPN4Extensibility> {
public:
    long Initialize(const std::string& project, const std::string&, const com::UnknownPtr& host, const com::UnknownPtr&) override;
    long StartupComplete() override { return 0; }
    long Terminate() override;
    long Deactivate() override { return 0; }
    long NodeClick(const std::string&, const std::string& key, const std::string&) override;
    long NodeDblClick(const std::string&, const std::string& key, const std::string&) override;
    long NodeExpand(const std::string&, const std::string& key, const std::string&) override;
    long NodeMouseDown(const std::string&, const std::string& key, const std::string&, std::int16_t button, std::int16_t,
                       float, float) override;
    long NodeMouseMove(const std::string&, const std::string&, const std::string&, std::int16_t, std::int16_t, float,
                       float) override {
        return 0;
    }
    long NodeMouseUp(const std::string&, const std::string& key, const std::string&, std::int16_t button, std::int16_t,
                     float, float) override;
    long NodeKeyDown(const std::string&, const std::string& key, const std::string&, std::int16_t& code, std::int16_t&) override;
    long NodeKeyPress(const std::string&, const std::string& key, const std::string&, std::int16_t& ascii) override;
    long NodeKeyUp(const std::string&, const std::string& key, const std::string&, std::int16_t& code, std::int16_t&) override;
    core::Variant GetMessage(const std::string&, const std::string&, const core::Variant&) override { return {}; }

    std::string log;
    com::ComPtr<studio::StudioAddInHost> host;
};
