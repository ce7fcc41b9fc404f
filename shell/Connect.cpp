#include "shell/Connect.h"

#include <optional>
#include <set>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDblName.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "alarmdata/MSurfingTree.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Recordset.h"
#include "data/Types.h"
#include "forms/Clipboard.h"
#include "forms/Menu.h"
#include "forms/Runtime.h"
#include "foundation/CDBLanguages.h"
#include "foundation/EditorImages.h"
#include "foundation/MDebugOrEXE.h"
#include "foundation/MDialogs.h"
#include "foundation/MHelp.h"
#include "foundation/MPNSGlobalEditors.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"
#include "grid/DataGrid.h"
#include "shell/MSurfingGrid.h"
#include "shell/frmtabGrid.h"

namespace pnalarm {

namespace {

// The default title of the component's message boxes.
constexpr const char* kComponentTitle = "PNAlarmEditor";

// The tables the editor reads and writes; a file without one of them is no project database.
const std::vector<std::string>& EditorTables() {
    static const std::vector<std::string> tables{"TalaGroups",          "TalaMessages",     "TalaMessageClasses",
                                                 "TidxGroups",          "TidxTexts",        "TcfgLanguages",
                                                 "ALAVal",              "TalaMessageChannels", "TalaMessageOutput"};
    return tables;
}

// Copies the keys into a list of its own, so callers can add or remove nodes while walking it. A
// value that is not an array gives an empty list.
std::vector<std::string> KeysOf(const core::Variant& keys) {
    std::vector<std::string> out;
    if (!keys.IsArray()) return out;
    const core::Array& a = keys.ArrayRef();
    for (long i = a.LBound(); i <= a.UBound(); ++i) out.push_back(core::CStr(a.At(i)));
    return out;
}

void RequireHost(const com::ComPtr<studio::StudioAddInHost>& host) {
    if (!host) throw core::Error(91, "The alarm editor is not connected to the studio.", "Connect");
}

// The reference is good only while the environment is installed; CloseDatabase takes it away, so
// fetch it anew instead of keeping it.
ADOAlarmDesigner& Env() {
    ADOAlarmDesigner* env = AlarmDataEnv().get();
    if (!env) throw core::Error(91, "The alarm editor is not started: its project database is not open.", "Connect");
    return *env;
}

// "description (number)" of what stopped the start; a fault counts as an internal error (51).
std::string StartFailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const core::Error& e) {
        return e.Description + " (" + std::to_string(e.Number) + ")";
    } catch (const std::exception& e) {
        return std::string(e.what()) + " (51)";
    } catch (...) {
        return "Internal error (51)";
    }
}

// Runs a call of the studio: a fault is the editor's to report (GuardEntry); a call that fails in
// any way leaves no hourglass behind.
template <class F>
void StudioEntry(const char* name, F&& body) {
    try {
        if (!GuardEntry(name, body)) ResetMousePointer();
    } catch (...) {
        core::Try([] { ResetMousePointer(); });
        throw;
    }
}

}  // namespace

Connect::Connect() { InitResources(); }

Connect::~Connect() = default;

// ---------------------------------------------------------------- life cycle

long Connect::Initialize(const std::string& PN4ProjectName, const std::string&, const com::UnknownPtr& PN4AddIn,
                         const com::UnknownPtr&) {
    GuardEntry("Connect: Initialize", [&] {
        m_projectFile = PN4ProjectName;
        m_projectName = PN4ProjectName;
        m_host = com::ComPtr<studio::StudioAddInHost>::Query(PN4AddIn);
        if (!ReadCurrentProject(m_projectFile)) return;
        if (InitTreeView()) InitHelpFile();
    });
    return 0;
}

long Connect::StartupComplete() { return 0; }

long Connect::Terminate() {
    GuardEntry("Connect: Terminate", [&] {
        // Every step runs; the first failure is the failure of the call.
        std::optional<core::Error> first;
        try {
            if (m_host) m_host->RemoveNode(std::string(kKeyEditorRoot));
        } catch (const core::Error& e) {
            first = e;
        }
        try {
            CleanupEditor();
        } catch (const core::Error& e) {
            if (!first) first = e;
        }
        if (first) throw *first;
    });
    return 0;
}

