/*
 * Builds the editor's main window and runs its life from load to unload: layout, grid switching,
 * settings and committing pending edits. The constructor creates controls and subscribes handlers
 * but needs no database; Form_Load does, and fills the settings store, free parameters and
 * languages in a fixed order. The three grids cover the same area, so their z-order decides which
 * one is seen and which one VerifyAdds writes. Settings are collected from the controls at unload
 * and saved beside the project database.
 */
#include "shell/frmtabGrid.h"

#include <algorithm>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/CMessageChannels.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "alarmdata/MSurfingTree.h"
#include "com/CreateObject.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Recordset.h"
#include "data/Types.h"
#include "forms/ComboBox.h"
#include "forms/ImageList.h"
#include "forms/Menu.h"
#include "forms/PictureBox.h"
#include "forms/StatusBar.h"
#include "forms/Toolbar.h"
#include "foundation/MDialogs.h"
#include "foundation/CCheckField.h"
#include "foundation/CDBLanguages.h"
#include "foundation/CInit.h"
#include "foundation/EditorImages.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"
#include "foundation/StudioSettingsFile.h"
#include "grid/DataGrid.h"
#include "shell/Connect.h"
#include "shell/ClassTextNames.h"
#include "shell/MSurfingGrid.h"
#include "shell/WriteFailureText.h"

