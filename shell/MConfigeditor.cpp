/*
 * Carries settings between the main window and the options dialog. ShowConfigEditor fills a new
 * dialog, shows it modally and, unless it was cancelled, writes the result back. Grid columns pass
 * through the dialog as captions: FillColumnLists turns column state into two lists, and
 * ApplyColumnLists finds the columns again by caption. The write-back changes the controls first
 * and then records their state in the settings store.
 */
#include "shell/MConfigeditor.h"

#include <string>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Variant.h"
#include "forms/CheckBox.h"
#include "forms/Font.h"
#include "forms/Form.h"
#include "forms/ListBox.h"
#include "forms/StatusBar.h"
#include "foundation/CDBLanguages.h"
#include "foundation/CInit.h"
#include "foundation/InitPath.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"
#include "grid/ColumnList.h"
#include "grid/DataGrid.h"
#include "grid/Split.h"
#include "shell/FConfigEditor.h"
#include "shell/MSurfingGrid.h"

namespace pnalarm {

namespace {

// The text column of a project language other than the edited one.
bool IsOtherLanguageColumn(const CDBLanguages* langs, const std::string& dataField) {
    // Without a language list no column is filtered out; the class grid's calls rely on this by
    // passing null.
    if (!langs) return false;
    for (const auto& lang : *langs)
        if (dataField == lang->DBColName && lang->LCID != langs->actualLCID()) return true;
    return false;
}

// A Null value counts as not true, whatever result Compare returns for it.
bool IsTrue(const core::Variant& v) {
    bool isNull = false;
    return core::Compare(v, core::Variant(true), false, &isNull) == 0 && !isNull;
}

// The third, greyed state of a check box counts as set too.
bool IsSet(const forms::CheckBox& chk) { return chk.Value() != forms::vbUnchecked; }

}  // namespace

void ShowConfigEditor(const ConfigEditorWindow& frm) {
    auto f = forms::New<FConfigEditor>();
    if (!FillConfigEditor(frm, *f)) {
        EditorMsgBox(GetResourceText(521), 0);
        f->Unload();
        return;
    }
    {
        // The pause is confined to this block, so it ends as soon as the modal Show returns,
        // before the write-back or a message box.
        ActivationPause pause;
        f->Show(1, &frm.Window);
    }
    if (!f->Cancel && !WriteBackConfigEditor(frm, *f)) EditorMsgBox(GetResourceText(522), 0);
    f->Unload();
}

// Expects a newly created dialog: list entries are added without clearing, and check boxes are
// ticked but not unticked. The dialog keeps a pointer to frm, which therefore has to outlive it.
bool FillConfigEditor(const ConfigEditorWindow& frm, FConfigEditor& f) {
    try {
        f.frm = &frm;
        CopyFontProperties(*frm.Window.Font(), *f.txtEditorFont.Font());
        f.txtEditorFont.SetText(f.txtEditorFont.Font()->Name());
        FillColumnLists(frm.tdbM.Splits(1).Columns(), f.lstMessageColChoosed, f.lstMessageColExist, frm.inits,
                        "tdbM.splits(1).Columns(", frm.dblangs);
        FillColumnLists(frm.tdbK.Splits(1).Columns(), f.lstMsgClassColChoosed, f.lstMsgClassColExist, frm.inits,
                        "tdbK.Splits(1).Columns(", nullptr);
        if (IsTrue(frm.inits.ReadAValueFromCInits("SaveOnExit", core::Variant(false))))
            f.chkSaveOnExit.SetValue(forms::vbChecked);
        if (IsTrue(frm.inits.ReadAValueFromCInits("RequestOnDelete", core::Variant(true))))
            f.chkDelQuestion.SetValue(forms::vbChecked);
        if (frm.sb.Visible()) f.chkShowStatusBar.SetValue(forms::vbChecked);
        return true;
    } catch (const core::Error&) {
        return false;
    }
}

// The columns are changed before SaveColumnOrder runs, because it reads their order from the grids
// and not from the dialog's lists. The status bar is likewise switched before its state is
// recorded.
bool WriteBackConfigEditor(const ConfigEditorWindow& frm, FConfigEditor& f) {
    try {
        const forms::Font& font = *f.txtEditorFont.Font();
        CopyFontProperties(font, *frm.Window.Font());
        CopyFontProperties(font, *frm.tdbM.Font());
        CopyFontProperties(font, *frm.tdbK.Font());
        ApplyColumnLists(frm.tdbK.Splits(1).Columns(), f.lstMsgClassColChoosed, nullptr);
        ApplyColumnLists(frm.tdbM.Splits(1).Columns(), f.lstMessageColChoosed, frm.dblangs);
        CInit& inits = frm.inits;
        inits.GetInitFromControl("tdbM");
        SaveColumnOrder("TDBMColOrders", frm.tdbM.Splits(1).Columns(), inits);
        SaveColumnOrder("TDBKColOrders", frm.tdbK.Splits(1).Columns(), inits);
        inits.GetInitFromControl("tdbK");
        inits.WriteAValueToCInits("SaveOnExit", core::Variant(IsSet(f.chkSaveOnExit)));
        inits.WriteAValueToCInits("RequestOnDelete", core::Variant(IsSet(f.chkDelQuestion)));
        frm.sb.SetVisible(IsSet(f.chkShowStatusBar));
        inits.GetInitFromControl("sb");
        // Calling an empty std::function throws std::bad_function_call, which the handler below
        // would not catch.
        if (frm.Form_Resize) frm.Form_Resize();
        return true;
    } catch (const core::Error&) {
        return false;
    }
}

void CopyFontProperties(const forms::Font& src, forms::Font& dst) {
    dst.SetName(src.Name());
    dst.SetSize(src.Size());
    dst.SetCharset(src.Charset());
    dst.SetItalic(src.Italic());
    dst.SetStrikethrough(src.Strikethrough());
    dst.SetUnderline(src.Underline());
    dst.SetWeight(src.Weight());
}

void FillColumnLists(grid::ColumnList& cols, forms::ListBox& lstChoosed, forms::ListBox& lstExist,
                     const CInit& store, std::string_view prefix, const CDBLanguages* langs) {
    for (int i = 0; i < cols.Count(); ++i) {
        grid::Column& c = cols(i);
        const std::string name = c.DataField().empty() ? c.Caption() : c.DataField();
        // The name is quoted as the store's paths quote it, so that any name stays one path part.
        if (!store.ParamExist(std::string(prefix) + QuoteInitName(name) + ").AllowSizing")) continue;
        if (!c.Visible()) {
            lstExist.AddItem(c.Caption());
            // NewIndex is the entry just added, so another language's column drops out again at
            // once.
            if (IsOtherLanguageColumn(langs, c.DataField())) lstExist.RemoveItem(lstExist.NewIndex());
        } else {
            // Insertion sort by Order. With entries of order 1 and 4 in the list, a new 4 passes
            // both and lands at index 2; a new 2 stops at index 1. The <= keeps columns of equal
            // order in collection order.
            const int p = c.Order();
            int k = 0;
            while (k < lstChoosed.ListCount() && lstChoosed.ItemData(k) <= p) ++k;
            lstChoosed.AddItem(c.Caption(), k);
            lstChoosed.SetItemData(lstChoosed.NewIndex(), p);
        }
    }
}

void ApplyColumnLists(grid::ColumnList& cols, const forms::ListBox& lstChoosed, const CDBLanguages* langs) {
    // Hiding everything first means a column taken off the displayed list needs no handling of its
    // own.
    for (int i = 0; i < cols.Count(); ++i) {
        cols(i).SetVisible(false);
        cols(i).SetAllowSizing(false);
    }
    for (int i = 0; i < lstChoosed.ListCount(); ++i) {
        const std::string entry = lstChoosed.List(i);
        for (int n = 0; n < cols.Count(); ++n) {
            grid::Column& c = cols(n);
            if (c.Caption() != entry) continue;
            // InitMessageGrid gives the language columns one common caption, so a match by caption
            // alone would show them together.
            if (IsOtherLanguageColumn(langs, c.DataField())) continue;
            c.SetVisible(true);
            c.SetAllowSizing(true);
            c.SetOrder(i);
        }
    }
}

}  // namespace pnalarm