long Connect::Deactivate() { return 0; }

bool Connect::InitTreeView() {
    try {
        // The images are handed over before the node is added, because the node names its picture
        // by key. Each one passes through the clipboard, cleared first so that it holds nothing
        // else.
        for (const std::string& key : NodeImageKeys()) {
            forms::Clipboard::Clear();
            forms::Clipboard::SetData(EditorPicture(key));
            m_host->AddImageFromClipboard(key);
        }
        const NodeFlags& f = kFlagsEditorRoot;
        // The first argument is the parent's key; empty puts the node at the top level.
        m_host->AddNode("", GetResourceText(1104), std::string(kKeyEditorRoot), "0", std::string(kImageEditor),
                        f.flag1, f.flag2, f.flag3, f.flag4);
        return true;
    } catch (const core::Error& e) {
        forms::MsgBox(e.Description, forms::vbOKOnly, "Connect: InitTreeView");
        return false;
    }
}

// Maps the step InitEditor had reached to a text number. Step 6 has no case of its own and takes
// the default, 1204.
std::int32_t Connect::StepText(int stepCode) {
    switch (stepCode) {
        case 0: return 1201;  // database or interface not found
        case 1: return 1202;  // loading the window
        case 4: return 1205;  // the tree view from the database
        case 5: return 1206;  // the grids
        default: return 1204; // the add-in tree: selection and focus
    }
}

void Connect::InitEditor() {
    if (m_started) {
        ResetMousePointer();
        return;
    }
    RequireHost(m_host);
    SetHourglass();
    int step = 0;
    try {
        if (!m_mainWindow) {
            m_mainWindow = std::make_shared<frmtabGrid>();
            m_mainWindow->mConnect = this;
            m_mainWindow->m_dbFullPath = m_projectFile;
            m_mainWindow->m_ProjectName = m_projectName;
            OpenProjectDatabase();
            step = 1;
            m_mainWindow->Load();
            m_mainWindow->tdbDummy.SetVisible(false);
        }
        // Into the studio's editor area; the window goes back to its own parent at shut-down.
        m_previousParent = SetParentFromMe(*m_mainWindow, *m_host);
        m_embedded = true;
        // The window has its size in the editor area now (its own resize ran while it loaded).
        m_mainWindow->Form_Resize();

        step = 4;
        ADOAlarmDesigner& env = Env();
        AddClassRootNode(env.rsALAMsgCls(), *m_host);
        AddGroupRootNodes(env.Alarme(), env.rsALAGrp(), *m_host);

        step = 5;
        frmtabGrid& w = *m_mainWindow;
        InitMessageGrid(w, w.tdbM, env.rstabAlaMsg(), w.dblangs->actualLCID(), *w.dblangs);
        InitClassGrid(w, w.tdbK, env.rsALAMsgCls());

        step = 6;
        w.MenuSwitcher(std::string(kKeyEditorRoot), false);
        w.SwitchGrids(std::string(kKeyEditorRoot));
        if (IsRunningAsDll()) {
            HookEditorWindow(w);
            m_hooked = true;
        }
        m_host->SelectNode(std::string(kKeyEditorRoot));
        m_host->ReturnFocus();
        m_started = true;
        ResetMousePointer();
    } catch (...) {
        // Whatever stopped the start (a fault too) is told and undone.
        forms::MsgBox(StartFailureText(std::current_exception()), forms::vbOKOnly, kComponentTitle);
        forms::MsgBox(GetResourceText(StepText(step)), forms::vbOKOnly, kComponentTitle);
        // The next tree event starts again from nothing.
        UndoFailedStart();
        ResetMousePointer();
    }
}

void Connect::OpenProjectDatabase() {
    auto env = std::make_shared<ADOAlarmDesigner>();
    SetAlarmDataEnv(env);
    if (env->Alarme().State() == data::adStateClosed) {
        // The path goes to the data layer as it is: no connection string is spliced from it. A file
        // without the editor's tables is refused before anything is written to it.
        env->Alarme().OpenFile(m_projectFile, false, false, EditorTables());
    }
    env->Run("tabAlaMsg", "0");
    DeleteNewPlaceholders();
    // The index texts are not read here: whoever needs a text reads it (the project languages read
    // only the table's columns, ADOAlarmDesigner::TextColumns).
}