namespace pnalarm {

namespace {

constexpr const char* kInitsSection = "FPNALARMDBSERVER";
// Shared by the constructor, which creates the panels, and Form_Load, which gives each a text; the
// resource texts must cover the same count.
constexpr int kPanels = 5;
constexpr float kNameSplitWidth = 3300;

// Turns a missing data environment into a readable error instead of a null dereference. The
// reference is to the shared environment and is not owned by the window.
ADOAlarmDesigner& Env() {
    ADOAlarmDesigner* env = AlarmDataEnv().get();
    if (!env) throw core::Error(core::err::ObjectRequired, "The alarm editor's window needs the open project database");
    return *env;
}

}  // namespace

frmtabGrid::frmtabGrid()
    : forms::Form("frmtabGrid"),
      tdbM(Add<grid::DataGrid>("tdbM")),
      tdbK(Add<grid::DataGrid>("tdbK")),
      tdbW(Add<grid::DataGrid>("tdbW")),
      tdbDummy(Add<grid::DataGrid>("tdbDummy")),
      imlfunc(Add<forms::ImageList>("imlfunc")),
      tbrfunc(Add<forms::Toolbar>("tbrfunc")),
      sb(Add<forms::StatusBar>("sb")),
      cmbLanguage(Add<forms::ComboBox>("cmbLanguage")),
      pctMsgTabSplit(Add<forms::PictureBox>("pctMsgTabSplit")),
      pctMsgClsTabSplit(Add<forms::PictureBox>("pctMsgClsTabSplit")),
      mnuAlarmgruppen(Add<forms::Menu>("mnuAlarmgruppen")),
      mnuMeldungen(Add<forms::Menu>("mnuMeldungen")),
      mnuMeldeklassen(Add<forms::Menu>("mnuMeldeklassen")),
      mnuWertAlarme(Add<forms::Menu>("mnuWertAlarme")),
      mnuExtras(Add<forms::Menu>("mnuExtras")),
      mnuHilfe(Add<forms::Menu>("mnuHilfe")),
      mnuEditoranzeigen(Add<forms::Menu>("mnuEditoranzeigen")),
      mnuEditoranzeige(Add<forms::Menu>("mnuEditoranzeige")) {
    InstallFaultReport(*this);
    // The message and class grids show the frozen name split beside the others, wide enough for
    // the name column and the record selectors.
    for (grid::DataGrid* g : {&tdbM, &tdbK}) {
        // From here on split 0 holds the frozen name and split 1 the other columns. The settings
        // keys and the saved column orders below refer to split 1 for that reason.
        g->AddSplit(1);
        g->Splits(0).SetSize(kNameSplitWidth);
    }
    tdbW.SetDataMember("ALAVal");
    cmbLanguage.SetStyle(forms::vbComboDropdownList);
    cmbLanguage.SetWidth(3300);  // wide enough for a language name with its country
    cmbLanguage.SetHeight(330);  // within the toolbar's height
    for (forms::PictureBox* bar : {&pctMsgTabSplit, &pctMsgClsTabSplit}) bar->SetWidth(45);
    // Starts at 2 because the status bar already has its first panel; four more make the five that
    // Form_Load labels.
    for (int i = 2; i <= kPanels; ++i) sb.AddPanel();
    CreateMenus();
    CreateToolbar();
    // The buttons must exist before this loop, and each picture must be in the image list before a
    // button refers to it. One key names all three: a key "Copy" would load the picture "tbrCopy"
    // and set it on the button "Copy".
    for (const std::string& key : ToolbarImageKeys()) {
        imlfunc.Add(key, EditorPicture("tbr" + key));
        tbrfunc.Buttons(core::Variant(key)).SetImage(core::Variant(key));
    }
    InitMessageCommands();
    SubscribeMenuOpeners();
    SubscribeExtras();
    SubscribeSplitters();
    SubscribeClassHandlers();

    // Makes the position available by name as a Variant, beside the typed methods. Values set this
    // way are converted with CSng, so a stored text or integer is accepted if it converts.
    AddProperty("PosLeft", [this] { return core::Variant(PosLeft()); },
                [this](const core::Variant& v) { SetPosLeft(core::CSng(v)); });
    AddProperty("PosTop", [this] { return core::Variant(PosTop()); },
                [this](const core::Variant& v) { SetPosTop(core::CSng(v)); });

    LoadEvent.Subscribe([this] { Form_Load(); });
    Activate.Subscribe([this] { Form_Activate(); });
    QueryUnload.Subscribe([this](int& Cancel, int UnloadMode) { Form_QueryUnload(Cancel, UnloadMode); });
    Resize.Subscribe([this] { Form_Resize(); });
    SubscribeMessageGridEvents();
    SubscribeMessageGridKeys();
}

// Defined here and not in the header, because the header only forward-declares the classes held by
// unique_ptr and their destruction needs the complete types.
frmtabGrid::~frmtabGrid() = default;

// Made on demand, since Form_Activate and Form_QueryUnload use the store too and must not depend
// on Form_Load having reached it.
CInit& frmtabGrid::inits() {
    if (!m_inits) m_inits = std::make_unique<CInit>();
    return *m_inits;
}

std::string frmtabGrid::SettingsFilePath() const { return StudioSettingsFile::PathBeside(m_dbFullPath); }

// ---------------------------------------------------------------- load, activate, unload

void frmtabGrid::Form_Load() {
    // Fetched first, so that a load without an open database fails before anything else is set up.
    ADOAlarmDesigner& env = Env();
    if (!m_rsClasses) m_rsClasses = std::make_shared<data::Recordset>();
    // Opened only when closed, so a second load keeps a recordset that is already open. It runs
    // the same source as the environment's class recordset but has its own cursor, so reading
    // through it does not move the other one.
    if (m_rsClasses->State() == data::adStateClosed)
        m_rsClasses->Open(env.rsALAMsgCls().Source(), env.Alarme(), data::adOpenForwardOnly, data::adLockReadOnly);

    CChannels = std::make_unique<CMessageChannels>();
    CChannels->Init(env.Alarme());

    SetCaption(GetResourceText(260));
    SetMenuTexts();
    // Panels count from 1, so panel 1 shows resource text 191 and panel 5 shows 195.
    for (int i = 1; i <= kPanels; ++i) sb.Panels(i).SetText(GetResourceText(190 + i));

    // The order matters from here to LoadInits: the store first gets its file access and owner,
    // then the default section, then the defaults computed below, and the project's saved values
    // last. A default written after LoadInits would replace what the person had saved.
    CInit& store = inits();
    if (!m_settingsFile)
        m_settingsFile = std::make_unique<StudioSettingsFile>(
            com::CreateObjectAs<studio::StudioServices>(studio::StudioServices::CLSID));
    store.SetSettingsFile(m_settingsFile.get());
    store.SetMotherobject(this);
    store.LoadDefaultInit(kInitsSection);
    const std::string file = SettingsFilePath();

    // The class grid's sign and icon columns are keyed by their captions in the studio language.
    for (int i = 1; i <= 4; ++i) {
        // Each of the four columns starts hidden, with a fixed width, behind the earlier ones. For
        // i = 2 the caption is resource text 232 and the order is 18; the block takes orders 17 to
        // 20.
        const std::string caption = GetResourceText(230 + i);
        store.WriteAValueToCInits(GridColumnKey("tdbK", 1, caption, "Width"), 3000);
        store.WriteAValueToCInits(GridColumnKey("tdbK", 1, caption, "AllowSizing"), false);
        store.WriteAValueToCInits(GridColumnKey("tdbK", 1, caption, "Visible"), false);
        store.WriteAValueToCInits(GridColumnKey("tdbK", 1, caption, "Order"), 16 + i);
    }
    for (int i = 1; i <= 4; ++i) {
        // The second four columns continue without a gap: i = 1 uses resource text 235 and order
        // 21, i = 4 uses 238 and order 24.
        const std::string caption = GetResourceText(234 + i);
        store.WriteAValueToCInits(GridColumnKey("tdbK", 1, caption, "Width"), 3000);
        store.WriteAValueToCInits(GridColumnKey("tdbK", 1, caption, "AllowSizing"), false);
        store.WriteAValueToCInits(GridColumnKey("tdbK", 1, caption, "Visible"), false);
        store.WriteAValueToCInits(GridColumnKey("tdbK", 1, caption, "Order"), 20 + i);
    }
    // Needs the Init call above, and must come before LoadInits like the other column defaults.
    CChannels->AddToCInit(store);
    // Two free parameters named alike but for letter case: the first is shown, the person is told once.
    if (const std::string skipped = CChannels->TakeSkippedNamesMessage(); !skipped.empty())
        EditorMsgBox(skipped, 0, "", "", 0);

    dblangs = std::make_unique<CDBLanguages>();
    // Subscribed before Init and SetActualLCID, so a language change raised by either already
    // reaches the handler.
    dblangs->LanguageChanged.Subscribe(
        [this](CDBLanguage* actual, CDBLanguage* old) { dbLangs_LanguageChanged(actual, old); });
    // The language list is built from the environment's text columns and language recordset, so it
    // must be complete before the loop below asks for its column names.
    dblangs->Init(*env.TextColumns(), env.rsTLanguages(), m_dbFullPath);
    // Items count from 1, and the same number serves as the default order: the first language's
    // column gets order 1. Keys use the database column name, not a caption.
    for (long i = 1; i <= dblangs->Count(); ++i) {
        const std::string& column = dblangs->Item(core::Variant(i)).DBColName;
        store.WriteAValueToCInits(GridColumnKey("tdbM", 1, column, "Width"), 3000);
        store.WriteAValueToCInits(GridColumnKey("tdbM", 1, column, "Order"), static_cast<std::int32_t>(i));
    }

    store.LoadInits(file);
    // Restores the language that Form_QueryUnload saved under the same key, with 1033 as the
    // fallback when none is stored. This has to wait until the file is read and the languages
    // exist.
    dblangs->SetActualLCID(core::CLng(store.ReadAValueFromCInits("CurrentLCID", 1033)));
    // Applied last, when the store holds defaults and saved values together.
    store.SetInitToControl("sb");
    store.SetInitToControl("Me");
}

void frmtabGrid::Form_Activate() {
    // Runs at each activation, not just the first, so the value-alarm grid gets its stored
    // settings again whenever the window becomes active.
    inits().SetInitToControl("tdbW");
    if (!m_checkField) m_checkField = std::make_unique<CCheckField>();
    // The column is looked up by name, so its index is right even after columns have moved. The
    // helper object is kept between activations, but its column is set up anew each time.
    m_checkField->InitializeGridColumn(tdbK, static_cast<std::int16_t>(tdbK.Columns()("Name").ColIndex()), 2, 3);
}

void frmtabGrid::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // Closing by the person is not the end of the window: the unload is cancelled, nothing is
    // saved, and the grids keep their state for the next time the window is shown.
    if (UnloadMode == forms::vbFormControlMenu) {
        // The close box only hides the window; the shut-down unloads it.
        Cancel = 1;
        Hide();
        if (mConnect && mConnect->Host()) mConnect->Host()->ReturnFocus();
        return;
    }
    CInit& store = inits();
    // Set by ForgetSettingsAtUnload after a failed start. The controls may then be only partly set
    // up, and saving their state would overwrite good settings.
    if (!m_saveAtUnload) {
        Hide();
        return;
    }
    // Saving is the default when the file says nothing about it.
    if (core::CBool(store.ReadAValueFromCInits("SaveOnExit", true))) {
        // Only copies the controls' state into the store; the file is written by SaveInits once
        // the language and the column orders have been added.
        for (const char* name : {"tdbM", "tdbK", "tdbW", "Me"}) store.GetInitFromControl(name);
        // The languages are missing if the load stopped before creating them; the stored LCID is
        // then left as it is.
        if (dblangs) store.WriteAValueToCInits("CurrentLCID", dblangs->actualLCID());
        SaveColumnOrder("TDBMColOrders", tdbM.Splits(1).Columns(), store);
        SaveColumnOrder("TDBKColOrders", tdbK.Splits(1).Columns(), store);
        store.SaveInits(SettingsFilePath());
    } else {
        // Only the switch itself is written, so that it still holds at the next start; the layout
        // of this session is not collected.
        store.WriteToIni("SaveOnExit", "False");
    }
    Hide();
}

