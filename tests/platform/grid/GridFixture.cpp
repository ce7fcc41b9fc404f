/*
 * Builds the world each grid test runs in: a temporary sample database, a data environment with
 * two commands, and a shown form whose grid writes its events into one string. SetUp creates these
 * in order of dependence and TearDown releases them in reverse, so the form goes before the
 * connection and the connection before the files. The helpers fall into two groups. Some work
 * through the grid and the environment's own connection, while Db and OtherConnection open a
 * separate one for each call, so they do not see changes the grid still holds back.
 */
#include "GridFixture.h"

#include <unistd.h>

#include "core/Convert.h"
#include "data/Connection.h"
#include "studio/project/SampleProject.h"
#include "win32/MessageQueue.h"

namespace {
// The field order is relied on by index in the tests. Five fields come first, TidxTexts.* fills
// positions 5 to 11, and thirteen more follow, which makes 25 with Comment at 23. A field added to
// either the list or the text table shifts the later positions.
const char* kMessageView =
    "SELECT TalaMessages.ID AS ID,TalaMessages.ParentID as ParentID, TalaMessages.Name as Name, TalaMessages.ClassID, "
    "TalaMessages.TextID, TidxTexts.*,  TalaMessages.VarEvent, TalaMessages.`VarEventBitNo`, TalaMessages.Priority, "
    "TalaMessages.LowActive, TalaMessages.VarState, TalaMessages.`VarStateBitNo`, TalaMessages.VarAck, "
    "TalaMessages.`VarAckBitNo`, TalaMessages.Parameter2, TalaMessages.Parameter1, TalaMessages.Enabled, "
    "TalaMessages.Comment, TidxTexts.ID AS Expr1 FROM TidxTexts, TalaMessages WHERE (TalaMessages.TextID = "
    "TidxTexts.ID ) AND(TalaMessages.ParentID = ?)";
const char* kClassQuery =
    "SELECT ID, Name, Acknowledge, SingleQuit, Print, Save, ForeColor1, ForeColor2, ForeColor3 ,ForeColor4, "
    "BackColor1, BackColor2, BackColor3, BackColor4, Sign1, Sign2, Sign3, Sign4, Icon1, Icon2, Icon3, Icon4, "
    "Comment FROM TalaMessageClasses\r\n";

// Names Null and Empty explicitly, so that expected strings can tell them apart from a blank text.
std::string VarText(const core::Variant& v) {
    if (v.IsNull()) return "Null";
    if (v.IsEmpty()) return "Empty";
    return core::CStr(v);
}
}  // namespace

FGrid::FGrid() : Form("frmGrid"), tdb(Add<grid::DataGrid>("tdb")), txtOther(Add<forms::TextBox>("txtOther")) {
    tdb.AddSplit(1);
    // Gives the left split 2000 of the grid's 12000 units; the right split takes what remains.
    tdb.Splits(0).SetSize(2000);
    tdb.Splits(1).SetRecordSelectors(false);
    tdb.Move(0, 0, 12000, 3000);
    // Copied into each handler, because the handlers outlive this constructor. They are subscribed
    // before those of a test, so the event's own entry precedes what a test handler appends.
    auto add = [this](const std::string& s) { log += s + ","; };
    tdb.BeforeColEdit.Subscribe([add](int c, int k, int&) { add("BeforeColEdit(" + std::to_string(c) + "," + std::to_string(k) + ")"); });
    tdb.Change.Subscribe([add] { add("Change"); });
    tdb.ButtonClick.Subscribe([add](int c) { add("ButtonClick(" + std::to_string(c) + ")"); });
    tdb.BeforeColUpdate.Subscribe([add](int c, core::Variant& old, int&) {
        add("BeforeColUpdate(" + std::to_string(c) + "," + VarText(old) + ")");
    });
    tdb.AfterColUpdate.Subscribe([add](int c) { add("AfterColUpdate(" + std::to_string(c) + ")"); });
    tdb.Error.Subscribe([add](int e, int&) { add("Error(" + std::to_string(e) + ")"); });
    tdb.PostEvent.Subscribe([add](int m) { add("PostEvent(" + std::to_string(m) + ")"); });
    tdb.RowColChange.Subscribe([add](const core::Variant& r, int c) { add("RowColChange(" + VarText(r) + "," + std::to_string(c) + ")"); });
    tdb.DragCell.Subscribe([add](int s, const core::Variant& r, int c) {
        add("DragCell(" + std::to_string(s) + "," + VarText(r) + "," + std::to_string(c) + ")");
    });
    tdb.UnboundColumnFetch.Subscribe([this, add](const core::Variant& b, int c, core::Variant&) {
        // The flag is read at each fetch, so a test can switch fetch logging off at any time.
        if (logFetch) add("Fetch(" + VarText(b) + "," + std::to_string(c) + ")");
    });
    tdb.KeyDown.Subscribe([add](int& k, int& s) { add("KeyDown(" + std::to_string(k) + "," + std::to_string(s) + ")"); });
    tdb.KeyUp.Subscribe([add](int& k, int&) { add("KeyUp(" + std::to_string(k) + ")"); });
    tdb.MouseDown.Subscribe([add](int b, int, float, float) { add("MouseDown(" + std::to_string(b) + ")"); });
    tdb.MouseUp.Subscribe([add](int b, int, float, float) { add("MouseUp(" + std::to_string(b) + ")"); });
    tdb.Click.Subscribe([add] { add("Click"); });
    tdb.DblClick.Subscribe([add] { add("DblClick"); });
}

