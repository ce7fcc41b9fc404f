/*
 * Answers the calls that add-ins make on the project tree and turns a person's actions into add-in
 * events. A change made through either path is first stored in m_tree, m_images or m_selected and
 * then announced through TreeChanged, so a listener reads the new state. Actions that add-ins hear
 * about copy the node's texts and hand a lambda to Raise, which runs it for the add-ins in connect
 * order and passes exceptions to Report. Initialize and Terminate bypass Raise, so their errors
 * reach the caller of Connect or Disconnect.
 */
#include "studio/host/StudioHost.h"

#include <algorithm>
#include <utility>

#include "core/Convert.h"
#include "forms/Clipboard.h"
#include "win32/Window.h"

namespace studio {

namespace {
// Bits that combine in one shift value: 3 is Shift with Ctrl, so they are tested with & and not
// with ==.
constexpr std::int16_t ShiftMask = 1, CtrlMask = 2, AltMask = 4;
constexpr std::int16_t RightButton = 2;
}  // namespace

// Connect calls shared_from_this, so the host has to live in a shared_ptr. The window is made here
// and not on construction: a host built any other way has editor window 0 until SetEditorWindow is
// called.
std::shared_ptr<StudioHost> StudioHost::Create() {
    auto host = std::make_shared<StudioHost>();
    host->m_editorWindow = win32::CreateWindow("PNStudioEditorArea", 0, {0, 0, 800, 600});
    host->m_ownsEditorWindow = true;
    return host;
}

StudioHost::~StudioHost() {
    // The IsWindow test skips a window that was already destroyed elsewhere.
    if (m_ownsEditorWindow && win32::IsWindow(m_editorWindow)) win32::DestroyWindow(m_editorWindow);
}

void StudioHost::SetEditorWindow(long hWnd) {
    // Without this return, passing the current window would destroy the host's own window and then
    // keep its dead handle.
    if (hWnd == m_editorWindow) return;
    if (m_ownsEditorWindow && win32::IsWindow(m_editorWindow)) win32::DestroyWindow(m_editorWindow);
    m_editorWindow = hWnd;
    m_ownsEditorWindow = false;
}

// --- StudioAddInHost ---

long StudioHost::GetEditorParentWindow() {
    if (m_editorWindow == 0)
        throw core::Error(core::err::InvalidProcedureCall, "The studio has no editor area window",
                          "StudioAddInHost.GetEditorParentWindow");
    return m_editorWindow;
}

void StudioHost::AddImageFromClipboard(const std::string& imageKey) {
    // Tested before the image list is touched, so a failing call adds no image and raises no
    // notice.
    if (!forms::Clipboard::GetFormat(forms::vbCFBitmap))
        throw core::Error(core::err::InvalidProcedureCall,
                          "The clipboard holds no picture for the tree image \"" + imageKey + "\"",
                          "StudioAddInHost.AddImageFromClipboard");
    m_images->Add(imageKey, forms::Clipboard::GetData(forms::vbCFBitmap));
    TreeChanged.Raise("image", imageKey);
}

void StudioHost::AddNode(const std::string& parentKey, const std::string& text, const std::string& key,
                         const std::string& tag, const std::string& imageKey, long flag1, long flag2,
                         long flag3, long flag4) {
    // Checked before the tree is touched, so a wrong image key leaves no node behind. An empty
    // image key passes and gives a node without an image.
    if (!imageKey.empty() && !m_images->Exists(imageKey))
        throw core::Error(StudioTree::ErrElementNotFound,
                          "The tree's image list has no image \"" + imageKey + "\" (node \"" + key + "\")",
                          "StudioAddInHost.AddNode");
    m_tree.Add(parentKey, text, key, tag, imageKey, {flag1, flag2, flag3, flag4});
    TreeChanged.Raise("add", key);
}

void StudioHost::RemoveNode(const std::string& key) {
    // The parent key is copied and the selection tested while the node still exists; after Remove
    // neither could be read. With ALAM1 selected below ALAM0 below ALA0, removing ALAM0 selects
    // ALA0. Removing a top-level node that holds the selection leaves m_selected empty.
    const std::string parent = m_tree.Node(key).ParentKey;
    const bool selectionGoes = !m_selected.empty() && m_tree.IsWithin(m_selected, key);
    m_tree.Remove(key);
    // As a tree control does, the selection moves up to the parent (no NodeClick).
    if (selectionGoes) m_selected = parent;
    TreeChanged.Raise("remove", key);
    if (selectionGoes) TreeChanged.Raise("select", m_selected);
}

void StudioHost::SelectNode(const std::string& key) { Select(key); }

void StudioHost::GetSelectedNode(std::string& text, std::string& key, std::string& tag) {
    if (m_selected.empty()) {
        text.clear();
        key.clear();
        tag.clear();
        return;
    }
    // Select admits only existing keys and RemoveNode moves the selection off a removed branch, so
    // m_selected names a node here. Code that removes nodes directly through Tree() bypasses that
    // rule, and Node then raises 35601.
    const StudioNode& node = m_tree.Node(m_selected);
    text = node.Text;
    key = node.Key;
    tag = node.Tag;
}

core::Variant StudioHost::GetChildNodeKeys(const std::string& key, long relation) {
    CheckRelation(relation, "GetChildNodeKeys");
    const StudioNode& node = m_tree.Node(key);
    if (node.Children.empty()) return {};
    // The keys are copied out of the node, so an add-in may remove nodes while it walks the
    // returned array.
    std::vector<core::Variant> keys(node.Children.begin(), node.Children.end());
    return core::Variant(core::Array::FromList(std::move(keys)));
}

std::string StudioHost::GetParentNodeKey(const std::string& key, long relation) {
    CheckRelation(relation, "GetParentNodeKey");
    return m_tree.Node(key).ParentKey;
}

// PropTag ends in the default branch: a tag can be set by code but reaches add-ins only through
// GetSelectedNode and the event arguments.
core::Variant StudioHost::GetNodeProperty(const std::string& key, long propertyCode) {
    const StudioNode& node = m_tree.Node(key);
    switch (propertyCode) {
    case PropText: return core::Variant(node.Text);
    case PropHasChildren: return core::Variant(!node.Children.empty());
    default:
        throw core::Error(core::err::InvalidProcedureCall,
                          "Node property " + std::to_string(propertyCode) + " cannot be read",
                          "StudioAddInHost.GetNodeProperty");
    }
}

void StudioHost::SetNodeProperty(const std::string& key, long propertyCode, const core::Variant& value) {
    StudioNode& node = m_tree.Node(key);
    switch (propertyCode) {
    case PropText:
        // CStr runs before the assignment, so a value it cannot convert leaves the old text and
        // raises no notice.
        node.Text = core::CStr(value);
        TreeChanged.Raise("text", key);
        break;
    case PropTag:
        node.Tag = core::CStr(value);
        TreeChanged.Raise("tag", key);
        break;
    default:
        throw core::Error(core::err::InvalidProcedureCall,
                          "Node property " + std::to_string(propertyCode) + " cannot be set",
                          "StudioAddInHost.SetNodeProperty");
    }
}

void StudioHost::ReturnFocus() { TreeTakesFocus(); }

void StudioHost::FocusEditor(long hWnd) {
    // A repeated call for the same editor sends nothing; otherwise the window would be deactivated
    // and activated again. Going from editor 10 to editor 20 sends 10 the inactive message first,
    // then 20 the active one.
    if (m_focus == Focus::Editor && m_focusedEditor == hWnd) return;
    TreeTakesFocus();
    m_focus = Focus::Editor;
    m_focusedEditor = hWnd;
    if (win32::IsWindow(hWnd)) win32::ActivateFromOutside(hWnd, true);
}

void StudioHost::TreeTakesFocus() {
    // The state is reset before the message goes out. If the window calls ReturnFocus while it is
    // being deactivated, m_focusedEditor is already 0 and nothing more is sent, which ends the
    // recursion. For the same reason the call does nothing when the tree has the focus already.
    const long left = m_focusedEditor;
    m_focus = Focus::Tree;
    m_focusedEditor = 0;
    if (left && win32::IsWindow(left)) win32::ActivateFromOutside(left, false);
}

// --- add-ins ---

void StudioHost::Connect(const std::string& name, com::ComPtr<CPN4Extensibility> addIn,
                         const std::string& project) {
    if (!addIn)
        throw core::Error(core::err::ObjectRequired, "No add-in object to connect as \"" + name + "\"",
                          "StudioHost.Connect");
    // Names must be unique because Disconnect finds an add-in by its name alone.
    for (const auto& a : m_addIns)
        if (a.Name == name)
            throw core::Error(core::err::InvalidProcedureCall, "An add-in is connected as \"" + name + "\" already",
                              "StudioHost.Connect");
    auto self = std::static_pointer_cast<com::Unknown>(shared_from_this());
    // The add-in joins m_addIns only after Initialize returns, so events raised during Initialize
    // do not reach it.
    addIn->Initialize(project, "", self, nullptr);
    m_addIns.push_back({name, std::move(addIn)});
}

void StudioHost::StartupComplete() {
    Raise("StartupComplete", [](CPN4Extensibility& a) { a.StartupComplete(); });
}

void StudioHost::Disconnect(const std::string& name) {
    auto it = std::find_if(m_addIns.begin(), m_addIns.end(), [&](const AddIn& a) { return a.Name == name; });
    if (it == m_addIns.end())
        throw core::Error(core::err::InvalidProcedureCall, "No add-in is connected as \"" + name + "\"",
                          "StudioHost.Disconnect");
    // This second reference keeps the object alive past the erase, until Terminate has returned.
    auto addIn = it->Object;
    m_addIns.erase(it);
    // Gone from the list first: the studio lets go of it even when Terminate fails.
    addIn->Terminate();
}

std::vector<std::string> StudioHost::AddInNames() const {
    std::vector<std::string> names;
    for (const auto& a : m_addIns) names.push_back(a.Name);
    return names;
}

std::vector<core::Variant> StudioHost::SendMessage(const std::string& sender, const std::string& message,
                                                   const core::Variant& params) {
    std::vector<core::Variant> answers;
    // An add-in that throws adds no answer, so positions can shift: with three add-ins and the
    // second failing, answers[1] is from the third. An add-in connected under the sender's name is
    // not skipped.
    Raise("GetMessage", [&](CPN4Extensibility& a) { answers.push_back(a.GetMessage(sender, message, params)); });
    return answers;
}

// --- what a person does ---

void StudioHost::Click(const std::string& key) {
    // Comes first because it raises for a missing key, before the focus moves. In NodeClick an
    // add-in already finds the node selected.
    Select(key);
    TreeTakesFocus();
    const NodeArgs n = ArgsOf(key);
    Raise("NodeClick", [&](CPN4Extensibility& a) { a.NodeClick(n.Text, n.Key, n.Tag); });
}

void StudioHost::DoubleClick(const std::string& key) {
    Click(key);
    SecondPress(key);
}

void StudioHost::SecondPress(const std::string& key) {
    // Read anew after the first click, so a text changed by a NodeClick handler shows here; if a
    // handler removed the node, this raises 35601.
    const NodeArgs n = ArgsOf(key);
    Raise("NodeDblClick", [&](CPN4Extensibility& a) { a.NodeDblClick(n.Text, n.Key, n.Tag); });
}

bool StudioHost::Expand(const std::string& key) {
    StudioNode& node = m_tree.Node(key);
    TreeTakesFocus();
    // An add-in that fills a branch on NodeExpand needs at least one child there beforehand. The
    // tree has taken the focus even when this raises.
    if (node.Children.empty())
        throw core::Error(core::err::InvalidProcedureCall, "Node \"" + key + "\" has no children to expand",
                          "StudioHost.Expand");
    if (node.Expanded) return false;
    node.Expanded = true;
    TreeChanged.Raise("expand", key);
    const NodeArgs n = ArgsOf(key);
    Raise("NodeExpand", [&](CPN4Extensibility& a) { a.NodeExpand(n.Text, n.Key, n.Tag); });
    return true;
}

void StudioHost::Collapse(const std::string& key) {
    StudioNode& node = m_tree.Node(key);
    // Only TreeChanged reports a collapse: no add-in event is raised and the focus stays where it
    // is.
    if (!node.Expanded) return;
    node.Expanded = false;
    TreeChanged.Raise("collapse", key);
}

void StudioHost::RightPress(const std::string& key, float x, float y, std::int16_t shift) {
    Click(key);
    // Taken once for both events, so NodeMouseUp still has its arguments when a NodeMouseDown
    // handler removes the node.
    const NodeArgs n = ArgsOf(key);
    Raise("NodeMouseDown",
          [&](CPN4Extensibility& a) { a.NodeMouseDown(n.Text, n.Key, n.Tag, RightButton, shift, x, y); });
    Raise("NodeMouseUp",
          [&](CPN4Extensibility& a) { a.NodeMouseUp(n.Text, n.Key, n.Tag, RightButton, shift, x, y); });
}

void StudioHost::MouseMove(const std::string& key, float x, float y, std::int16_t button, std::int16_t shift) {
    const NodeArgs n = ArgsOf(key);
    Raise("NodeMouseMove", [&](CPN4Extensibility& a) { a.NodeMouseMove(n.Text, n.Key, n.Tag, button, shift, x, y); });
}

KeyOutcome StudioHost::PressKey(std::int16_t keyCode, std::int16_t shift) {
    if (m_selected.empty())
        throw core::Error(core::err::InvalidProcedureCall, "No node is selected to take the key",
                          "StudioHost.PressKey");
    TreeTakesFocus();
    const NodeArgs n = ArgsOf(m_selected);
    KeyOutcome out;
    out.KeyCode = keyCode;
    out.Shift = shift;
    // The add-ins share out.KeyCode and out.Shift in turn: if the first sets Enter (13) to 0, the
    // second is called with 0.
    Raise("NodeKeyDown", [&](CPN4Extensibility& a) { a.NodeKeyDown(n.Text, n.Key, n.Tag, out.KeyCode, out.Shift); });
    // The character comes from the key itself, whatever KeyDown left in KeyCode.
    out.KeyAscii = CharOfKey(keyCode, shift);
    // Settled before NodeKeyPress, so it stays true when an add-in sets KeyAscii to 0.
    out.HasChar = out.KeyAscii != 0;
    if (out.HasChar)
        Raise("NodeKeyPress", [&](CPN4Extensibility& a) { a.NodeKeyPress(n.Text, n.Key, n.Tag, out.KeyAscii); });
    // Fresh copies: NodeKeyUp gets the key as pressed, and what a handler writes into them is
    // dropped.
    std::int16_t upCode = keyCode, upShift = shift;
    Raise("NodeKeyUp", [&](CPN4Extensibility& a) { a.NodeKeyUp(n.Text, n.Key, n.Tag, upCode, upShift); });
    return out;
}

std::int16_t StudioHost::CharOfKey(std::int16_t keyCode, std::int16_t shift) {
    if (shift & AltMask) return 0;
    const bool ctrl = shift & CtrlMask, upper = shift & ShiftMask;
    if (keyCode >= 'A' && keyCode <= 'Z') {
        // Ctrl wins over Shift: C is 67, so Ctrl+C gives 67 - 65 + 1 = 3. Without Ctrl or Shift it
        // gives 67 - 65 + 97 = 99, "c".
        if (ctrl) return static_cast<std::int16_t>(keyCode - 'A' + 1);
        return upper ? keyCode : static_cast<std::int16_t>(keyCode - 'A' + 'a');
    }
    if (ctrl) return 0;
    // A digit with Shift falls through to 0, so it raises no NodeKeyPress. The control keys and
    // Space below ignore Shift.
    if (keyCode >= '0' && keyCode <= '9' && !upper) return keyCode;
    switch (keyCode) {
    case 8:   // Backspace
    case 13:  // Enter
    case 27:  // Escape
    case 32:  // Space
        return keyCode;
    default: return 0;
    }
}

std::vector<AddInFailure> StudioHost::TakeFailures() { return std::exchange(m_failures, {}); }

// --- inside ---

StudioHost::NodeArgs StudioHost::ArgsOf(const std::string& key) const {
    // Returns copies, because a handler may rename or remove the node during an event and the next
    // add-ins must still get the values from before.
    const StudioNode& node = m_tree.Node(key);
    return {node.Text, node.Key, node.Tag};
}

void StudioHost::Select(const std::string& key) {
    m_tree.Node(key);  // raises for a missing key
    m_selected = key;
    // Raised even when the node was selected already.
    TreeChanged.Raise("select", key);
}

void StudioHost::Raise(const char* event, const std::function<void(CPN4Extensibility&)>& call) {
    // A handler may connect or disconnect add-ins; go over a copy.
    const std::vector<AddIn> addIns = m_addIns;
    // The copy holds a reference to each object, so an add-in that a handler disconnects stays
    // alive and still gets this event; one connected meanwhile does not.
    for (const auto& a : addIns) {
        try {
            call(*a.Object);
        } catch (const core::Error& e) {
            Report(a.Name, event, e);
        } catch (const std::exception& e) {
            // An add-in that lets another exception out fails the call like any other failure.
            Report(a.Name, event, core::Error(51, std::string("Internal error: ") + e.what(), a.Name));
        } catch (...) {
            Report(a.Name, event, core::Error(51, "Internal error", a.Name));
        }
    }
}

void StudioHost::Report(const std::string& addIn, const std::string& event, const core::Error& error) {
    AddInFailure failure{addIn, event, error};
    // The handler runs inside Raise's catch block, so an exception it throws leaves Raise and the
    // remaining add-ins miss the event.
    if (m_onFailure)
        m_onFailure(failure);
    else
        m_failures.push_back(std::move(failure));
}

void StudioHost::CheckRelation(long relation, const char* operation) {
    if (relation != 1)
        throw core::Error(core::err::InvalidProcedureCall,
                          std::string("Only relation 1 (direct children) is known, not ") + std::to_string(relation),
                          std::string("StudioAddInHost.") + operation);
}

}  // namespace studio
