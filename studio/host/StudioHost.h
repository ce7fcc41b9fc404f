#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Unknown.h"
#include "core/Error.h"
#include "forms/Event.h"
#include "forms/ImageList.h"
#include "studio/host/CPN4Extensibility.h"
#include "studio/host/StudioAddInHost.h"
#include "studio/host/StudioTree.h"

namespace studio {

// An add-in's handler failed; the studio reports it and goes on.
struct AddInFailure {
    std::string AddIn;  // the name it was connected under
    std::string Event;  // "NodeClick", "Initialize", ...
    core::Error Error;
};

// What a key press left for the studio after the add-ins saw it.
struct KeyOutcome {
    std::int16_t KeyCode = 0;   // after NodeKeyDown (0: the add-in took the key)
    std::int16_t Shift = 0;
    bool HasChar = false;       // the key produces a character (NodeKeyPress was raised)
    std::int16_t KeyAscii = 0;  // after NodeKeyPress (0: the character does not reach the studio)
};

// The studio side of the add-in object: owns the project tree, the focus and the connected add-ins,
// answers the add-ins' calls (StudioAddInHost) and raises their tree events as a person causes them.
// Events go to every connected add-in in the order they were connected, whoever added the node.
class StudioHost : public com::Implements<StudioAddInHost> {
public:
    enum class Focus { Tree, Editor };

    static std::shared_ptr<StudioHost> Create();
    ~StudioHost() override;
    std::string TypeName() const override { return "StudioHost"; }

    // --- StudioAddInHost ---
    long GetEditorParentWindow() override;
    void AddImageFromClipboard(const std::string& imageKey) override;
    void AddNode(const std::string& parentKey, const std::string& text, const std::string& key,
                 const std::string& tag, const std::string& imageKey, long flag1, long flag2, long flag3,
                 long flag4) override;
    void RemoveNode(const std::string& key) override;
    void SelectNode(const std::string& key) override;
    void GetSelectedNode(std::string& text, std::string& key, std::string& tag) override;
    core::Variant GetChildNodeKeys(const std::string& key, long relation) override;
    std::string GetParentNodeKey(const std::string& key, long relation) override;
    core::Variant GetNodeProperty(const std::string& key, long propertyCode) override;
    void SetNodeProperty(const std::string& key, long propertyCode, const core::Variant& value) override;
    void ReturnFocus() override;

    // --- the studio's own side ---
    // The tree's images, filled by AddImageFromClipboard. A node's image key must be one of them.
    const forms::ImageList& Images() const { return *m_images; }
    StudioTree& Tree() { return m_tree; }
    const StudioTree& Tree() const { return m_tree; }
    const std::string& SelectedKey() const { return m_selected; }
    Focus FocusOwner() const { return m_focus; }
    // The person clicked into an editor's window in the editor area: the focus enters it from outside
    // (WM_ACTIVATE active). It leaves again (WM_ACTIVATE inactive) when the person works in the tree
    // or an add-in calls ReturnFocus.
    void FocusEditor(long hWnd);
    long FocusedEditorWindow() const { return m_focusedEditor; }
    // The editor area (GetEditorParentWindow): a window the host makes; the app may put its own,
    // which stays the app's (the host's own is destroyed then).
    void SetEditorWindow(long hWnd);

    // Connects an add-in: Initialize(project, "", this host, nothing), then it receives events. When
    // Initialize raises, the add-in is not connected and the error reaches the caller.
    void Connect(const std::string& name, com::ComPtr<CPN4Extensibility> addIn, const std::string& project);
    // StartupComplete to every connected add-in.
    void StartupComplete();
    // Terminate, then the studio lets the add-in go. Unknown name: error 5.
    void Disconnect(const std::string& name);
    std::vector<std::string> AddInNames() const;
    // GetMessage to every add-in; their answers in connect order.
    std::vector<core::Variant> SendMessage(const std::string& sender, const std::string& message,
                                           const core::Variant& params);

    // What a person does in the tree.
    void Click(const std::string& key);
    void DoubleClick(const std::string& key);  // the first click's NodeClick, then NodeDblClick
    // The second press of a double click whose first press already came as Click: NodeDblClick only.
    void SecondPress(const std::string& key);
    // Expands a collapsed node and raises NodeExpand; false when it was expanded already.
    // A node without children has nothing to expand: error 5.
    bool Expand(const std::string& key);
    void Collapse(const std::string& key);
    // Right press: select, NodeClick, NodeMouseDown and NodeMouseUp with button 2.
    void RightPress(const std::string& key, float x = 0, float y = 0, std::int16_t shift = 0);
    void MouseMove(const std::string& key, float x, float y, std::int16_t button = 0, std::int16_t shift = 0);
    // A key on the selected node: NodeKeyDown, NodeKeyPress when the key makes a character, NodeKeyUp.
    // Shift: 1 Shift, 2 Ctrl, 4 Alt.
    KeyOutcome PressKey(std::int16_t keyCode, std::int16_t shift = 0);
    // The character a key makes (0 for none), as the keyboard would: Ctrl+letter gives 1..26.
    static std::int16_t CharOfKey(std::int16_t keyCode, std::int16_t shift);

    // Tells a view of the tree what changed, after the change: "image", "add", "remove", "select",
    // "text", "tag", "expand", "collapse", with the image or node key ("select" with "" when nothing is
    // selected any more).
    forms::Event<const std::string&, const std::string&> TreeChanged;

    // Failures of add-in handlers. Without a handler they are kept until TakeFailures.
    void SetFailureHandler(std::function<void(const AddInFailure&)> handler) { m_onFailure = std::move(handler); }
    std::vector<AddInFailure> TakeFailures();

private:
    struct AddIn {
        std::string Name;
        com::ComPtr<CPN4Extensibility> Object;
    };
    struct NodeArgs {
        std::string Text, Key, Tag;
    };
    NodeArgs ArgsOf(const std::string& key) const;
    void Select(const std::string& key);
    void TreeTakesFocus();
    // Raises one event on every add-in; a failure is reported and the next add-in still gets it.
    void Raise(const char* event, const std::function<void(CPN4Extensibility&)>& call);
    void Report(const std::string& addIn, const std::string& event, const core::Error& error);
    static void CheckRelation(long relation, const char* operation);

    StudioTree m_tree;
    std::shared_ptr<forms::ImageList> m_images = std::make_shared<forms::ImageList>();
    std::string m_selected;
    Focus m_focus = Focus::Tree;
    long m_editorWindow = 0;
    bool m_ownsEditorWindow = false;
    long m_focusedEditor = 0;
    std::vector<AddIn> m_addIns;
    std::function<void(const AddInFailure&)> m_onFailure;
    std::vector<AddInFailure> m_failures;
};

}  // namespace studio
