#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Unknown.h"
#include "studio/host/CPN4Extensibility.h"
#include "studio/host/StudioAddInHost.h"

namespace forms {
class Control;
}

namespace pnalarm {

class frmtabGrid;

// The add-in object the studio talks to: keeps the studio's add-in object, adds the editor's root
// node "ALA0" and starts the editor (main window and project database) on the first tree event.
class Connect : public com::Implements<studio::CPN4Extensibility> {
public:
    // Builds the text table in the studio language.
    Connect();
    ~Connect() override;
    std::string TypeName() const override { return "Connect"; }

    // --- CPN4Extensibility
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
    core::Variant GetMessage(const std::string& Sender, const std::string& Message, const core::Variant& Params) override;

    // --- used by the rest of the editor
    // The studio's add-in object; empty after shut-down.
    const com::ComPtr<studio::StudioAddInHost>& Host() const { return m_host; }
    // Shows the main window for the studio's selected node.
    void ShowEditorWindow();
    // Shuts the editor down and starts it again once the handler that asks for it has returned.
    void ReloadEditor();

    // --- state, for the main window and for tests
    frmtabGrid* MainWindow() const { return m_mainWindow.get(); }
    bool Started() const { return m_started; }
    const std::string& ProjectFile() const { return m_projectFile; }
    const std::string& ProjectName() const { return m_projectName; }

    // The text number shown when the start fails at a step code (0, 1, 4, 5, 6).
    static std::int32_t StepText(int stepCode);
    // The group command (0 new, 1 edit, 2 copy, 3 paste, 4 delete) a key on a node asks for, or -1.
    static int GroupCommandForKey(const std::string& key, std::int16_t keyCode, std::int16_t shift);
    // The popup menu of the main window for a right click on a node ("" for none).
    static std::string PopupMenuForKey(const std::string& key);

    // One child group of a studio-tree node, as the expansion adds it.
    struct SubGroup {
        std::int32_t ID;
        std::string Name;
    };

private:
    bool InitTreeView();
    void InitEditor();
    void OpenProjectDatabase();
    void CleanupEditor();
    void UndoFailedStart();
    void RemoveNodesBelowRoot();
    void CloseDatabase();
    // Removes the subclassing of the main window when the start installed it.
    void Unhook();
    void ReleaseMainWindow();
    void DoReload();
    void SetCurrentGroup(const std::string& key);
    // What a click on the node does once the editor runs: grids, menus and the node's rows.
    void SwitchToNode(const std::string& key);
    // Adds the child groups of the children of a group node (once: the node is tagged).
    void LoadAhead(const std::string& key, const std::string& Tag);
    // The keys from "ALA0" down to key in the studio tree; empty when key is none of the editor's.
    std::vector<std::string> PathInTree(const std::string& key) const;
    // After a restart: loads the way down to the node that was shown, selects and shows it.
    void ShowAgain(const std::vector<std::string>& path, bool show);
    // A menu or control of the main window by name (and index in its array); nullptr while the
    // window or the control does not exist.
    forms::Control* WindowControl(const std::string& name, int index = -1) const;
    // The child groups of each of the given groups, in table order, read with one query on the
    // grandchildren of the group parentID. Errors are ignored (no groups then).
    std::map<std::int32_t, std::vector<SubGroup>> FillSubGroups(std::int32_t parentID,
                                                                const std::vector<std::int32_t>& groupIDs);

    // In this order: main window, started, host, project file, project name, previous parent.
    std::shared_ptr<frmtabGrid> m_mainWindow;
    bool m_started = false;
    com::ComPtr<studio::StudioAddInHost> m_host;
    std::string m_projectFile;
    std::string m_projectName;
    long m_previousParent = 0;
    bool m_embedded = false;
    bool m_hooked = false;
    bool m_reloadPending = false;
};

}  // namespace pnalarm