void Connect::CloseDatabase() {
    // This pointer keeps the environment alive after it is uninstalled below, until its recordsets
    // and then its connection are closed.
    std::shared_ptr<ADOAlarmDesigner> env = AlarmDataEnv();
    if (!env) return;
    // Released even when closing fails: a new start makes a new one.
    SetAlarmDataEnv(nullptr);
    if (env->Alarme().State() == data::adStateOpen) {
        for (const auto& rs : env->Recordsets()) CloseRecordset(*rs, true);
        env->Alarme().Close();
    }
}

void Connect::ReleaseMainWindow() {
    // The member is emptied first, so code that runs during Unload finds no main window, while the
    // local pointer keeps the object alive. mConnect is cleared after Unload and so is still set
    // during it.
    std::shared_ptr<frmtabGrid> window = std::move(m_mainWindow);
    m_mainWindow.reset();
    if (!window) return;
    window->Unload();
    window->mConnect = nullptr;
}

void Connect::CleanupEditor() {
    std::optional<core::Error> first;
    // Runs one part of the shut-down and keeps only the first error, so later parts still run. If
    // closing the database and unhooking both fail, the database error is the one thrown at the
    // end.
    auto step = [&](auto&& f) {
        try {
            f();
        } catch (const core::Error& e) {
            if (!first) first = e;
        }
    };
    if (m_mainWindow) {
        // A pending grid edit is written while the database is still open.
        step([&] {
            if (m_mainWindow->Loaded()) m_mainWindow->VerifyAdds();
        });
        step([&] {
            if (m_embedded) {
                // Cleared before the call, so a failure is not tried a second time.
                m_embedded = false;
                GetParentFromMe(*m_mainWindow, m_previousParent);
            }
        });
        step([&] { CloseDatabase(); });
        // Needs the window, so it must run before ReleaseMainWindow empties m_mainWindow.
        step([&] { Unhook(); });
        step([&] { ReleaseMainWindow(); });
        m_mainWindow.reset();
    } else {
        step([&] { CloseDatabase(); });
    }
    m_started = false;
    // Dropped even after errors. DoReload therefore holds a reference of its own and puts it back.
    m_host.Reset();
    step([&] { CloseAllHelp(); });
    if (first) throw *first;
}

void Connect::Unhook() {
    if (!m_hooked) return;
    m_hooked = false;
    if (m_mainWindow) UnhookEditorWindow(*m_mainWindow);
}

// Clears what InitEditor put under the root and leaves the root node itself, which Initialize adds
// only once.
void Connect::RemoveNodesBelowRoot() {
    for (const std::string& child : KeysOf(m_host->GetChildNodeKeys(std::string(kKeyEditorRoot), 1)))
        m_host->RemoveNode(child);
}

// Unlike CleanupEditor it keeps m_host, writes no pending grid edit and reports nothing, since
// InitEditor has already shown the error. Each part has its own core::Try, so that one failure
// does not hold up the rest.
void Connect::UndoFailedStart() {
    core::Try([&] { RemoveNodesBelowRoot(); });
    core::Try([&] {
        if (m_embedded && m_mainWindow) GetParentFromMe(*m_mainWindow, m_previousParent);
    });
    m_embedded = false;
    core::Try([&] { Unhook(); });
    // Must precede ReleaseMainWindow, which unloads the window.
    if (m_mainWindow) m_mainWindow->ForgetSettingsAtUnload();
    core::Try([&] { CloseDatabase(); });
    core::Try([&] { ReleaseMainWindow(); });
    m_mainWindow.reset();
    m_started = false;
}

void Connect::ReloadEditor() {
    if (m_reloadPending) return;
    m_reloadPending = true;
    std::weak_ptr<core::Object> self = weak_from_this();
    forms::Post([self] {
        auto keep = self.lock();
        auto* connect = dynamic_cast<Connect*>(keep.get());
        if (!connect) return;
        connect->m_reloadPending = false;
        // The message loop runs this call: nothing may leave it.
        GuardEntry("Connect: ReloadEditor", [&] {
            try {
                connect->DoReload();
            } catch (const core::Error& e) {
                forms::MsgBox(e.Description, forms::vbOKOnly, "Connect: ReloadEditor");
            }
        });
    });
}

