#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "forms/Form.h"
#include "foundation/MWindowEditorSpecific.h"
#include "shell/WriteFailureText.h"

namespace data {
class Recordset;
}
namespace forms {
class ComboBox;
class ImageList;
class Menu;
class PictureBox;
class StatusBar;
class Toolbar;
class ToolbarButton;
}  // namespace forms
namespace grid {
class DataGrid;
}
namespace studio {
class StudioAddInHost;
}

namespace pnalarm {

class CCheckField;
class ClassTextNames;
struct CDBLanguage;
class CDBLanguages;
class CInit;
class CMessageChannels;
class Connect;
class StudioSettingsFile;

// The editor's main window: the message, class and value-alarm grids stacked below the toolbar
// and above the status bar, the two splitter bars, the language box and the menu bar. Connect
// creates it on the first start, sets mConnect, m_dbFullPath and m_ProjectName before loading it
// (the database is open by then), embeds it into the studio's editor area and releases it at
// shut-down. While it is subclassed the activation handlers reach it as an EditorForm.
class frmtabGrid : public forms::Form, public EditorForm {
public:
    frmtabGrid();
    ~frmtabGrid() override;

    // Full path of the project database (".pns"); its folder holds the settings file.
    std::string m_dbFullPath;
    // The project argument exactly as the studio passed it.
    std::string m_ProjectName;
    // The window's settings store, made on first use.
    CInit& inits();
    // The free-parameter manager, made by Form_Load.
    std::unique_ptr<CMessageChannels> CChannels;
    // Back reference to the add-in object; cleared when the window goes.
    Connect* mConnect = nullptr;
    // The project languages, made by Form_Load.
    std::unique_ptr<CDBLanguages> dblangs;

    // Writes a pending cell edit or changed row of the grid in front (message or class grid); a
    // write that fails is cancelled in its recordset and shown. False only when an error came
    // before a grid was chosen (shown as well).
    bool VerifyAdds() override;
    // Lays the window out: toolbar on top, status bar at the bottom, the grids between them and
    // each splitter bar at the right edge of its grid's split 0. A minimised window is left alone.
    void Form_Resize();
    // Brings the grid of a node kind to the front (after committing the one in front): "ALAK" the
    // class grid, "ALAM" and "ALA0" the message grid, "ALAW" the value-alarm grid.
    void SwitchGrids(const std::string& key);
    // The window's position inside the studio's editor area, in pixels.
    float PosLeft();
    void SetPosLeft(float v);
    float PosTop();
    void SetPosTop(float v);
    // The settings file beside the project database.
    std::string SettingsFilePath() const;
    // The grid in front among tdbM, tdbK and tdbW.
    grid::DataGrid& GridInFront() const;
    // A start that failed unloads the window without writing the settings file.
    void ForgetSettingsAtUnload() { m_saveAtUnload = false; }
    // The class recordset read by the grid events and class commands (forward-only, read-only).
    const std::shared_ptr<data::Recordset>& ClassesRecordset() const { return m_rsClasses; }

    // Enables the group, message and class menus for a studio-tree node key; PopUp shows the
    // group menu's two popup-only items.
    void MenuSwitcher(const std::string& ndkey, bool PopUp = false);
    // Where user rights would lock the message grid's columns (the rights allow everything).
    void LockMessageTableFromAuthorization();
    // The Enabled state of an item of a menu array: the test every command handler starts with.
    bool MenuItemEnabled(const std::string& arrayName, int index) const;
    // A copy waits in the hierarchy buffer (decides the group menu's paste item).
    bool Copied() const { return m_Copied; }
    void SetCopied(bool v) { m_Copied = v; }

