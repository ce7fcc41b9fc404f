// The message grid while the person edits it: the edited language, renames with their index
// text, the choosers behind the space key and the cell buttons, the copy of a value into the
// selected rows, data errors and the free-parameter cells.
#include <string>
#include <vector>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/CMessageChannels.h"
#include "alarmdata/MDblName.h"
#include "alarmdata/MPNAlarmHirarchFunc.h"
#include "alarmdata/MSurfingTree.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "data/Connection.h"
#include "data/Field.h"
#include "data/Recordset.h"
#include "dialogs/IndexTextRows.h"
#include "dialogs/SharedVariableBrowser.h"
#include "forms/ComboBox.h"
#include "foundation/CDBLanguages.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"
#include "grid/DataGrid.h"
#include "shell/WriteFailureText.h"
#include "shell/frmtabGrid.h"
#include "studio/services/VariableBrowser.h"

namespace pnalarm {

namespace {

// Lies outside the range 1 to 99 that tdbM_PostEvent takes as a column index, so one posted number
// can mean either a column to copy or this request to read the table again.
constexpr int kRequery = 100;

// Looks the recordset up anew for the caller and throws when no project database is open, so a
// handler needs no null check of its own.
data::Recordset& MessageView() {
    ADOAlarmDesigner* env = AlarmDataEnv().get();
    if (!env) throw core::Error(core::err::ObjectRequired, "The message grid needs the open project database");
    return env->rstabAlaMsg();
}

// Null and Empty both become an empty string, so an unset cell compares equal to a blank one.
std::string AsText(const core::Variant& v) { return v.IsNull() || v.IsEmpty() ? std::string() : core::CStr(v); }

bool IsVariableField(const std::string& f) { return f == "VarEvent" || f == "VarState" || f == "VarAck"; }

// The grid's handlers have no trap of their own in the design; a failure is shown with the
// handler's name instead of going up into the grid.
template <class F>
void Trap(const char* handler, F&& body) {
    try {
        body();
    } catch (const core::Error& e) {
        // Showing the message can fail too; the inner Try keeps that second failure from reaching
        // the grid.
        core::Try([&] { EditorMsgBox(e.Description, 0, handler); });
    }
}

}  // namespace

// The handlers of BeforeColUpdate and UnboundColumnFetch run without Trap because they wrap their
// own work in core::Try: a failure there passes without a message box.
void frmtabGrid::SubscribeMessageGridEvents() {
    tdbM.AfterColUpdate.Subscribe([this](int col) { Trap("tdbM_AfterColUpdate", [&] { tdbM_AfterColUpdate(col); }); });
    tdbM.BeforeColUpdate.Subscribe([this](int col, core::Variant& old, int&) { tdbM_BeforeColUpdate(col, old); });
    tdbM.BeforeColEdit.Subscribe([this](int col, int key, int& cancel) {
        Trap("tdbM_BeforeColEdit", [&] { tdbM_BeforeColEdit(col, key, cancel); });
    });
    tdbM.ButtonClick.Subscribe([this](int col) { Trap("tdbM_ButtonClick", [&] { tdbM_ButtonClick(col); }); });
    tdbM.PostEvent.Subscribe([this](int id) { Trap("tdbM_PostEvent", [&] { tdbM_PostEvent(id); }); });
    tdbM.Error.Subscribe([this](int dataError, int& response) {
        Trap("tdbM_Error", [&] { tdbM_Error(dataError, response); });
    });
    tdbM.UnboundColumnFetch.Subscribe(
        [this](const core::Variant& bm, int col, core::Variant& value) { tdbM_UnboundColumnFetch(bm, col, value); });
}

// A free-parameter column has no data field and is known to CChannels by its caption. A true
// result also means that CChannels is set, which the callers rely on when they use it without a
// check.
bool frmtabGrid::IsChannelColumn(int ColIndex) {
    if (!CChannels) return false;
    grid::Column& c = tdbM.Columns()(ColIndex);
    return c.DataField().empty() && CChannels->IsChannelCol(c.Caption());
}

namespace {

// The LCID of the entry selected in the language box; 0 (no language) while none is selected, so
// that no text column counts as the edited one.
std::int32_t SelectedLCID(forms::ComboBox& cmb) { return cmb.ListIndex() < 0 ? 0 : cmb.ItemData(cmb.ListIndex()); }

// A visible and sizable text column ("L" and the LCID) of the split other than except.
grid::Column* ShownTextColumn(grid::Split& S, grid::Column& except) {
    for (int i = 0; i < S.Columns().Count(); ++i) {
        grid::Column& c = S.Columns()(i);
        const std::string& f = c.DataField();
        if (&c == &except || f.size() < 2 || f[0] != 'L') continue;
        if (f.find_first_not_of("0123456789", 1) != std::string::npos) continue;
        if (c.Visible() && c.AllowSizing()) return &c;
    }
    return nullptr;
}

}  // namespace

void frmtabGrid::dbLangs_LanguageChanged(CDBLanguage* actualLanguage, CDBLanguage* oldLanguage) {
    core::Try([&] { VerifyAdds(); });
    grid::Split* S = nullptr;
    grid::Column* colN = nullptr;
    grid::Column* colO = nullptr;
    core::Try([&] { S = &tdbM.Splits(1); });
    if (!S) return;
    // Either language may be none of the project's (a stored language the project lost).
    if (actualLanguage) core::Try([&] { colN = &S->Columns()(actualLanguage->DBColName); });
    if (oldLanguage) core::Try([&] { colO = &S->Columns()(oldLanguage->DBColName); });
    if (colN && !colO) {
        // Without an old language the text column shown so far (the one of a language the project
        // no longer has) gives way; without one the new column is simply shown.
        core::Try([&] { colO = ShownTextColumn(*S, *colN); });
        if (!colO)
            core::Try([&] {
                colN->SetVisible(true);
                colN->SetAllowSizing(true);
            });
    }
    bool wasLeft = false;
    if (colO) core::Try([&] { wasLeft = S->LeftCol() == colO->ColIndex(); });
    if (colN && colO) {
        core::Try([&] {
            const int p = colO->Order();
            colO->SetOrder(S->Columns().Count());
            colN->SetOrder(p);
        });
        core::Try([&] {
            if (colO->AllowSizing()) {
                colO->SetVisible(false);
                colO->SetAllowSizing(false);
                colN->SetVisible(true);
                colN->SetAllowSizing(true);
            }
        });
        core::Try([&] {
            if (wasLeft) S->SetLeftCol(colN->ColIndex());
        });
        core::Try([&] {
            if (tdbM.Col() == colO->ColIndex()) tdbM.SetCol(colN->ColIndex());
        });
    }
    // The free-parameter cells are read again in the new language.
    int count = 0;
    core::Try([&] { count = S->Columns().Count(); });
    for (int i = 0; i < count; ++i)
        core::Try([&] {
            if (IsChannelColumn(i)) tdbM.RefetchCol(i);
        });
}

// Keeps the name for tdbM_AfterColUpdate, which takes it as the old name and then clears it.
void frmtabGrid::tdbM_BeforeColUpdate(int ColIndex, const core::Variant& OldValue) {
    // A row renamed twice before it is written is checked against its name before this edit.
    core::Try([&] {
        if (tdbM.Columns()(ColIndex).DataField() == "Name") m_nameBeforeEdit = OldValue;
    });
}

void frmtabGrid::tdbM_AfterColUpdate(int ColIndex) {
    grid::Column& c = tdbM.Columns()(ColIndex);
    data::Recordset& rs = MessageView();
    if (c.DataField() == "Name") {
        const core::Variant newName = c.Value();
        core::Variant old = m_nameBeforeEdit;
        m_nameBeforeEdit = core::Variant();
        if (old.IsEmpty()) old = rs.Fields("Name").UnderlyingValue();
        std::int32_t message = 0;
        if (AsText(newName).empty()) {
            c.SetValue(old);
            message = 283;
        } else if (RenameName(AsText(old), AsText(newName), "Msg")) {
            rs.Fields("TIdxTexts.Name").SetValue(c.Value());
            if (AsText(old) != AsText(c.Value())) tdbM.PostMsg(ColIndex);
        } else {
            c.SetValue(old);
            message = 284;
        }
        if (message) EditorMsgBox(GetResourceText(message), 0, "", "", 0);
    } else if (IsChannelColumn(ColIndex)) {
        const core::Variant bm = tdbM.Bookmark();
        const std::int32_t id = core::CLng(tdbM.Columns()("ID").CellValue(bm));
        WriteChannelCell(c.Caption(), id, AsText(c.Value()));
    } else if (c.DataChanged()) {
        tdbM.PostMsg(ColIndex);
    }
}

void frmtabGrid::WriteChannelCell(const std::string& caption, std::int32_t id, const std::string& value) {
    const core::Variant bm = tdbM.Bookmark();
    try {
        CChannels->WriteValue(caption, id, "L" + std::to_string(dblangs->actualLCID()), value);
    } catch (const core::Error& e) {
        // The cell shows the stored value again.
        core::Try([&] { tdbM.RefetchRow(bm); });
        throw core::Error(e.Number, WriteFailureText(FreeParameterValueSubject(caption), e), e.Source);
    }
    tdbM.RefetchRow(bm);
}

// Decides, before the cell opens for editing, whether a chooser takes its place. Cancel set to -1
// stops the normal edit; other keys leave it alone.
void frmtabGrid::tdbM_BeforeColEdit(int ColIndex, int KeyAscii, int& Cancel) {
    grid::Column& c = tdbM.Columns()(ColIndex);
    const std::string& F = c.DataField();
    // Text columns are named after their LCID. With no language selected this is "L0", as
    // SelectedLCID returns 0.
    const std::string L = "L" + std::to_string(SelectedLCID(cmbLanguage));
    // The space key on a cell whose whole text is selected (or that is empty) opens the chooser.
    const bool P = KeyAscii == 32 && tdbM.SelLength() == core::Len(tdbM.Text());
    if (IsVariableField(F) || F == L) {
        if (P) {
            Cancel = -1;
            tdbM_ButtonClick(ColIndex);
        }
    } else if (F.empty()) {
        // Of the free-parameter columns, those shown as a combo box take the space key here; the
        // others keep it as typed text.
        if (IsChannelColumn(ColIndex) && c.Items().Presentation() == grid::presComboBox && P) {
            Cancel = -1;
            tdbM_ButtonClick(ColIndex);
        }
    } else if (F == "LowActive" || F == "Enabled") {
        // Posted when the edit starts; tdbM_PostEvent reads the column's value when the message
        // arrives and copies that.
        tdbM.PostMsg(ColIndex);
    }
}

void frmtabGrid::tdbM_ButtonClick(int ColIndex) {
    grid::Column& c = tdbM.Columns()(ColIndex);
    if (IsChannelColumn(ColIndex)) {
        // The definition may have changed type since the grid was built.
        const long type = CChannels->ColDataType(c.Caption());
        if (type != CMessageChannels::kTypeFile && type != CMessageChannels::kTypePicture) return;
        const core::Variant bm = tdbM.Bookmark();
        const std::int32_t id = core::CLng(tdbM.Columns()("ID").CellValue(bm));
        // A blank asks the free parameter to let the person choose the file or picture.
        WriteChannelCell(c.Caption(), id, " ");
        return;
    }
    data::Recordset& rs = MessageView();
    if (ColIndex < 0 || ColIndex >= rs.FieldCount()) return;
    const std::string name = rs.Fields(static_cast<long>(ColIndex)).Name();
    if (IsVariableField(name)) {
        {
            ActivationPause pause;
            std::string text = tdbM.Text();
            long flags = studio::VariableBrowser::BitVariables;
            const std::string chosen = SharedVariableBrowser().ChooseVariable(text, flags);
            if (!chosen.empty()) {
                tdbM.SetText(chosen);
                tdbM.SetEditActive(true);
            }
            tdbM.SetFocus();
        }
    } else if (name == "L" + std::to_string(SelectedLCID(cmbLanguage))) {
        std::string text = ShownIndexText(c.Value());
        grid::Column& params = tdbM.Columns()("ParamNames");
        core::Variant pn = params.Value();
        // The editor shows the text in the cell's font: the style's own, else the grid's.
        const grid::Style shown = tdbM.CellStyle(tdbM.SplitIndex(), tdbM.Bookmark(), ColIndex);
        const forms::FontPtr font = shown.HasOwnFont() ? shown.Font() : tdbM.Font();
        {
            ActivationPause pause;
            if (SharedVariableBrowser().EditIndexText(text, pn, SelectedLCID(cmbLanguage), font, 0)) {
                params.SetValue(pn);
                rs.Update();
                c.SetValue(StoredIndexText(text));
                tdbM.SetEditActive(true);
            }
        }
        tdbM.SetFocus();
    }
}

void frmtabGrid::tdbM_PostEvent(int MsgId) {
    if (MsgId == kRequery) {
        RequeryMessageTable();
        tdbM.ReBind();
        return;
    }
    if (MsgId < 1 || MsgId > 99) return;
    // Free-parameter values belong to one message and are never copied.
    if (IsChannelColumn(MsgId)) return;
    const core::Variant v = tdbM.Columns()(MsgId).Value();
    if (tdbM.SelBookmarks().Count() < 1) return;
    SetHourglass();
    const std::vector<core::Variant> B = tdbM.SelBookmarks().Items();
    data::Recordset& rs = MessageView();
    auto finish = [&] {
        core::Try([&] { tdbM.SetCol(MsgId); });
        ResetMousePointer();
        core::Try([&] { tdbM.SetFocus(); });
    };
    data::Connection& cnn = AlarmDataEnv()->Alarme();
    // The message a failed write was for, by its stored name.
    FailureSubject subject = SubjectOf(Thing::SelectedMessages);
    std::shared_ptr<data::Recordset> c;
    try {
        // The row the person typed into is written on its own: its entry stays when the fill fails.
        if (rs.EditMode() != data::adEditNone) try {
                rs.Update();
            } catch (const core::Error&) {
                subject = PendingRowSubject(tdbM);
                throw;
            }
        // The selected rows are written through a clone, so that the grid keeps its rows, its
        // selection and its current row and only shows the new values; they are filled together
        // or not at all.
        c = rs.Clone();
        cnn.BeginTrans();
        try {
            long next = 1;
            const long field = MsgId;
            const bool names = c->Fields(field).Name() == "Name";
            const long textName = names ? c->FieldIndex("TIdxTexts.Name") : -1;
            const std::string base = AsText(v);
            for (const core::Variant& b : B) {
                c->SetBookmark(b);
                data::Field fld = c->Fields(field);
                if (names) {
                    // Generated names stay unique: a taken one moves on to the next free number.
                    const std::string current = AsText(fld.Value());
                    std::string candidate;
                    for (;;) {
                        candidate = base + "(" + std::to_string(next++) + ")";
                        if (core::TextEqual(candidate, current) || IsNameFree(candidate, "Msg")) break;
                    }
                    RenameName(current, candidate, "Msg");
                    fld.SetValue(core::Variant(candidate));
                    c->Fields(textName).SetValue(core::Variant(candidate));
                } else {
                    fld.SetValue(v);
                }
                c->Update();
            }
            cnn.CommitTrans();
        } catch (const core::Error&) {
            core::Try([&] { subject = MessageSubject(AsText(c->Fields("Name").UnderlyingValue())); });
            core::Try([&] { c->CancelUpdate(); });
            // The recordsets read the rows again as they are stored.
            core::Try([&] { cnn.RollbackTrans(); });
            throw;
        }
    } catch (const core::Error& e) {
        if (c) core::Try([&] { c->Close(); });
        core::Try([&] { rs.CancelUpdate(); });
        core::Try([&] { UndoPendingRename(tdbM); });
        finish();
        throw core::Error(e.Number, WriteFailureText(subject, e), e.Source);
    }
    core::Try([&] { c->Close(); });
    finish();
}

void frmtabGrid::tdbM_Error(int DataError, int& Response) {
    if (DataError == grid::dataErrorBusy) {
        // Another editor is writing just now: the entry stays in its row, leaving the row again stores it.
        std::string name;
        core::Try([&] { name = core::CStr(MessageView().Fields("Name").Value()); });
        EditorMsgBox(WriteFailureText(MessageSubject(name), DataError), 0, "", "", 0);
        Response = 0;
        return;
    }
    data::Recordset& rs = MessageView();
    core::Try([&] { UndoPendingRename(tdbM); });
    core::Try([&] { rs.CancelUpdate(); });
    EditorMsgBox(GetResourceText(285) + std::to_string(DataError), 0, "", "", 0);
    if (DataError == grid::dataErrorWriteConflict) {
        core::Try([&] { rs.CancelUpdate(); });
        EditorMsgBox(GetResourceText(286), 0, "No way out", "", 0);
        rs.Resync(data::adAffectAllChapters, data::adResyncAllValues);
        rs.MoveFirst();
    }
    Response = 0;
    tdbM.PostMsg(kRequery);
}

// Supplies a free-parameter cell from CChannels by message ID, caption and language. If the ID
// can't be read, Value stays as the grid passed it.
void frmtabGrid::tdbM_UnboundColumnFetch(const core::Variant& Bookmark, int Col, core::Variant& Value) {
    std::int32_t id = 0;
    if (!core::Try([&] { id = core::CLng(tdbM.Columns()("ID").CellValue(Bookmark)); })) return;
    core::Try([&] {
        if (CChannels && dblangs)
            Value = CChannels->ReadValue(tdbM.Columns()(Col).Caption(), id, "L" + std::to_string(dblangs->actualLCID()));
    });
}

}  // namespace pnalarm