std::vector<std::string> Connect::PathInTree(const std::string& key) const {
    std::vector<std::string> path;
    if (key.empty()) return path;
    core::Try([&] {
        for (std::string k = key; !k.empty() && path.size() < 10000; k = m_host->GetParentNodeKey(k, 1)) {
            path.insert(path.begin(), k);
            if (k == kKeyEditorRoot) return;
        }
        path.clear();  // not one of the editor's nodes
    });
    if (path.empty() || path.front() != kKeyEditorRoot) path.clear();
    return path;
}

void Connect::ShowAgain(const std::vector<std::string>& path, bool show) {
    // The groups on the way are loaded as the person's expansions had loaded them; the deepest node
    // of the way that still exists is shown (a group another program deleted meanwhile is gone).
    std::string target(kKeyEditorRoot);
    for (const std::string& key : path) {
        if (!core::Try([&] { m_host->GetNodeProperty(key, studio::StudioAddInHost::PropHasChildren); })) break;
        target = key;
        if (key != path.back()) LoadAhead(key, "");
    }
    m_host->SelectNode(target);
    SwitchToNode(target);
    if (show && m_mainWindow) m_mainWindow->Show(0);
}

void Connect::DoReload() {
    if (!m_host) return;  // shut down meanwhile
    // What the person had in front: the node and whether the window was shown.
    std::string text, selected, tag;
    m_host->GetSelectedNode(text, selected, tag);
    std::vector<std::string> path = PathInTree(selected);
    if (path.empty()) path = PathInTree(CurrentNodeKey());
    const bool shown = m_mainWindow && m_mainWindow->Visible();
    RemoveNodesBelowRoot();
    com::ComPtr<studio::StudioAddInHost> host = m_host;
    try {
        CleanupEditor();
    } catch (const core::Error&) {
        m_host = host;
        m_started = false;
        throw;
    }
    m_host = host;
    m_started = false;
    InitEditor();
    if (m_started) ShowAgain(path, shown);
}

void Connect::ShowEditorWindow() {
    RequireHost(m_host);
    std::string text, key, tag;
    m_host->GetSelectedNode(text, key, tag);
    if (!m_mainWindow) throw core::Error(91, "The alarm editor's window does not exist: the editor is not started.", "Connect");
    // A selected group becomes current before the window appears, so the grid shows its messages
    // at once.
    if (KeyPrefix(key) == kPrefixGroup) {
        SetCurrentGroup(key);
        m_mainWindow->tdbM.ReBind();
    }
    m_mainWindow->Show(0);
    // State 1 is minimised and 0 is normal, as in Visual Basic forms.
    if (m_mainWindow->WindowState() == 1) m_mainWindow->SetWindowState(0);
}

void Connect::SetCurrentGroup(const std::string& key) {
    // Without a loaded window only the current key and the message table change.
    frmtabGrid* w = m_mainWindow && m_mainWindow->Loaded() ? m_mainWindow.get() : nullptr;
    // Comes before the key changes, so that a pending row is written while its own group is still
    // the current one.
    if (w) w->VerifyAdds();
    SetCurrentNodeKey(key);
    // The message grid lets go of the rows while the view is read again, so that it does not
    // follow every row the name set walks through; it shows the new rows afterwards.
    if (w) w->CloseMessageGrid();
    RequeryMessageTable();
    if (w) w->ReBindMessageGrid();
}