void GridTest::SetUp() {
    win32::ClearPendingCalls();
    // Must be a writable array: mkdtemp replaces the X characters in place with the name it chose.
    char tmpl[] = "/tmp/pn_grid_XXXXXX";
    dir = mkdtemp(tmpl);
    path = (dir / "sample.pns").string();
    studio::CreateSampleProject(path);
    env = std::make_shared<data::DataEnvironment>("Alarme");
    env->Connection().OpenFile(path);
    env->AddCommand("tabAlaMsg", data::adCmdText, kMessageView);
    env->AddCommand("ALAMsgCls", data::adCmdText, kClassQuery);
    f = forms::New<FGrid>();
    f->Show();
    // Drops the events raised while the window was being shown, so a test's log starts empty.
    f->log.clear();
}

void GridTest::TearDown() {
    f->Unload();
    f.reset();
    // Discards calls still queued once the form is gone, before they could run in the next test.
    win32::ClearPendingCalls();
    env->Connection().Close();
    env.reset();
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing out of TearDown.
    std::filesystem::remove_all(dir, ec);
}

std::shared_ptr<data::Recordset> GridTest::OpenMessages(long groupId) {
    return env->Execute("tabAlaMsg", {core::Variant(std::to_string(groupId))});
}

void GridTest::BindMessages(long groupId, const std::string& member) {
    // The command runs before the grid is bound, so the binding finds an open recordset.
    OpenMessages(groupId);
    f->tdb.SetDataSource(env);
    f->tdb.SetDataMember(member);
}

void GridTest::Layout(const std::vector<std::string>& split1) {
    grid::DataGrid& g = f->tdb;
    // Hides every column in both splits first, so a second call does not add to the previous
    // layout.
    for (int i = 0; i < g.Columns().Count(); ++i) {
        g.Splits(0).Columns(i).SetVisible(false);
        g.Splits(1).Columns(i).SetVisible(false);
    }
    g.Splits(0).Columns("Name").SetVisible(true);
    for (std::size_t k = 0; k < split1.size(); ++k) {
        g.Splits(1).Columns(split1[k]).SetVisible(true);
        // Positions are assigned in ascending order, so placing a column never disturbs those
        // already placed. With Comment and Priority, column 23 goes to position 0, then column 14
        // to position 1.
        g.Splits(1).Columns(split1[k]).SetOrder(static_cast<int>(k));
        g.Splits(1).Columns(split1[k]).SetWidth(1200);
    }
}

std::string GridTest::ColumnTexts(const std::string& column) {
    std::string out;
    int c = Col(column);
    for (long r = 0; r < f->tdb.RowCount(); ++r) {
        if (r) out += "|";
        out += f->tdb.CellText(f->tdb.RowBookmark(r), c);
    }
    return out;
}

std::string GridTest::Db(const std::string& sql) {
    data::Connection other;
    other.OpenFile(path);
    auto rs = other.Execute(sql);
    std::string out;
    while (!rs->EOF()) {
        if (!out.empty()) out += "|";
        // Reads only the first field of each row, so a query for several values has to join them
        // in SQL.
        out += VarText(rs->Fields(0L).Value());
        rs->MoveNext();
    }
    other.Close();
    return out;
}

void GridTest::OtherConnection(const std::string& sql, const std::vector<core::Variant>& params) {
    data::Connection other;
    other.OpenFile(path);
    other.Execute(sql, params);
    other.Close();
}

std::string GridTest::TakeLog() {
    std::string s = f->log;
    // Clearing on read makes each call return only the events since the previous one; tests also
    // call it just to discard what setup raised.
    f->log.clear();
    return s;
}