    // --- controls
    grid::DataGrid& tdbM;
    grid::DataGrid& tdbK;
    grid::DataGrid& tdbW;
    grid::DataGrid& tdbDummy;
    forms::ImageList& imlfunc;
    forms::Toolbar& tbrfunc;
    forms::StatusBar& sb;
    forms::ComboBox& cmbLanguage;
    forms::PictureBox& pctMsgTabSplit;
    forms::PictureBox& pctMsgClsTabSplit;
    // menu titles; their items are the control arrays mnuAlarmgruppe, mnuMeldung, mnuChannel,
    // mnuMeldeklasse, mnuWertAlarm and mnuExtra
    forms::Menu& mnuAlarmgruppen;
    forms::Menu& mnuMeldungen;
    forms::Menu& mnuMeldeklassen;
    forms::Menu& mnuWertAlarme;
    forms::Menu& mnuExtras;
    forms::Menu& mnuHilfe;
    forms::Menu& mnuEditoranzeigen;
    forms::Menu& mnuEditoranzeige;
    forms::Menu& MenuItem(const std::string& arrayName, int index) const;

    // The group menu's commands by item index: 0 new, 1 edit, 2 copy, 3 paste, 4 delete, 6 show the
    // editor window; nothing while the item is disabled. A failure is shown in a message box.
    void mnuAlarmgruppe_Click(int Index);
    // --- the message grid's keys and moves (frmtabGridMessageKeys.cpp)
    // Moves the messages selected in tdbM into the group NewParentID, in one transaction: each
    // row is written, a name taken in the target group gets the next free "(n)" ending, then the
    // view is read again and the grid re-bound. A failure is shown and nothing moves.
    void FuncMove(std::int32_t NewParentID);
    // Also run by the toolbar's Copy, Delete and Paste buttons (Shift 2, KeyCode 67, 46, 86).
    void tdbM_KeyDown(int& KeyCode, int& Shift);

    // --- EditorForm
    forms::Form& EditorWindow() override { return *this; }
    void CloseMessageGrid() override;
    void RequeryMessageTable() override;
    void ReBindMessageGrid() override;
    void CloseOutputRecordset() override;

private:
    void CreateMenus();
    void CreateToolbar();
    void SetMenuTexts();
    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    void mnuEditoranzeige_Click();
    // The group commands (frmtabGridGroupCommands.cpp).
    void InitGroupCommands();
    void NewGroup();
    void EditGroup();
    void DeleteGroup();
    studio::StudioAddInHost& GroupHost() const;
    // The message menu (0 new, 1 edit, 2 copy, 3 paste, 4 delete, 5 the free-parameter submenu)
    // and the free-parameter submenu (0 new, 1 edit, 2 delete); the grid keys run them too.
    void InitMessageCommands();
    void mnuMeldung_Click(std::int16_t Index);
    void mnuChannel_Click(std::int16_t Index);
    void NewMessageCommand();
    void EditMessageCommand();
    void PasteMessagesCommand();
    void DeleteMessagesCommand();
    // The caption of the free-parameter column that the column selection starts with, in the split
    // where it was made; empty when that column is no free parameter.
    std::string SelectedChannelCaption();
    // menu opening (frmtabGridMenuSwitcher.cpp)
    void SubscribeMenuOpeners();
    void mnuMeldungen_Click();
    void mnuMeldeklassen_Click();
    void mnuExtras_Click();
    void LockClassTableFromAuthorization();
    // Extras and toolbar (frmtabGridExtras.cpp)
    void SubscribeExtras();
    void mnuExtra_Click(std::int16_t Index);
    void ShowStatistics();
    void ShowConfiguration();
    void ShowReport();
    void tbrfunc_ButtonClick(forms::ToolbarButton& Button);
    // splitter bars (frmtabGridSplitters.cpp)
    void SubscribeSplitters();
    void SplitMouseDown(forms::PictureBox& bar, int Button);
    void SplitMouseMove(forms::PictureBox& bar, int Button, float X);
    void SplitMouseUp(forms::PictureBox& bar, grid::DataGrid& grid, int Button);
    // The studio window the position is measured against (0 without a studio connection).
    long EditorParentWindow() const;