std::map<std::int32_t, std::vector<Connect::SubGroup>> Connect::FillSubGroups(std::int32_t parentID,
                                                                            const std::vector<std::int32_t>& groupIDs) {
    std::map<std::int32_t, std::vector<SubGroup>> out;
    core::Try([&] {
        const std::set<std::int32_t> wanted(groupIDs.begin(), groupIDs.end());
        // The inner query finds the children of parentID, the outer one their children. With
        // parentID 5 and groupIDs 7 and 8, a row with ParentID 7 goes into out[7], and one with
        // ParentID 9 is skipped. A group without children gets no entry.
        auto rs = Env().Alarme().Execute(
            "SELECT ID, ParentID, Name FROM TalaGroups WHERE ParentID IN "
            "(SELECT ID FROM TalaGroups WHERE ParentID = ?) ORDER BY ID",
            {core::Variant(static_cast<long>(parentID))});
        for (; !rs->EOF(); rs->MoveNext()) {
            const std::int32_t id = core::CLng(rs->Fields("ID").Value());
            const std::int32_t parent = core::CLng(rs->Fields("ParentID").Value());
            // A group that is its own parent, or claims the root's ID, would loop in the tree.
            if (id == 0 || id == parent || !wanted.count(parent)) continue;
            out[parent].push_back({id, core::CStr(rs->Fields("Name").Value())});
        }
        rs->Close();
    });
    return out;
}

// ---------------------------------------------------------------- tree events

long Connect::NodeClick(const std::string&, const std::string& key, const std::string&) {
    StudioEntry("Connect: NodeClick", [&] {
        InitEditor();
        SwitchToNode(key);
    });
    return 0;
}

void Connect::SwitchToNode(const std::string& key) {
    frmtabGrid* w = m_mainWindow.get();
    if (w) {
        w->SwitchGrids(key);
        w->MenuSwitcher(key, false);
    }
    const std::string prefix = KeyPrefix(key);
    if (prefix == kPrefixGroup) {
        SetCurrentGroup(key);
        if (w) w->tdbM.ReBind();
    } else if (prefix == kKeyClassRoot) {
        data::Recordset& cls = Env().rsALAMsgCls();
        InitNameList(cls, "Cls");
        if (cls.RecordCount() != 0) {
            cls.MoveFirst();
            if (w) w->tdbK.ReBind();
        }
        SetCurrentNodeKey(key);
    }
}

long Connect::NodeDblClick(const std::string&, const std::string&, const std::string&) {
    StudioEntry("Connect: NodeDblClick", [&] {
        if (m_mainWindow) ShowEditorWindow();
    });
    return 0;
}

long Connect::NodeExpand(const std::string&, const std::string& key, const std::string& Tag) {
    StudioEntry("Connect: NodeExpand", [&] {
        InitEditor();
        LoadAhead(key, Tag);
    });
    return 0;
}

void Connect::LoadAhead(const std::string& key, const std::string& Tag) {
    if (KeyPrefix(key) != kPrefixGroup || Tag == kTagExpanded) return;
    m_host->SetNodeProperty(key, studio::StudioAddInHost::PropTag, core::Variant(kTagExpanded));
    SetHourglass();
    std::vector<std::string> toLoad;
    std::vector<std::int32_t> ids;
    for (const std::string& child : KeysOf(m_host->GetChildNodeKeys(key, 1))) {
        if (core::CBool(m_host->GetNodeProperty(child, studio::StudioAddInHost::PropHasChildren))) continue;
        toLoad.push_back(child);
        ids.push_back(KeyToID(child));
    }
    if (!toLoad.empty()) {
        const auto subGroups = FillSubGroups(KeyToID(key), ids);
        for (std::size_t i = 0; i < toLoad.size(); ++i) {
            auto it = subGroups.find(ids[i]);
            if (it == subGroups.end()) continue;
            for (const SubGroup& g : it->second) {
                const NodeFlags& f = kFlagsGroup;
                m_host->AddNode(toLoad[i], g.Name, GroupKey(g.ID), "", std::string(kImageGroup), f.flag1, f.flag2,
                                f.flag3, f.flag4);
            }
        }
    }
    ResetMousePointer();
}

long Connect::NodeMouseDown(const std::string&, const std::string&, const std::string&, std::int16_t, std::int16_t,
                            float, float) {
    return 0;
}

long Connect::NodeMouseMove(const std::string&, const std::string&, const std::string&, std::int16_t, std::int16_t,
                            float, float) {
    return 0;
}

std::string Connect::PopupMenuForKey(const std::string& key) {
    const std::string prefix = KeyPrefix(key);
    if (prefix == kKeyClassRoot || prefix == kKeyEditorRoot) return "mnuEditoranzeigen";
    if (prefix == kPrefixValueAlarms) return "mnuWertAlarme";
    if (prefix == kPrefixGroup) return "mnuAlarmgruppen";
    return "";
}

