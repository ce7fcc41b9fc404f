/*
 * Turns each add-in call into one line of text in the log and then, for some events, runs a hook
 * that a test has set. Initialize also fetches the host pointer, which Terminate gives up. Node
 * and Mouse build the shared parts of the lines, and Log adds the add-in's name, so several
 * add-ins can write to one vector and the order of calls among them stays visible.
 */
#include "RecordingAddIn.h"

#include "core/Convert.h"

namespace {
// Empty parts keep their commas, so a node without a tag gives "Pumps,ALAM1,".
std::string Node(const std::string& text, const std::string& key, const std::string& tag) {
    return text + "," + key + "," + tag;
}
// Starts with a comma because it follows directly on Node's result. The coordinates go through
// CStr, since std::to_string would write six decimals.
std::string Mouse(std::int16_t button, std::int16_t shift, float x, float y) {
    return "," + std::to_string(button) + "," + std::to_string(shift) + "," + core::CStr(core::Variant(x)) + "," +
           core::CStr(core::Variant(y));
}
}  // namespace

RecordingAddIn::RecordingAddIn(std::string name, std::shared_ptr<std::vector<std::string>> log)
    : m_name(std::move(name)), m_log(std::move(log)) {}

// With the name "A" the line reads "A:Terminate"; with an empty name there is no prefix. The log
// pointer is used unchecked, so it must not be null.
void RecordingAddIn::Log(const std::string& line) { m_log->push_back(m_name.empty() ? line : m_name + ":" + line); }

long RecordingAddIn::Initialize(const std::string& PN4ProjectName, const std::string& VBProjectName,
                                const com::UnknownPtr& PN4AddIn, const com::UnknownPtr& PN4Any) {
    // Host may stay empty when the object lacks the interface; the line then says "no host".
    Host = com::ComPtr<studio::StudioAddInHost>::TryQuery(PN4AddIn);
    Log("Initialize(" + PN4ProjectName + "," + VBProjectName + "," + (Host ? "host" : "no host") + "," +
        (PN4Any ? "any" : "nothing") + ")");
    // Runs after Host is set, so the hook can already use it.
    if (OnInitialize) OnInitialize();
    return 0;
}
long RecordingAddIn::StartupComplete() {
    Log("StartupComplete");
    return 0;
}
long RecordingAddIn::Terminate() {
    Log("Terminate");
    // Gives up the host; a hook that runs later finds Host empty.
    Host.Reset();
    return 0;
}
long RecordingAddIn::Deactivate() {
    Log("Deactivate");
    return 0;
}
long RecordingAddIn::NodeClick(const std::string& Text, const std::string& key, const std::string& Tag) {
    Log("NodeClick(" + Node(Text, key, Tag) + ")");
    if (OnClick) OnClick(key);
    return 0;
}
long RecordingAddIn::NodeDblClick(const std::string& Text, const std::string& key, const std::string& Tag) {
    Log("NodeDblClick(" + Node(Text, key, Tag) + ")");
    return 0;
}
long RecordingAddIn::NodeExpand(const std::string& Text, const std::string& key, const std::string& Tag) {
    // The expansion is logged before the hook, so whatever the hook triggers appears after it in
    // the log.
    Log("NodeExpand(" + Node(Text, key, Tag) + ")");
    if (OnExpand) OnExpand(key);
    return 0;
}
long RecordingAddIn::NodeMouseDown(const std::string& Text, const std::string& key, const std::string& Tag,
                                   std::int16_t Button, std::int16_t Shift, float x, float Y) {
    Log("NodeMouseDown(" + Node(Text, key, Tag) + Mouse(Button, Shift, x, Y) + ")");
    return 0;
}
long RecordingAddIn::NodeMouseMove(const std::string& Text, const std::string& key, const std::string& Tag,
                                   std::int16_t Button, std::int16_t Shift, float x, float Y) {
    Log("NodeMouseMove(" + Node(Text, key, Tag) + Mouse(Button, Shift, x, Y) + ")");
    return 0;
}
long RecordingAddIn::NodeMouseUp(const std::string& Text, const std::string& key, const std::string& Tag,
                                 std::int16_t Button, std::int16_t Shift, float x, float Y) {
    Log("NodeMouseUp(" + Node(Text, key, Tag) + Mouse(Button, Shift, x, Y) + ")");
    return 0;
}
long RecordingAddIn::NodeKeyDown(const std::string& Text, const std::string& key, const std::string& Tag,
                                 std::int16_t& KeyCode, std::int16_t& Shift) {
    Log("NodeKeyDown(" + Node(Text, key, Tag) + "," + std::to_string(KeyCode) + "," + std::to_string(Shift) + ")");
    // The hook gets the caller's own variables and may change them, for example set KeyCode to 0.
    // The line above keeps the values as they arrived.
    if (OnKeyDown) OnKeyDown(KeyCode, Shift);
    return 0;
}
long RecordingAddIn::NodeKeyPress(const std::string& Text, const std::string& key, const std::string& Tag,
                                  std::int16_t& KeyAscii) {
    Log("NodeKeyPress(" + Node(Text, key, Tag) + "," + std::to_string(KeyAscii) + ")");
    // As with KeyDown, a change made by the hook reaches the caller but not the log.
    if (OnKeyPress) OnKeyPress(KeyAscii);
    return 0;
}
long RecordingAddIn::NodeKeyUp(const std::string& Text, const std::string& key, const std::string& Tag,
                               std::int16_t& KeyCode, std::int16_t& Shift) {
    Log("NodeKeyUp(" + Node(Text, key, Tag) + "," + std::to_string(KeyCode) + "," + std::to_string(Shift) + ")");
    return 0;
}
core::Variant RecordingAddIn::GetMessage(const std::string& Sender, const std::string& Message,
                                         const core::Variant& Params) {
    Log("GetMessage(" + Sender + "," + Message + "," + Params.Debug() + ")");
    // Answers with an empty Variant whatever the message was.
    return {};
}
