// The class grid's events: value lists stepped by the space key, the class name check with the
// renaming of the class's texts, sign texts in the edited language, the colour and icon choosers,
// the sign and icon cells, keys and mouse.
#include <functional>
#include <vector>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDBPictures.h"
#include "alarmdata/MDblName.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Field.h"
#include "data/Recordset.h"
#include "data/Types.h"
#include "dialogs/FIcon.h"
#include "dialogs/IndexTextRows.h"
#include "dialogs/MClass.h"
#include "forms/CommonDialog.h"
#include "forms/ComboBox.h"
#include "forms/Image.h"
#include "forms/Keys.h"
#include "forms/Menu.h"
#include "foundation/MAuthorization.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"
#include "grid/DataGrid.h"
#include "grid/Style.h"
#include "shell/Connect.h"
#include "shell/ClassTextNames.h"
#include "shell/MSurfingGrid.h"
#include "shell/WriteFailureText.h"
#include "shell/frmtabGrid.h"

namespace pnalarm {

namespace {

// Passed to every RenameName call here, so the rename and its reversal act on the same set of
// names.
constexpr const char* kClassNames = "Cls";
// Posted by tdbK_BeforeColEdit and recognised by tdbK_PostEvent; both sides must use the same
// number.
constexpr int kMsgChooser = 1;
constexpr int kKeyF6 = 117;

ADOAlarmDesigner& Env() {
    ADOAlarmDesigner* env = AlarmDataEnv().get();
    if (!env) throw core::Error(core::err::ObjectRequired, "The class grid needs the open project database");
    return *env;
}

// The state (1 to 4) of a field named prefix followed by that digit, else 0.
int StateOf(const std::string& field, std::string_view prefix) {
    // The length test admits exactly one character after the prefix, which the digit test then
    // limits to 1 to 4. With the prefix "Icon", "Icon3" gives 3, while "Icon5", "Icon12" and plain
    // "Icon" give 0.
    if (field.size() != prefix.size() + 1 || field.compare(0, prefix.size(), prefix) != 0) return 0;
    const char n = field.back();
    return n >= '1' && n <= '4' ? n - '0' : 0;
}
bool IsColour(const std::string& f) { return StateOf(f, "ForeColor") || StateOf(f, "BackColor"); }
bool IsIcon(const std::string& f) { return StateOf(f, "Icon") != 0; }
bool IsSign(const std::string& f) { return StateOf(f, "Sign") != 0; }

std::string AsText(const core::Variant& v) { return v.IsNull() || v.IsEmpty() ? std::string() : core::CStr(v); }

// Handlers pass a grid column index here, so the class grid's columns must stand in the same order
// as the recordset's fields. This is how an unbound column, whose DataField is empty, is still
// recognised as a sign or icon.
std::string FieldName(data::Recordset& rs, int index) { return rs.Fields(static_cast<long>(index)).Name(); }

// Runs a handler; a failure is shown in a box titled with the handler's name, never passed on to
// the grid or the studio.
void Guarded(const char* handler, const std::function<void()>& body) {
    try {
        body();
    } catch (const core::Error& e) {
        // Showing the box can fail as well; the Try keeps that second failure from leaving the
        // handler.
        core::Try([&] { EditorMsgBox(e.Description, 0, handler); });
    }
}

// The message grid's class list with the class id shown as name. The list is read from the stored
// class rows, and a name typed into the class grid is stored only when its row is written.
void ShowClassName(grid::DataGrid& tdbM, const core::Variant& id, const std::string& name) {
    // The list is filled from the stored rows first, then rebuilt with one display text exchanged.
    // The entries are copied out beforehand because Clear empties the list they are read from.
    FillClassValueItems(tdbM);
    grid::ValueItems& items = tdbM.Columns()("ClassID").Items();
    std::vector<grid::ValueItem> all;
    for (int i = 0; i < items.Count(); ++i) all.push_back(items.Item(i));
    items.Clear();
    for (const grid::ValueItem& item : all) {
        // Null is tested before the conversion. For id 7, the entry with value 7 gets the new name
        // and keeps 7 as its value, so messages still refer to the class by the same id.
        const bool renamed = !item.Value.IsNull() && core::CLng(item.Value) == core::CLng(id);
        items.Add(item.Value, renamed ? core::Variant(name) : item.DisplayValue);
    }
}

}  // namespace

void frmtabGrid::SubscribeClassHandlers() {
    Add<forms::CommonDialog>("CdlColor");
    for (int i = 0; i < 3; ++i) MenuItem("mnuMeldeklasse", i).Click.Subscribe([this, i] { mnuMeldeklasse_Click(i); });
    tdbK.BeforeColEdit.Subscribe([this](int col, int key, int& cancel) {
        Guarded("tdbK_BeforeColEdit", [&] { tdbK_BeforeColEdit(col, key, cancel); });
    });
    tdbK.BeforeColUpdate.Subscribe([this](int col, core::Variant& old, int& cancel) {
        Guarded("tdbK_BeforeColUpdate", [&] { tdbK_BeforeColUpdate(col, old, cancel); });
    });
    tdbK.Error.Subscribe([this](int dataError, int& response) {
        Guarded("tdbK_Error", [&] { tdbK_Error(dataError, response); });
    });
    tdbK.ButtonClick.Subscribe([this](int col) { Guarded("tdbK_ButtonClick", [&] { tdbK_ButtonClick(col); }); });
    tdbK.PostEvent.Subscribe([this](int id) { Guarded("tdbK_PostEvent", [&] { tdbK_PostEvent(id); }); });
    tdbK.UnboundColumnFetch.Subscribe(
        [this](const core::Variant& bm, int col, core::Variant& value) { tdbK_UnboundColumnFetch(bm, col, value); });
    tdbK.DblClick.Subscribe([this] { Guarded("tdbK_DblClick", [&] { tdbK_DblClick(); }); });
    tdbK.KeyDown.Subscribe([this](int& key, int& shift) { Guarded("tdbK_KeyDown", [&] { tdbK_KeyDown(key, shift); }); });
    tdbK.MouseDown.Subscribe([this](int button, int, float, float) {
        Guarded("tdbK_MouseDown", [&] { tdbK_MouseDown(button); });
    });
    tdbK.MouseMove.Subscribe([this](int, int, float x, float y) { tdbK_MouseMove(x, y); });
}

void frmtabGrid::tdbK_BeforeColEdit(int ColIndex, int KeyAscii, int& Cancel) {
    grid::Column& c = tdbK.Columns()(ColIndex);
    const grid::ValueItems& items = c.Items();
    if (items.Count() > 0 && KeyAscii == 32) {
        // Space steps to the next value of the list, wrapping from the last to the first.
        const int n = items.Count();
        // The remainder makes the wrap: with three items, index 2 leads to (2 + 1) % 3 = 0, the
        // first item.
        int i = items.FindValue(c.Value());
        if (i < 0) i = n;
        c.SetValue(items.Item((i + 1) % n).Value);
        Cancel = 1;
    }
    const std::string name = FieldName(Env().rsALAMsgCls(), ColIndex);
    if (IsColour(name) || IsIcon(name)) {
        // These cells are chosen, never typed; space opens the chooser once this event is over.
        Cancel = 1;
        if (KeyAscii == 32) tdbK.PostMsg(kMsgChooser);
    }
}

void frmtabGrid::tdbK_PostEvent(int MsgId) {
    // The message carries no column, so the chooser opens for the column that is current when the
    // message arrives.
    if (MsgId == kMsgChooser) tdbK_ButtonClick(tdbK.Col());
}

void frmtabGrid::tdbK_BeforeColUpdate(int ColIndex, const core::Variant& OldValue, int& Cancel) {
    ADOAlarmDesigner& env = Env();
    data::Recordset& cls = env.rsALAMsgCls();
    grid::Column& c = tdbK.Columns()(ColIndex);
    if (c.DataField() == "Name") {
        const core::Variant typed = c.Value();
        const core::Variant stored = cls.Fields("Name").UnderlyingValue();
        // A second rename before the row is written goes from the name the first one gave.
        const core::Variant before = OldValue.IsEmpty() ? stored : OldValue;
        const std::string newName = AsText(typed);
        const std::string oldName = AsText(before);
        if (newName.empty()) {
            c.SetValue(before);
            EditorMsgBox(GetResourceText(283), 0, "", "", 0);
        } else if (RenameName(oldName, newName, kClassNames)) {
            // The texts are renamed at once, the row only when it is written: what they were
            // called is kept until then, for a row that is dropped.
            const bool first = oldName == AsText(stored);
            if (!m_classTexts) m_classTexts = std::make_unique<ClassTextNames>();
            if (first) m_classTexts->Keep(env);
            ShowClassName(tdbM, cls.Fields("ID").Value(), newName);
            try {
                RenameClassTexts(oldName, newName);
            } catch (const core::Error&) {
                // The class keeps its name when its texts cannot follow.
                RenameName(newName, oldName, kClassNames);
                c.SetValue(before);
                if (first) core::Try([&] { m_classTexts->GiveBack(env); });
                core::Try([&] { FillClassValueItems(tdbM); });
                throw;
            }
        } else {
            c.SetValue(before);
            EditorMsgBox(GetResourceText(284), 0, "", "", 0);
        }
        return;
    }
    if (!c.DataField().empty()) return;
    const std::string name = FieldName(cls, ColIndex);
    if (!IsSign(name)) return;
    const core::Variant tid = cls.Fields(static_cast<long>(ColIndex)).Value();
    // A class without that sign text has nothing to write into.
    if (tid.IsNull() || tid.IsEmpty()) return;
    data::Recordset& txt = env.rsTextRow();
    if (!FindTextRow(env, core::Variant(core::CLng(tid)))) return;
    txt.Fields(LanguageColumn(EditedLanguage())).SetValue(core::Variant(tdbK.Text()));
    try {
        txt.Update();
    } catch (const core::Error& e) {
        // The text row shows what is stored again, and the person learns that the entry was refused.
        core::Try([&] { txt.CancelUpdate(); });
        core::Try([&] { txt.Resync(data::adAffectCurrent, data::adResyncAllValues); });
        Cancel = 1;
        const std::string name = AsText(cls.Fields("Name").UnderlyingValue());
        EditorMsgBox(WriteFailureText(ClassSignSubject(name), e), 0, "", "", 0);
        return;
    }
    if (m_rsClasses) m_rsClasses->Requery();
}

void frmtabGrid::tdbK_ButtonClick(int ColIndex) {
    if (!MayEdit()) return;
    data::Recordset& cls = Env().rsALAMsgCls();
    const std::string name = FieldName(cls, ColIndex);
    grid::Column& c = tdbK.Columns()(ColIndex);
    if (IsColour(name)) {
        auto& cdl = ControlAs<forms::CommonDialog>("CdlColor");
        cdl.SetFlags(257);
        const core::Variant shown = c.Value();
        // A class without a colour shows black.
        cdl.SetColor(shown.IsNull() || shown.IsEmpty() ? 0 : core::CLng(shown));
        // Cancel changes nothing: a class without a colour keeps none.
        cdl.SetCancelError(true);
        try {
            ActivationPause pause;
            cdl.ShowColor();
        } catch (const core::Error& e) {
            if (e.Number == forms::cdlCancel) return;
            throw;
        }
        const std::int32_t col = cdl.Color();
        c.SetValue(core::Variant(static_cast<std::int32_t>(col)));
        grid::Style style;
        style.SetBackColor(col);
        style.SetForeColor(ContrastColor(col));
        tdbK.Splits(1).Columns()(ColIndex).AddRegexCellStyle(grid::cellAllCells, style, "^" + std::to_string(col) + "$");
        tdbK.Update();
    } else if (IsIcon(name)) {
        auto dlg = forms::New<FIcon>();
        dlg->imgIcon.SetPicture(LoadPictureFromField(cls.Fields(static_cast<long>(ColIndex))));
        try {
            {
                ActivationPause pause;
                dlg->Show(1, this);
            }
            if (!dlg->Cancel) {
                data::Field field = cls.Fields(static_cast<long>(ColIndex));
                SavePictureToField(field, dlg->imgIcon.Picture());
                try {
                    cls.Update();
                } catch (const core::Error& e) {
                    std::string className;
                    core::Try([&] { className = AsText(cls.Fields("Name").UnderlyingValue()); });
                    core::Try([&] { cls.CancelUpdate(); });
                    throw core::Error(e.Number, WriteFailureText(ClassIconSubject(className), e), e.Source);
                }
            }
        } catch (const core::Error&) {
            core::Try([&] { dlg->Unload(); });
            core::Try([&] { tdbK.RefetchCol(ColIndex); });
            throw;
        }
        dlg->Unload();
        if (m_rsClasses) m_rsClasses->Requery();
        tdbK.RefetchCol(ColIndex);
    }
}

void frmtabGrid::tdbK_UnboundColumnFetch(const core::Variant& Bookmark, int Col, core::Variant& Value) {
    // Each step that fails is skipped; the cell keeps what the grid passed.
    if (!m_rsClasses) return;
    data::Recordset& rs = *m_rsClasses;
    core::Try([&] { rs.MoveFirst(); });
    bool found = false;
    core::Try([&] {
        const core::Variant id = tdbK.Columns()("ID").CellValue(Bookmark);
        rs.Find("ID=" + std::to_string(core::CLng(id)));
        found = !rs.EOF();
    });
    if (!found) return;
    std::string name;
    core::Try([&] { name = rs.Fields(static_cast<long>(Col)).Name(); });
    if (IsIcon(name)) {
        core::Try([&] { Value = core::Variant(std::string(rs.Fields(static_cast<long>(Col)).Value().IsNull() ? "(kein)" : "(Symbol)")); });
    } else if (IsSign(name)) {
        core::Try([&] {
            const std::int32_t tid = core::CLng(rs.Fields(static_cast<long>(Col)).Value());
            // The one sign text is read, never the whole text table.
            const core::Variant text = Env().IndexText(tid, EditedLanguage());
            if (text.IsEmpty()) return;  // no such text: the cell keeps what it had
            Value = core::Variant(text.IsNull() ? std::string() : core::CStr(text));
        });
    }
}

void frmtabGrid::tdbK_KeyDown(int& KeyCode, int& Shift) {
    switch (Shift) {
        case 0:
            // Esc outside a cell entry drops the unwritten row, and with it what a rename did.
            if (KeyCode == forms::vbKeyEscape && !tdbK.EditActive() && tdbK.DataChanged()) UndoPendingRename(tdbK);
            if (KeyCode == forms::vbKeyInsert) {
                tdbK.SetEditActive(true);
            } else if (KeyCode == forms::vbKeyF1) {
                // The platform's F1 help opens the topic of the current column.
                tdbK.SetHelpContextID(tdbK.Col() + 5);
            } else if (KeyCode == forms::vbKeyUp || KeyCode == forms::vbKeyDown) {
                tdbK.SetMultiSelect(grid::multiSelectSimple);
            } else if (KeyCode == forms::vbKeyF8) {
                mnuMeldeklasse_Click(0);
            } else if (KeyCode == forms::vbKeyF9) {
                mnuMeldeklasse_Click(1);
            }
            break;
        case 1:
            if (KeyCode == forms::vbKeyUp || KeyCode == forms::vbKeyDown) {
                if (tdbK.MultiSelect() == grid::multiSelectSimple) KeyCode = 0;
                tdbK.SetMultiSelect(grid::multiSelectExtended);
                tdbK.SelBookmarks().Add(tdbK.Bookmark());
            }
            break;
        case 2:
            // The jumps move the class recordset under the grid: a pending entry is written first.
            if (KeyCode == forms::vbKeyPageUp || KeyCode == forms::vbKeyPageDown) VerifyAdds();
            if (KeyCode == forms::vbKeyPageUp) {
                Env().rsALAMsgCls().MoveFirst();
            } else if (KeyCode == forms::vbKeyPageDown) {
                Env().rsALAMsgCls().MoveLast();
            } else if (KeyCode == forms::vbKeyDelete) {
                // Opening the menu decides whether its delete item may run.
                mnuMeldeklassen.RaiseClick();
                mnuMeldeklasse_Click(2);
                KeyCode = 0;
            }
            break;
        case 4:
            if (KeyCode == kKeyF6) {
                KeyCode = 0;
                if (mConnect && mConnect->Host()) mConnect->Host()->ReturnFocus();
            }
            break;
        default: break;
    }
}

void frmtabGrid::tdbK_MouseDown(int Button) {
    tdbK.SetMultiSelect(grid::multiSelectSimple);
    if (Button == 1) {
        forms::Control* active = ActiveControl();
        if (!active || active->Name() != "tdbK") tdbK.SetFocus();
    } else if (Button == 2) {
        PopupMenu(mnuMeldeklassen);
    }
}

void frmtabGrid::tdbK_MouseMove(float X, float Y) {
    // A double click brings no coordinates, so tdbK_DblClick relies on the last position kept
    // here.
    m_LastX = X;
    m_LastY = Y;
}

void frmtabGrid::tdbK_DblClick() {
    // Only the record selector opens the class dialog, as F9 does; a double click inside a cell is
    // left to the grid.
    if (tdbK.PointAt(m_LastX, m_LastY) == grid::pointAtRecordSelector) mnuMeldeklasse_Click(1);
}

}  // namespace pnalarm
