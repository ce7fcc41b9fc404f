/*
 * Opens the sample project through clicks in the studio's tree and turns the message grid's state
 * into short strings that tests can compare whole. Start sets w, on which the grid readers depend,
 * so it must run first. AddMessage writes straight to the database and belongs before Start, so
 * that the grid reads the new rows.
 */
#include "MessageGridFixture.h"

#include "ShownColumns.h"
#include "forms/Menu.h"
#include "studio/services/StudioSession.h"

namespace {

// The studio tells its variable browser which project is open.
void SetStudioProject(const std::string& path) { studio::StudioSession::SetProjectDatabase(path); }

}  // namespace

void MessageGridFixture::TearDown() {
    EntryFixture::TearDown();
    SetStudioProject("");
}

pnalarm::frmtabGrid& MessageGridFixture::Start(const std::string& group) {
    SetStudioProject(db);
    Connect(db);
    host->Click("ALA0");
    host->Expand("ALAM0");
    host->Click(group);
    host->DoubleClick(group);
    w = connect->MainWindow();
    // Each menu item adds its index when it runs, so item 2 followed by item 4 reads "2,4,".
    for (int i = 0; i < 5; ++i)
        w->MenuItem("mnuMeldung", i).Click.Subscribe([this, i] { ran += std::to_string(i) + ","; });
    return *w;
}

std::string MessageGridFixture::Column(const std::string& field) {
    std::string out;
    const int col = Col(field);
    for (long r = 0; r < M().RowCount(); ++r) out += (r ? "," : "") + M().CellText(M().RowBookmark(r), col);
    return out;
}

std::string MessageGridFixture::Shown(int split) { return ShownColumns(M(), split); }

std::string MessageGridFixture::Current() {
    grid::Column& c = M().Columns()(M().Col());
    return std::to_string(M().Row()) + ":" + (c.DataField().empty() ? c.Caption() : c.DataField());
}

std::string MessageGridFixture::Selected() {
    std::string out;
    for (const core::Variant& b : M().SelBookmarks().Items()) out += (out.empty() ? "" : ",") + std::to_string(M().RowOf(b));
    return out;
}

void MessageGridFixture::AddMessage(long groupID, const std::string& name) {
    Exec("INSERT INTO TidxTexts (ParentID, Name) VALUES (0, '" + name + "')");
    // MAX(ID) finds the text row inserted just above, so the two statements must keep this order.
    Exec("INSERT INTO TalaMessages (ParentID, Name, ClassID, TextID) SELECT " + std::to_string(groupID) + ", '" + name +
         "', 1, MAX(ID) FROM TidxTexts");
}
