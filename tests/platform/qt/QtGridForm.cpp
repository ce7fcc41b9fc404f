/*
 * Sets up a grid that asks for its rows through events, with handlers that answer from a small
 * table in memory. A bookmark is the row's number as text, and the three data handlers share one
 * function that turns it back into a position. Edits go into the same table, so later fetches
 * return them. The other handlers only append to the caller's log, which is held by reference and
 * must live as long as the grid can raise events.
 */
#include "QtGridForm.h"

#include <QBuffer>
#include <QImage>
#include <cmath>
#include <memory>

#include "core/Convert.h"
#include "grid/Style.h"

namespace {

struct SampleRows {
    std::vector<std::vector<core::Variant>> rows = {
        {core::Variant("Pump1Fault"), core::Variant(12L), core::Variant(true), core::Variant(1L), core::Variant("a.pdf")},
        {core::Variant("Pump2Fault"), core::Variant(7L), core::Variant(false), core::Variant(2L), core::Variant("")},
        {core::Variant("Valve1Open"), core::Variant(3L), core::Variant(true), core::Variant(1L), core::Variant("")},
        {core::Variant("Valve1Closed"), core::Variant(0L), core::Variant(false), core::Variant(3L), core::Variant("b.pdf")},
        {core::Variant("MotorOverheat"), core::Variant(99L), core::Variant(false), core::Variant(2L), core::Variant("")},
    };
    // Finds the row offset steps away from bm, or -1 outside the table. A null bookmark stands
    // just before the first row for positive offsets and just after the last for negative ones:
    // with five rows, null and 1 give 0, null and -1 give 4, null and 0 give -1. Bookmark "3" with
    // offset 1 gives 4, and "4" with 1 gives -1.
    long Index(const core::Variant& bm, long offset) const {
        const long n = static_cast<long>(rows.size());
        long i = bm.IsNull() ? (offset >= 0 ? offset - 1 : n + offset) : std::lround(core::Val(core::CStr(bm))) + offset;
        return i >= 0 && i < n ? i : -1;
    }
};

// The cell button's picture: three dots on white, as PNG bytes.
forms::PicturePtr Dots() {
    QImage img(11, 11, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int x : {2, 5, 8}) img.setPixelColor(x, 8, Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return forms::Picture::FromBytes(core::Bytes(bytes.begin(), bytes.end()));
}

}  // namespace

void FillSampleGrid(grid::DataGrid& g, std::string& log) {
    // Shared by the data handlers, which keep the table alive after this function returns; each
    // call makes its own, so two grids don't see each other's edits.
    auto data = std::make_shared<SampleRows>();
    g.AddSplit(1);
    g.Splits(0).SetSize(2100);
    g.Splits(1).SetRecordSelectors(false);
    const char* captions[] = {"Name", "Value", "Flag", "Kind", "File"};
    for (int i = 0; i < 5; ++i) g.Columns().Add(i).SetCaption(captions[i]);
    g.Splits(0).Columns(gName).SetVisible(true);
    g.Splits(0).Columns(gName).SetWidth(1800);
    for (int i = 1; i < 5; ++i) {
        g.Splits(1).Columns(i).SetVisible(true);
        g.Splits(1).Columns(i).SetWidth(i == gValue ? 900 : 1100);
    }
    g.Columns(gFlag).Items().SetPresentation(grid::presCheckBox);
    grid::ValueItems& kinds = g.Columns(gKind).Items();
    kinds.SetPresentation(grid::presComboBox);
    // Translation lets the table keep numbers while the grid shows words: the Valve1Closed row
    // holds 3 and reads "Info".
    kinds.SetTranslate(true);
    kinds.Add(core::Variant(1L), core::Variant("Alarm"));
    kinds.Add(core::Variant(2L), core::Variant("Warning"));
    kinds.Add(core::Variant(3L), core::Variant("Info"));
    g.Columns(gFile).Items().SetPresentation(grid::presComboBox);
    g.Columns(gFile).SetButtonPicture(Dots());
    grid::Style red;
    red.SetBackColor(0x8080FF);
    // The pattern is found in "Pump1Fault" and "Pump2Fault", so rows 0 and 1 get the style.
    g.Splits(0).Columns(gName).AddRegexCellStyle(grid::cellAllCells, red, "Pump");

    g.UnboundGetRelativeBookmark.Subscribe([data](const core::Variant& start, long offset, core::Variant& next, long& approx) {
        long i = data->Index(start, offset);
        // Null tells the grid that there is no such row; approx is then left as it came.
        next = i < 0 ? core::Variant::Null() : core::Variant(std::to_string(i));
        if (i >= 0) approx = i;
    });
    g.UnboundColumnFetch.Subscribe([data](const core::Variant& bm, int col, core::Variant& value) {
        long i = data->Index(bm, 0);
        if (i >= 0 && col >= 0 && col < 5) value = data->rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(col)];
    });
    g.UnboundColumnUpdate.Subscribe([data, &log](const core::Variant& bm, int col, const core::Variant& value) {
        long i = data->Index(bm, 0);
        if (i >= 0) data->rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(col)] = value;
        log += "Write(" + core::CStr(bm) + "," + std::to_string(col) + "," + core::CStr(value) + "),";
    });
    // Captured by value below, since add itself is gone when the function returns; the copies
    // still refer to the same log.
    auto add = [&log](const std::string& s) { log += s + ","; };
    g.BeforeColEdit.Subscribe([add](int c, int k, int&) { add("BeforeColEdit(" + std::to_string(c) + "," + std::to_string(k) + ")"); });
    g.Change.Subscribe([add] { add("Change"); });
    g.ButtonClick.Subscribe([add](int c) { add("ButtonClick(" + std::to_string(c) + ")"); });
    g.BeforeColUpdate.Subscribe([add](int c, core::Variant& old, int&) { add("BeforeColUpdate(" + std::to_string(c) + "," + core::CStr(old) + ")"); });
    g.AfterColUpdate.Subscribe([add](int c) { add("AfterColUpdate(" + std::to_string(c) + ")"); });
    g.RowColChange.Subscribe([add](const core::Variant& r, int c) {
        add("RowColChange(" + (r.IsNull() ? std::string("Null") : core::CStr(r)) + "," + std::to_string(c) + ")");
    });
    g.MouseDown.Subscribe([add](int b, int, float, float) { add("MouseDown(" + std::to_string(b) + ")"); });
    g.MouseUp.Subscribe([add](int b, int, float, float) { add("MouseUp(" + std::to_string(b) + ")"); });
    g.Click.Subscribe([add] { add("Click"); });
    g.DblClick.Subscribe([add] { add("DblClick"); });
    g.KeyDown.Subscribe([add](int& k, int&) { add("KeyDown(" + std::to_string(k) + ")"); });
    // Comes last, so that the columns and the handlers are in place when the grid turns to them
    // for its rows.
    g.SetDataMode(grid::DataGrid::Mode::Application);
}

FQtGrid::FQtGrid() : Form("FQtGrid"), tdb(Add<grid::DataGrid>("tdb")) {
    Move(0, 0, 8400, 3000);
    SetCaption("Grid");
    tdb.Move(60, 60, 7800, 2100);
    FillSampleGrid(tdb, log);
}