// ---------------------------------------------------------------- layout

void frmtabGrid::Form_Resize() {
    // A hidden bar takes no room, so the grids grow into its place. With a client height of 6000,
    // a toolbar of 400 and a status bar of 300, the grids get 5300 and the status bar starts at
    // 5700.
    const float toolbar = tbrfunc.Visible() ? tbrfunc.Height() : 0.0f;
    const float status = sb.Visible() ? sb.Height() : 0.0f;
    float h = ScaleHeight() - toolbar - status;
    // A window lower than its two bars would give a negative height, so the grids shrink to
    // nothing instead.
    if (h < 0) h = 0;
    if (WindowState() == forms::vbMinimized) return;
    const float w = ScaleWidth();
    tbrfunc.Move(0, 0, w, tbrfunc.Height());
    // The language box sits at the right end of the toolbar.
    cmbLanguage.Move(std::max(0.0f, w - cmbLanguage.Width()), 0);
    sb.Move(0, toolbar + h, w, sb.Height());
    // All three grids get the same rectangle, including those behind, so SwitchGrids needs only to
    // change the z-order and no new layout.
    for (grid::DataGrid* g : {&tdbM, &tdbK, &tdbW}) g->Move(0, toolbar, w, h);
    // Follows the grid's move because it reads the grid's left edge. With the grid at 0 and split
    // 0 at 3300, the bar stands at 3330. The second bar follows its own grid, whose split may have
    // another width.
    pctMsgTabSplit.Move(tdbM.Left() + tdbM.Splits(0).Size() + 30, toolbar, 45, h);
    pctMsgClsTabSplit.Move(tdbK.Left() + tdbK.Splits(0).Size() + 30, toolbar, 45, h);
    // The panels share the window's width equally, whatever their number.
    const float panel = CurrentWidth() / static_cast<float>(sb.PanelCount());
    for (int i = 1; i <= sb.PanelCount(); ++i) sb.Panels(i).SetWidth(panel);
}