    // --- the message grid's editing events (frmtabGridMessageEvents.cpp)
    void SubscribeMessageGridEvents();
    void dbLangs_LanguageChanged(CDBLanguage* actualLanguage, CDBLanguage* oldLanguage);
    void tdbM_AfterColUpdate(int ColIndex);
    void tdbM_BeforeColUpdate(int ColIndex, const core::Variant& OldValue);
    void tdbM_BeforeColEdit(int ColIndex, int KeyAscii, int& Cancel);
    void tdbM_ButtonClick(int ColIndex);
    void tdbM_PostEvent(int MsgId);
    void tdbM_Error(int DataError, int& Response);
    void tdbM_UnboundColumnFetch(const core::Variant& Bookmark, int Col, core::Variant& Value);
    // Writes the current row's value of the free parameter captioned caption (a blank lets the person
    // choose a file or picture) and shows the row as stored; a refusal is raised as the sentence the
    // person reads.
    void WriteChannelCell(const std::string& caption, std::int32_t id, const std::string& value);
    // True for a free-parameter column: no data field and a caption the free parameters know.
    bool IsChannelColumn(int ColIndex);
    // --- the message grid's keys, mouse and drag (frmtabGridMessageKeys.cpp)
    void SubscribeMessageGridKeys();
    void tdbM_KeyUp(int& KeyCode, int& Shift);
    void tdbM_MouseDown(int Button);
    void tdbM_MouseMove(float X, float Y);
    void tdbM_DblClick();
    void tdbM_DragCell();
    void SortByCurrentColumn();
    void StepToVisibleColumn(grid::DataGrid& tdb, bool toRight);
    // Runs item Index of the message menu, which tests its own Enabled state.
    void RunMessageCommand(int Index);
    // --- message classes: the class menu's commands and the class grid's events
    // (frmtabGridClassCommands.cpp, frmtabGridClassEvents.cpp)
    void SubscribeClassHandlers();
    void mnuMeldeklasse_Click(int Index);
    void NewClassCommand();
    void EditClassCommand();
    void DeleteClassCommand();
    void AddColourCellStyle(const std::string& colName);
    void tdbK_BeforeColEdit(int ColIndex, int KeyAscii, int& Cancel);
    void tdbK_BeforeColUpdate(int ColIndex, const core::Variant& OldValue, int& Cancel);
    void tdbK_Error(int DataError, int& Response);
    void tdbK_ButtonClick(int ColIndex);
    void tdbK_PostEvent(int MsgId);
    void tdbK_UnboundColumnFetch(const core::Variant& Bookmark, int Col, core::Variant& Value);
    void tdbK_DblClick();
    void tdbK_KeyDown(int& KeyCode, int& Shift);
    void tdbK_MouseDown(int Button);
    void tdbK_MouseMove(float X, float Y);
    // The LCID of the language chosen in the language box.
    long EditedLanguage() const;
    // --- pending rows (frmtabGridPendingRows.cpp)
    // Before the grid's unwritten row is dropped (Esc, a write that failed): the name set of the
    // grid's kind is made from the stored rows again, and a class rename gives the class's texts
    // their names back.
    void UndoPendingRename(grid::DataGrid& tdb);
    // "The message \"name\"" or "The message class \"name\"" for the current row of the grid, by its
    // stored name.
    FailureSubject PendingRowSubject(grid::DataGrid& tdb);

    std::unique_ptr<CInit> m_inits;
    std::unique_ptr<CCheckField> m_checkField;
    // The message name of the row before the edit being written (set by BeforeColUpdate).
    core::Variant m_nameBeforeEdit;
    std::unique_ptr<StudioSettingsFile> m_settingsFile;
    std::shared_ptr<data::Recordset> m_rsClasses;
    // The class texts' names before a rename in the class grid that is not written yet.
    std::unique_ptr<ClassTextNames> m_classTexts;
    // A copy waits in the hierarchy buffer.
    bool m_Copied = false;
    bool m_saveAtUnload = true;
    // A left press on a splitter bar until its release.
    bool m_SplitDragging = false;
    // The report add-in, held only while the report command runs.
    core::ObjectPtr m_report;
    // Last pointer position over a grid.
    float m_LastX = 0;
    float m_LastY = 0;
};

}  // namespace pnalarm
