// The class grid of the module MSurfingGrid.
#include <string>

#include "alarmdata/ADOAlarmDesigner.h"
#include "alarmdata/MAlarmDB.h"
#include "alarmdata/MDblName.h"
#include "alarmdata/MSurfingTree.h"
#include "core/Text.h"
#include "data/Connection.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "data/Field.h"
#include "data/Recordset.h"
#include "foundation/CInit.h"
#include "foundation/EditorImages.h"
#include "foundation/MResources.h"
#include "grid/DataGrid.h"
#include "grid/Style.h"
#include "shell/MSurfingGrid.h"
#include "shell/frmtabGrid.h"

namespace pnalarm {

namespace {

struct Caption {
    const char* field;
    std::int32_t text;
};
// InitClassGrid looks the field names up here. A field that is not listed keeps its own name as
// the caption.
constexpr Caption kClassCaptions[] = {
    {"Name", 220},       {"Acknowledge", 221}, {"SingleQuit", 239}, {"Print", 224},      {"Save", 225},
    {"ForeColor1", 227}, {"ForeColor2", 228},  {"ForeColor3", 229}, {"ForeColor4", 230}, {"BackColor1", 243},
    {"BackColor2", 244}, {"BackColor3", 245},  {"BackColor4", 246}, {"Sign1", 231},      {"Sign2", 232},
    {"Sign3", 233},      {"Sign4", 234},       {"Icon1", 235},      {"Icon2", 236},      {"Icon3", 237},
    {"Icon4", 238},      {"Comment", 226},
};

bool OneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

// These groups steer two places: the cell set-up in InitClassGrid and the visibility in
// LayoutClassGrid. A field that falls into no group and is not named there is hidden in both
// splits.
bool IsColour(const std::string& name) {
    return OneOf(name, {"ForeColor1", "ForeColor2", "ForeColor3", "ForeColor4", "BackColor1", "BackColor2",
                        "BackColor3", "BackColor4"});
}
bool IsSign(const std::string& name) { return OneOf(name, {"Sign1", "Sign2", "Sign3", "Sign4"}); }
bool IsIcon(const std::string& name) { return OneOf(name, {"Icon1", "Icon2", "Icon3", "Icon4"}); }

// Every cell of a colour column shows its own colour, one cell style per class row.
void PaintColourColumn(grid::DataGrid& tdb, data::Recordset& rs, int col) {
    // Without rows there is nothing to paint, and MoveFirst needs a row to go to. Otherwise the
    // loop leaves rs behind the last row, so callers have to position it again.
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    grid::Style style;
    const long count = rs.RecordCount();
    for (long r = 0; r < count && !rs.EOF(); ++r) {
        const core::Variant v = rs.Fields(col).Value();
        const std::int32_t colour = v.IsNull() || v.IsEmpty() ? 0 : core::CLng(v);  // a missing colour is black
        style.SetBackColor(colour);
        style.SetForeColor(ContrastColor(colour));
        // The style is chosen by the cell's text, and the anchors make it match the whole number:
        // without them the pattern for 255 would also hit 65535 or 2550.
        tdb.Splits(1).Columns()(col).AddRegexCellStyle(grid::cellAllCells, style, "^" + std::to_string(colour) + "$");
        rs.MoveNext();
    }
    tdb.Update();
}

// Each split has its own view of every column, so a column shown in one split must be switched off
// explicitly in the other.
void Place(grid::DataGrid& tdb, int split, int col, bool shown) {
    grid::Column& c = tdb.Splits(split).Columns()(col);
    c.SetAllowSizing(shown);
    c.SetVisible(shown);
}

// New rows are inserted under this name and at once given their real one through RenameNewRecord,
// so the same placeholder can serve for the next row.
constexpr const char* kPlaceholder = "@New@";
// The texts of a new class's four states; they carry these names in every studio language.
constexpr const char* kNewClassTexts[] = {"Neue Meldeklasse gekommen", "Neue Meldeklasse gekommen quittiert",
                                          "Neue Meldeklasse gegangen", "Neue Meldeklasse quittiert gegangen"};

// Field names for AddNew. They pair up by position with the list from Values, so both lists need
// the same length and order.
core::Variant Names(std::initializer_list<const char*> names) {
    std::vector<core::Variant> v;
    for (const char* n : names) v.emplace_back(std::string(n));
    return core::Variant(core::Array::FromList(v));
}

core::Variant Values(std::vector<core::Variant> values) { return core::Variant(core::Array::FromList(values)); }

// The class's text group below the root of the class texts (Type -10); 0 when there is no root.
std::int32_t NewClassTextGroup(ADOAlarmDesigner& env, const std::string& name) {
    data::Recordset& g = env.Run("ALAMsgTxtGrp");
    g.SetFilter(core::Variant(std::string("Type = -10")));
    std::int32_t id = 0;
    if (g.RecordCount() > 0) {
        const std::int32_t root = core::CLng(g.Fields("ID").Value());
        const core::Variant saved = g.Filter();
        // A text group of that name left over from a deleted class goes first (only the first one).
        g.SetFilter(core::Variant("ParentID = " + std::to_string(root) + " AND Type = -1 AND Name = '" +
                                  core::Replace(name, "'", "''") + "'"));
        if (!g.EOF()) g.Delete();
        g.SetFilter(saved);
        // The new row is renamed where AddNew leaves it, so the view may not change in between.
        g.SetFilter(core::Variant(std::string()));
        g.AddNew(Names({"ParentID", "Name", "Type", "Delete", "Rename"}),
                 Values({core::Variant(root), core::Variant(std::string(kPlaceholder)), core::Variant(-1),
                         core::Variant(false), core::Variant(false)}));
        RenameNewRecord(g, kPlaceholder, name);
        // AddNew was given no ID, so it is read back from the new row, which must still be the
        // current one.
        id = core::CLng(g.Fields("ID").Value());
    }
    g.Close();
    return id;
}

}  // namespace

// The order follows the references: the texts need the ID of their group, and the class row needs
// the IDs of its four texts.
std::int32_t NewMessageClass(grid::DataGrid& tdb, data::Recordset& rs, std::string& newName) {
    ADOAlarmDesigner* envp = AlarmDataEnv().get();
    if (!envp) throw core::Error(core::err::ObjectRequired, "A new message class needs the open project database");
    ADOAlarmDesigner& env = *envp;
    // The grid is closed while rs moves and grows; ReBind reopens it after the commit and also
    // after a rollback.
    tdb.Close(false);
    if (rs.RecordCount() > 0) rs.MoveLast();

    const std::string base = GetResourceText(305);
    std::string candidate = base;
    // The plain name is tried first, then numbers from 1 up. If the base name and the base name
    // with 1 are taken, the result ends in 2.
    for (int n = 1; !IsNameFree(candidate, "Cls"); ++n) candidate = base + std::to_string(n);

    data::Connection& cnn = env.Alarme();
    std::int32_t result = 0;
    cnn.BeginTrans();
    try {
        const std::int32_t group = NewClassTextGroup(env, candidate);
        // The new texts are added to a recordset of no rows: the text table is not read.
        data::Recordset& t = env.rsTextRow();
        env.OpenTextRow(core::Variant());
        std::vector<core::Variant> signs;
        for (const char* text : kNewClassTexts) {
            t.AddNew(Names({"Name", "ParentID"}), Values({core::Variant(std::string(kPlaceholder)), core::Variant(group)}));
            RenameNewRecord(t, kPlaceholder, text);
            // Collected in the order of kNewClassTexts, so the first text ends up in Sign1 and the
            // fourth in Sign4.
            signs.push_back(t.Fields("ID").Value());
        }
        rs.AddNew(Names({"Name", "Sign1", "Sign2", "Sign3", "Sign4"}),
                  Values({core::Variant(std::string(kPlaceholder)), signs[0], signs[1], signs[2], signs[3]}));
        RenameNewRecord(rs, kPlaceholder, candidate);
        result = core::CLng(rs.Fields("ID").Value());
        cnn.CommitTrans();
    } catch (const core::Error&) {
        // Errors of the clean-up itself are swallowed, so the caller gets the error that stopped
        // the creation and not a later one.
        core::Try([&] { cnn.RollbackTrans(); });
        core::Try([&] { tdb.ReBind(); });
        throw;
    }
    // Registered only after the commit; a name from a rolled back attempt is not entered as taken.
    AddName(candidate, "Cls");
    tdb.ReBind();
    newName = candidate;
    return result;
}

// Red is the lowest byte, then green, then blue. 6553700 is 100 + 100 * 65536, so the sum is
// exactly 200 and the text is white; pure red, 255, is over the limit and gets black. Colour 0
// gets white.
std::int32_t ContrastColor(std::int32_t color) {
    const auto r = static_cast<std::int16_t>(color % 256);
    const auto g = static_cast<std::int16_t>((color / 256) % 256);
    const auto b = static_cast<std::int16_t>((color / 256 / 256) % 256);
    return r + g + b <= 200 ? 16777215 : 0;
}

void InitClassGrid(frmtabGrid& frm, grid::DataGrid& tdb, data::Recordset& rs) {
    tdb.SetDataSource(AlarmDataEnv());
    tdb.SetDataMember("ALAMsgCls");
    const int n = tdb.Columns().Count();
    // Removes index 0 each time because the remaining columns move down. The count is taken
    // beforehand, as it shrinks with every removal.
    for (int i = 0; i < n; ++i) tdb.Columns().Remove(0);

    const long fieldCount = rs.FieldCount();
    for (long f = 0; f < fieldCount; ++f) {
        const int i = static_cast<int>(f);
        const std::string name = rs.Fields(f).Name();
        // Column index and field position are the same number from here on; PaintColourColumn, the
        // caption loop and LayoutClassGrid rely on it.
        grid::Column& c = tdb.Columns().Add(i);
        c.SetDataField(name);
        c.SetCaption(name);
        if (name == "Acknowledge") {
            grid::ValueItems& items = c.Items();
            items.Clear();
            items.SetPresentation(grid::presComboBox);
            items.SetTranslate(true);
            items.SetValidate(true);
            // The stored values 0, 1 and 2 are shown as the texts 103, 104 and 105.
            for (std::int16_t v = 0; v <= 2; ++v) items.Add(core::Variant(v), core::Variant(GetResourceText(103 + v)));
            items.SetDefaultItem(0);
            c.SetNumberFormat("General Number");
        } else if (OneOf(name, {"Print", "Save", "SingleQuit"})) {
            c.Items().SetPresentation(grid::presCheckBox);
            c.Items().SetCycleOnClick(true);
        } else if (IsColour(name)) {
            c.Items().SetPresentation(grid::presComboBox);
            c.SetButtonPicture(EditorPicture("PicChoose"));
            PaintColourColumn(tdb, rs, i);
            c.SetNumberFormat("General Number");
        } else if (IsIcon(name)) {
            c.SetDataField("");
            c.SetCaption(name);
            c.Items().SetPresentation(grid::presComboBox);
            c.SetButtonPicture(EditorPicture("PicChoose"));
            c.SetWidth(1000);
            c.SetLocked(false);
            c.SetAllowSizing(true);
        } else if (IsSign(name)) {
            c.SetDataField("");
            c.SetCaption(name);
            c.SetWidth(1000);
            c.SetAllowSizing(true);
        }
    }
    for (long f = 0; f < fieldCount; ++f) {
        // The name is taken from the field at the same index and not from the column, because the
        // sign and icon columns have had their data field changed above.
        const std::string name = rs.Fields(f).Name();
        grid::Column& c = tdb.Columns()(static_cast<int>(f));
        for (const Caption& cap : kClassCaptions)
            if (name == cap.field) c.SetCaption(GetResourceText(cap.text));
        c.SetAlignment(0);
    }
    LayoutClassGrid(frm, rs, tdb);
    // Painting the colour columns moved rs to its end, so it goes back to the first class before
    // the grid binds again.
    if (rs.RecordCount() > 0) rs.MoveFirst();
    tdb.ReBind();
}

void LayoutClassGrid(frmtabGrid& frm, data::Recordset& rs, grid::DataGrid& tdb) {
    // The loop uses one index for fields and columns, which is valid only while both counts agree.
    if (rs.FieldCount() != tdb.Columns().Count()) return;
    for (long f = 0; f < rs.FieldCount(); ++f) {
        const int i = static_cast<int>(f);
        const std::string name = rs.Fields(f).Name();
        // The name stands alone in split 0; the other displayed columns go to split 1, the only
        // one with scroll bars, so the name stays in view while they scroll.
        if (name == "Name") {
            Place(tdb, 0, i, true);
            Place(tdb, 1, i, false);
        } else if (OneOf(name, {"Acknowledge", "Print", "Save", "Comment", "SingleQuit"}) || IsColour(name) ||
                   IsIcon(name) || IsSign(name)) {
            Place(tdb, 0, i, false);
            Place(tdb, 1, i, true);
        } else {
            Place(tdb, 0, i, false);
            Place(tdb, 1, i, false);
        }
    }
    tdb.Splits(0).SetScrollBars(grid::scrollNone);
    tdb.Splits(1).SetScrollBars(grid::scrollBoth);
    tdb.Splits(0).SetRecordSelectors(true);
    // The stored settings come after the defaults above so that they win, and the column order
    // comes last. Both address tdbK of the window, so tdb has to be that grid. Only split 1 needs
    // an order, as split 0 shows a single column.
    frm.inits().SetInitToControl("tdbK");
    RestoreColumnOrder("TDBKColOrders", frm.tdbK.Splits(1).Columns(), frm.inits());
}

}  // namespace pnalarm