// ---------------------------------------------------------------- grids

grid::DataGrid& frmtabGrid::GridInFront() const {
    // The highest ZIndex is in front. The message grid is the starting value and wins a tie, and
    // tdbDummy is never considered.
    grid::DataGrid* front = &tdbM;
    for (grid::DataGrid* g : {&tdbK, &tdbW})
        if (g->ZIndex() > front->ZIndex()) front = g;
    return *front;
}

void frmtabGrid::SwitchGrids(const std::string& key) {
    // Must come before any z-order change, because VerifyAdds writes the grid that is in front at
    // that time. Its result is not used: the switch goes on even when the write failed, since the
    // failed edit has been cancelled and shown by then.
    VerifyAdds();
    const std::string prefix = KeyPrefix(key);
    if (prefix == kKeyClassRoot) {
        // The bar is raised after its grid, otherwise the grid would cover it. A key with none of
        // the known prefixes leaves the order unchanged.
        tdbK.ZOrder(0);
        pctMsgClsTabSplit.ZOrder(0);
    } else if (prefix == kPrefixGroup || prefix == kKeyEditorRoot) {
        tdbM.ZOrder(0);
        pctMsgTabSplit.ZOrder(0);
    } else if (prefix == kPrefixValueAlarms) {
        tdbW.ZOrder(0);
    }
}