forms::Control* Connect::WindowControl(const std::string& name, int index) const {
    // An empty name is what PopupMenuForKey gives for a node without a menu, so no popup opens
    // there.
    if (!m_mainWindow || name.empty()) return nullptr;
    return m_mainWindow->FindControl(name, index);
}

long Connect::NodeMouseUp(const std::string&, const std::string& key, const std::string&, std::int16_t Button,
                          std::int16_t, float, float) {
    StudioEntry("Connect: NodeMouseUp", [&] {
        if (Button != 2) return;
        // The popup shows the menu states of the clicked node, and the group menu's popup-only items.
        std::shared_ptr<frmtabGrid> w = m_mainWindow;
        if (w) w->MenuSwitcher(key, true);
        try {
            // The popup's commands act on the clicked group, so it becomes current first.
            if (KeyPrefix(key) == kPrefixGroup && CurrentNodeKey() != key) SetCurrentGroup(key);
            if (auto* menu = dynamic_cast<forms::Menu*>(WindowControl(PopupMenuForKey(key)))) w->PopupMenu(*menu);
        } catch (const core::Error&) {
            // A failed command must not leave the popup-only items in the menu bar.
            if (w) core::Try([&] { w->MenuSwitcher(key, false); });
            throw;
        }
        if (w) w->MenuSwitcher(key, false);
    });
    return 0;
}

// The result is also the index of the item in mnuAlarmgruppe, so the numbers must match that menu.
// Shift is compared exactly: 2 is Ctrl alone, and Ctrl+Shift (3) gives -1.
int Connect::GroupCommandForKey(const std::string& key, std::int16_t keyCode, std::int16_t shift) {
    if (KeyPrefix(key) != kPrefixGroup) return -1;
    switch (keyCode) {
        case 119: return shift == 0 ? 0 : -1;                    // F8: new group
        case 120: return shift == 0 ? 1 : -1;                    // F9: edit group
        // ID 0 is the root group, which cannot be copied: Ctrl+C gives 2 on group 5 but -1 on
        // group 0.
        case 67: return shift == 2 && KeyToID(key) != 0 ? 2 : -1;  // Ctrl+C: copy
        case 86: return shift == 2 ? 3 : -1;                     // Ctrl+V: paste
        case 46: return shift == 2 ? 4 : -1;                     // Ctrl+Del: delete
        default: return -1;
    }
}

long Connect::NodeKeyDown(const std::string&, const std::string& key, const std::string&, std::int16_t& KeyCode,
                          std::int16_t& Shift) {
    StudioEntry("Connect: NodeKeyDown", [&] {
        if (KeyCode == 117) {  // F6
            ShowEditorWindow();
            // The grids are stacked, so the message grid normally ends with the focus.
            for (const char* grid : {"tdbK", "tdbM"})
                if (forms::Control* c = WindowControl(grid); c && c->Visible()) c->SetFocus();
            KeyCode = 0;
        } else if (const int command = GroupCommandForKey(key, KeyCode, Shift); command >= 0) {
            // Keys run the group menu's own items, which test their Enabled state themselves.
            if (auto* item = dynamic_cast<forms::Menu*>(WindowControl("mnuAlarmgruppe", command))) {
                item->RaiseClick();
                KeyCode = 0;
            }
        } else if (KeyCode == 112) {  // F1
            ShowHelpContext(m_mainWindow ? m_mainWindow->hWnd() : 0, HelpContextFromKey(key));
            KeyCode = 0;
        }
    });
    return 0;
}

long Connect::NodeKeyPress(const std::string&, const std::string&, const std::string&, std::int16_t& KeyAscii) {
    StudioEntry("Connect: NodeKeyPress", [&] {
        if (KeyAscii == 3 || KeyAscii == 13 || KeyAscii == 22) KeyAscii = 0;
    });
    return 0;
}

long Connect::NodeKeyUp(const std::string&, const std::string&, const std::string&, std::int16_t&, std::int16_t&) {
    return 0;
}

core::Variant Connect::GetMessage(const std::string&, const std::string&, const core::Variant&) { return {}; }

}  // namespace pnalarm
