/*
 * Builds a small node tree in the host and appends a comma-terminated entry to log for the events
 * handled below. Initialize has to run first, since it obtains the host pointer that NodeExpand
 * and Terminate use without a check. Expanding "G1" swaps its placeholder child for real content,
 * and Terminate takes the tree away again.
 */
#include "TreeRecorder.h"

namespace {
std::string N(int v) { return std::to_string(v); }
}  // namespace

long TreeRecorder::Initialize(const std::string& project, const std::string&, const com::UnknownPtr& h, const com::UnknownPtr&) {
    host = com::ComPtr<studio::StudioAddInHost>::Query(h);
    // AddNode takes the parent's key first, then text and own key, so a parent has to be added
    // before its children.
    host->AddNode("", project, "G0", "", "", 0, 0, 0, 0);
    host->AddNode("G0", "Pumps", "G1", "", "", 0, 0, 0, 0);
    host->AddNode("G0", "Valves", "G2", "", "", 0, 0, 0, 0);
    // Gives G1 a child to expand before its real content exists; NodeExpand removes it by the key
    // G1x.
    host->AddNode("G1", "(open me)", "G1x", "", "", 0, 0, 0, 0);
    return 0;
}

long TreeRecorder::Terminate() {
    // The other nodes hang below G0, so one removal is enough. It must come before Reset, which
    // empties host.
    host->RemoveNode("G0");
    host.Reset();
    return 0;
}

long TreeRecorder::NodeClick(const std::string&, const std::string& key, const std::string&) {
    log += "NodeClick(" + key + "),";
    return 0;
}

long TreeRecorder::NodeDblClick(const std::string&, const std::string& key, const std::string&) {
    log += "NodeDblClick(" + key + "),";
    return 0;
}

long TreeRecorder::NodeExpand(const std::string&, const std::string& key, const std::string&) {
    log += "NodeExpand(" + key + "),";
    if (key == "G1") {
        host->RemoveNode("G1x");
        host->AddNode("G1", "Motors", "G3", "", "", 0, 0, 0, 0);
        host->SetNodeProperty("G1", studio::StudioAddInHost::PropText, core::Variant("Pumps (1)"));
    }
    return 0;
}

long TreeRecorder::NodeMouseDown(const std::string&, const std::string& key, const std::string&, std::int16_t button,
                                 std::int16_t, float, float) {
    log += "NodeMouseDown(" + key + "," + N(button) + "),";
    return 0;
}

long TreeRecorder::NodeMouseUp(const std::string&, const std::string& key, const std::string&, std::int16_t button,
                               std::int16_t, float, float) {
    log += "NodeMouseUp(" + key + "," + N(button) + "),";
    return 0;
}

long TreeRecorder::NodeKeyDown(const std::string&, const std::string& key, const std::string&, std::int16_t& code,
                               std::int16_t&) {
    log += "NodeKeyDown(" + key + "," + N(code) + "),";
    // The entry above already holds the original code, so log shows 119 for F8 while the caller
    // gets 0 back through the reference.
    if (code == 119) code = 0;
    return 0;
}

long TreeRecorder::NodeKeyPress(const std::string&, const std::string& key, const std::string&, std::int16_t& ascii) {
    log += "NodeKeyPress(" + key + "," + N(ascii) + "),";
    return 0;
}

long TreeRecorder::NodeKeyUp(const std::string&, const std::string& key, const std::string&, std::int16_t& code,
                             std::int16_t&) {
    log += "NodeKeyUp(" + key + "," + N(code) + "),";
    return 0;
}
