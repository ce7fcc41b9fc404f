/*
 * Sets up the message grid and keeps its column layout in the settings store. InitMessageGrid
 * rebuilds the columns from the recordset's fields, adds those for the message channels, sets the
 * captions and ends with LayoutMessageGrid, which decides what each split shows and then applies
 * the stored settings. Columns for fields are created at the index of their field, and the later
 * loops use that index for both. The column order is saved as one string, written by
 * ColumnOrderString and read by RestoreColumnOrder, so these two have to agree on its format.
 */
#include "shell/MSurfingGrid.h"

#include <vector>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/CMessageChannels.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "data/Field.h"
#include "data/Recordset.h"
#include "forms/ComboBox.h"
#include "foundation/CDBLanguages.h"
#include "foundation/CInit.h"
#include "foundation/EditorImages.h"
#include "foundation/InitPath.h"
#include "foundation/MResources.h"
#include "grid/DataGrid.h"
#include "shell/frmtabGrid.h"

namespace pnalarm {

namespace {

// The caption text of each field of the message view that has one; exact names.
struct Caption {
    const char* field;
    std::int32_t text;
};
constexpr Caption kCaptions[] = {
    {"Name", 213},          {"ClassID", 201},       {"VarEvent", 202},   {"VarEventBitNo", 203},
    {"VarState", 204},      {"VarStateBitNo", 205}, {"VarAck", 206},     {"VarAckBitNo", 207},
    {"LowActive", 208},     {"Priority", 210},      {"Parameter2", 211}, {"Parameter1", 212},
    {"Enabled", 214},       {"Comment", 226},       {"TextID", 209},
};

// The fields split 1 shows before the stored settings apply (the edited language's column too).
constexpr const char* kSplit1Fields[] = {"Enabled",       "ClassID", "VarEvent",   "VarEventBitNo", "VarState",
                                         "VarStateBitNo", "VarAck",  "VarAckBitNo", "LowActive",    "Priority",
                                         "Parameter2",    "Parameter1", "Comment"};

// Shared by the language columns, so code that looks a column up by caption also has to check its
// data field.
constexpr std::int32_t kLanguageCaption = 253;

// Compares exactly, including case.
bool IsSplit1Field(const std::string& name, const std::string& textColumn) {
    if (name == textColumn) return true;
    for (const char* f : kSplit1Fields)
        if (name == f) return true;
    return false;
}

forms::PicturePtr ChooserPicture() { return EditorPicture("PicChoose"); }

// AllowSizing before Visible, as everywhere in the editor.
void Place(grid::DataGrid& tdb, int split, int col, bool shown) {
    grid::Column& c = tdb.Splits(split).Columns()(col);
    c.SetAllowSizing(shown);
    c.SetVisible(shown);
}

}  // namespace

// Builds the store path of one column property, such as the AllowSizing key of a tdbM column in
// split 1. The column name goes through QuoteInitName, as it does in FillColumnLists, so that both
// arrive at the same quoted part.
std::string GridColumnKey(std::string_view gridName, int split, std::string_view column, std::string_view property) {
    return std::string(gridName) + ".Splits(" + std::to_string(split) + ").Columns(" + QuoteInitName(column) + ")." +
           std::string(property);
}

void InitMessageGrid(frmtabGrid& frm, grid::DataGrid& tdb, data::Recordset& rs, std::int32_t LCID,
                     CDBLanguages& langs) {
    tdb.SetDataSource(AlarmDataEnv());
    tdb.SetDataMember("tabALAMsg");
    const int n = tdb.Columns().Count();
    // The count is taken beforehand because it shrinks with each removal; the columns behind move
    // up, so index 0 is the next one to go.
    for (int i = 0; i < n; ++i) tdb.Columns().Remove(0);

    const long fieldCount = rs.FieldCount();
    for (long f = 0; f < fieldCount; ++f) {
        const int i = static_cast<int>(f);
        const std::string name = rs.Fields(f).Name();
        grid::Column& c = tdb.Columns().Add(i);
        c.SetDataField(name);
        c.SetCaption(name);
        // Comes after SetDataField, since FillClassValueItems finds its column by that data field.
        // An error it throws ends InitMessageGrid as well.
        if (name == "ClassID") {
            FillClassValueItems(tdb);
            c.SetAutoDropDown(true);
        }
        if (name == "VarEvent" || name == "VarState" || name == "VarAck") {
            c.Items().SetPresentation(grid::presComboBox);
            c.SetButtonPicture(ChooserPicture());
        }
        if (name == "LowActive" || name == "Enabled") {
            c.Items().SetPresentation(grid::presCheckBox);
            c.Items().SetCycleOnClick(true);
        }
        for (const auto& lang : langs) {
            if (name == lang->DBColName) {
                c.SetCaption(GetResourceText(kLanguageCaption));
                c.Items().SetPresentation(grid::presComboBox);
                c.SetButtonPicture(ChooserPicture());
            }
        }
    }

    if (frm.CChannels) {
        // Channel columns go behind the field columns, which leaves the field indexes valid. They
        // get a caption but no data field here, the case in which FillColumnLists uses the caption
        // as the column's name.
        frm.CChannels->AddToGrid([&tdb](const std::string& caption, long dataType) {
            grid::ColumnList& cols = tdb.Splits(1).Columns();
            grid::Column& c = cols.Add(cols.Count());
            c.SetCaption(caption);
            if (dataType == CMessageChannels::kTypeFile || dataType == CMessageChannels::kTypePicture) {
                c.Items().SetPresentation(grid::presComboBox);
                c.SetButtonPicture(ChooserPicture());
            }
        });
    }

    // Replaces the field name set as a first caption; a field without an entry in kCaptions keeps
    // what it has.
    for (long f = 0; f < fieldCount; ++f) {
        const std::string name = rs.Fields(f).Name();
        for (const Caption& cap : kCaptions)
            if (name == cap.field) tdb.Columns()(static_cast<int>(f)).SetCaption(GetResourceText(cap.text));
    }

    LayoutMessageGrid(frm, rs, tdb, LCID);
}

// Most steps run in a core::Try of their own, so one that fails does not keep the following ones
// from running. Name goes to split 0, the listed fields and the text column of LCID to split 1,
// and the remaining fields are hidden in both. An LCID of 1031 gives the text column L1031.
void LayoutMessageGrid(frmtabGrid& frm, data::Recordset& rs, grid::DataGrid& tdb, std::int32_t LCID) {
    const std::string textColumn = "L" + std::to_string(LCID);
    long fieldCount = 0;
    core::Try([&] { fieldCount = rs.FieldCount(); });
    for (long f = 0; f < fieldCount; ++f) {
        const int i = static_cast<int>(f);
        std::string name;
        // If the name cannot be read it stays empty, matches nothing below and the column is
        // hidden in both splits.
        core::Try([&] { name = rs.Fields(f).Name(); });
        if (name == "Name") {
            core::Try([&] { Place(tdb, 0, i, true); });
            core::Try([&] { Place(tdb, 1, i, false); });
        } else if (IsSplit1Field(name, textColumn)) {
            core::Try([&] { Place(tdb, 0, i, false); });
            core::Try([&] { Place(tdb, 1, i, true); });
        } else {
            core::Try([&] { Place(tdb, 0, i, false); });
            core::Try([&] { Place(tdb, 1, i, false); });
        }
        core::Try([&] { tdb.Columns()(i).SetAlignment(0); });
    }
    core::Try([&] { tdb.Splits(0).SetScrollBars(grid::scrollNone); });
    core::Try([&] { tdb.Splits(1).SetScrollBars(grid::scrollBoth); });
    core::Try([&] { tdb.Splits(0).SetRecordSelectors(true); });

    CDBLanguages* langs = frm.dblangs.get();
    core::Try([&] {
        if (langs) langs->InitLanguageComboBox(frm.cmbLanguage, -1);
    });
    // Writes the language columns' visibility into the store before SetInitToControl applies the
    // store to the grid. Done afterwards, the grid would still follow the language that was
    // current when the settings were saved. Item counts from 1, hence the inclusive upper bound.
    if (langs) {
        for (long k = 1; k <= langs->Count(); ++k) {
            core::Try([&] {
                const CDBLanguage& L = langs->Item(core::Variant(k));
                const bool v = L.LCID == langs->actualLCID();
                frm.inits().WriteAValueToCInits(GridColumnKey("tdbM", 1, L.DBColName, "AllowSizing"), v);
                frm.inits().WriteAValueToCInits(GridColumnKey("tdbM", 1, L.DBColName, "Visible"), v);
            });
        }
    }
    core::Try([&] { frm.inits().SetInitToControl("tdbM"); });
    // Runs after the stored settings are applied, so the saved order has the last word.
    core::Try([&] { RestoreColumnOrder("TDBMColOrders", frm.tdbM.Splits(1).Columns(), frm.inits()); });
}

// Lists collection indexes by display position, each with a comma in front. Three columns with the
// orders 2, 0 and 1 fill a[2] = 0, a[0] = 1 and a[1] = 2, which gives ",1,2,0". Without columns
// the string is empty.
std::string ColumnOrderString(grid::ColumnList& cols) {
    const int n = cols.Count();
    std::vector<std::int16_t> a(static_cast<std::size_t>(n) + 1, 0);
    for (int i = 0; i < n; ++i) {
        const int order = cols(i).Order();
        // The extra slot at index n accepts an order equal to n, but the loop below does not write
        // it out. Orders outside 0 to n are skipped, which keeps the write inside the vector.
        if (order >= 0 && order <= n) a[static_cast<std::size_t>(order)] = static_cast<std::int16_t>(i);
    }
    std::string s;
    for (int j = 0; j < n; ++j) s += "," + std::to_string(a[static_cast<std::size_t>(j)]);
    return s;
}

void SaveColumnOrder(std::string_view key, grid::ColumnList& cols, CInit& store) {
    store.WriteAValueToCInits(key, core::Variant(ColumnOrderString(cols)));
}

// Undoes ColumnOrderString: ",1,2,0" splits into an empty part and three numbers, so column 1 goes
// to position 0, column 2 to position 1 and column 0 to position 2. The empty part is why the loop
// starts at 1 and subtracts 1. A key missing from the store yields an empty string and leaves the
// order alone.
void RestoreColumnOrder(std::string_view key, grid::ColumnList& cols, CInit& store) {
    std::string s;
    if (!core::Try([&] { s = core::CStr(store.ReadAValueFromCInits(key, core::Variant(std::string()))); })) return;
    const std::vector<std::string> parts = core::Split(s, ",");
    for (std::size_t i = 1; i < parts.size(); ++i) {
        core::Try([&] {
            const std::int16_t p = core::CInt(core::Variant(core::Val(parts[i])));
            // The string may come from a grid that had more columns, so indexes beyond the present
            // count are skipped. An entry that fails to convert is dropped without stopping the
            // rest.
            if (p >= 0 && p < cols.Count()) cols(p).SetOrder(static_cast<int>(i) - 1);
        });
    }
}

// Fills the ClassID column's value list with pairs of ID and Name, so that the grid shows the name
// while the field holds the ID. The column has to exist and the project database has to be open;
// otherwise it throws before touching the list.
void FillClassValueItems(grid::DataGrid& tdb) {
    grid::ColumnList& cols = tdb.Columns();
    int k = -1;
    for (int i = 0; i < cols.Count() && k < 0; ++i)
        if (cols(i).DataField() == "ClassID") k = i;
    if (k < 0) throw core::Error(core::err::SubscriptOutOfRange, "The message grid has no column for the field ClassID");
    ADOAlarmDesigner* env = AlarmDataEnv().get();
    if (!env) throw core::Error(core::err::ObjectRequired, "The class list needs the open project database");
    // A clone has its own current record, so walking through it does not move the shared
    // recordset.
    std::shared_ptr<data::Recordset> c = env->rsALAMsgCls().Clone();
    grid::ValueItems& items = cols(k).Items();
    // Clearing first keeps a repeated call from doubling the entries.
    items.Clear();
    items.SetPresentation(grid::presComboBox);
    items.SetTranslate(true);
    items.SetValidate(true);
    // MoveFirst fails on an empty recordset, so a project without classes skips the loop and gets
    // an empty list.
    if (c->RecordCount() > 0) {
        c->MoveFirst();
        const long count = c->RecordCount();
        for (long r = 0; r < count && !c->EOF(); ++r) {
            items.Add(c->Fields("ID").Value(), c->Fields("Name").Value());
            c->MoveNext();
        }
    }
    c->Close();
}

}  // namespace pnalarm