bool frmtabGrid::VerifyAdds() {
    grid::DataGrid* tdb = nullptr;
    try {
        grid::DataGrid& front = GridInFront();
        // The value-alarm grid is not written here, so there is nothing to commit while it is in
        // front.
        if (&front != &tdbM && &front != &tdbK) return true;
        tdb = &front;
    } catch (const core::Error& e) {
        EditorMsgBox(e.Description, 0, "VerifyAdds");
        return false;
    }
    // A write that fails is cancelled in the grid's recordset and shown; nothing else stops here.
    auto cancelPending = [this, tdb] {
        // The name set and class texts are put back before the recordset drops the row. Each step
        // has its own Try, so an error in the first does not keep the second from cancelling the
        // update.
        core::Try([&] { UndoPendingRename(*tdb); });
        core::Try([&] {
            // The recordset is found by the grid's data member with "rs" in front. The environment
            // is tested here, not taken through Env, because cleaning up needs no second error
            // when it is gone.
            if (ADOAlarmDesigner* env = AlarmDataEnv().get()) env->Recordsets("rs" + tdb->DataMember())->CancelUpdate();
        });
    };
    auto write = [&]() -> bool {
        try {
            tdb->Update();
            return true;
        } catch (const core::Error& e) {
            // Read before cancelPending, while the row that failed is still the grid's current
            // one. The box comes last, so no unwritten row is pending while it is open.
            const FailureSubject subject = PendingRowSubject(*tdb);
            cancelPending();
            core::Try([&] { EditorMsgBox(WriteFailureText(subject, e), 0, "VerifyAdds"); });
            return false;
        }
    };
    // Carries the first step's failure into the second, so the same row is not written again and
    // the person does not see two messages.
    bool failed = false;
    core::Try([&] {
        if (tdb->EditActive()) {
            // Ends the cell edit before the write, so that the row is written with the typed value
            // and not with an editor still open over it.
            tdb->SetEditActive(false);
            failed = !write();
        }
    });
    core::Try([&] {
        // Catches a row that was changed without an open cell editor, or is still marked after the
        // first step. The mark is cleared even after a failure, since the change has been
        // cancelled and must not be tried again later.
        if (tdb->DataChanged()) {
            if (!failed) write();
            tdb->SetDataChanged(false);
        }
    });
    // A refused write also ends here, so callers must not take true to mean that the row was
    // stored.
    return true;
}

// ---------------------------------------------------------------- position

long frmtabGrid::EditorParentWindow() const {
    // Stays 0 when there is no host or asking it fails, so the position methods always have a
    // value to pass on.
    long parent = 0;
    core::Try([&] {
        if (mConnect && mConnect->Host()) parent = mConnect->Host()->GetEditorParentWindow();
    });
    return parent;
}

// The parent is asked for at each call and not kept, so getter and setter measure against the same
// window even if the host's editor area has changed since.
float frmtabGrid::PosLeft() { return GetWindowLeftInParent(hWnd(), EditorParentWindow()); }
void frmtabGrid::SetPosLeft(float v) { SetWindowLeftInParent(hWnd(), EditorParentWindow(), v); }
float frmtabGrid::PosTop() { return GetWindowTopInParent(hWnd(), EditorParentWindow()); }
void frmtabGrid::SetPosTop(float v) { SetWindowTopInParent(hWnd(), EditorParentWindow(), v); }

// ---------------------------------------------------------------- activation handlers

void frmtabGrid::CloseMessageGrid() { tdbM.Close(false); }
// The qualified name is needed: inside the class the plain name would find this member first, and
// the call would recurse without end.
void frmtabGrid::RequeryMessageTable() { ::pnalarm::RequeryMessageTable(); }
void frmtabGrid::ReBindMessageGrid() { tdbM.ReBind(); }
// May be called before Form_Load has made the free-parameter manager; there is then nothing to
// close.
void frmtabGrid::CloseOutputRecordset() {
    if (CChannels) CChannels->CloseOutputRecordset();
}

}  // namespace pnalarm
