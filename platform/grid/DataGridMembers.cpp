// The grid's members by name, for CallByName and the settings store's paths
// ("tdbM.Splits(1).Columns(\"Comment\").Width", "tdbM.Font.Size").
#include "core/Error.h"
#include "core/Text.h"
#include "grid/DataGrid.h"

namespace grid {

namespace {
// Both bounds are inclusive. The methods below call this before they read their arguments, because
// an index past the end of the vector would be undefined behaviour.
void Args(const std::vector<core::Variant>& a, std::size_t min, std::size_t max, const char* name) {
    if (a.size() < min || a.size() > max) forms::ThrowWrongArgumentCount(name);
}
}  // namespace

// Builds the table on the first call and shares it among all grids, which is why each entry takes
// the grid as a parameter and captures none. The table starts from the one of Control, so the
// members of the base class are reachable by name too. VisibleRows and ErrorText are given no
// setter.
const forms::MemberTable& DataGrid::Members() const {
    static const forms::MemberTable table =
        forms::MembersOf<DataGrid>(&Control::ClassMembers())
            .Prop("DataMember", &DataGrid::DataMember, &DataGrid::SetDataMember)
            .Prop("DataSource", [](DataGrid& g) { return g.DataSource(); },
                  [](DataGrid& g, const core::ObjectPtr& s) { g.SetDataSource(s); })
            .Prop("Bookmark", &DataGrid::Bookmark, &DataGrid::SetBookmark)
            .Prop("Row", &DataGrid::Row, &DataGrid::SetRow)
            .Prop("Col", &DataGrid::Col, &DataGrid::SetCol)
            .Prop("Split", &DataGrid::SplitIndex, &DataGrid::SetSplitIndex)
            .Prop("FirstRow", &DataGrid::FirstRow, &DataGrid::SetFirstRow)
            .Prop("VisibleRows", &DataGrid::VisibleRows)
            .Prop("Text", &DataGrid::Text, &DataGrid::SetText)
            .Prop("SelStart", &DataGrid::SelStart, &DataGrid::SetSelStart)
            .Prop("SelLength", &DataGrid::SelLength, &DataGrid::SetSelLength)
            .Prop("EditActive", &DataGrid::EditActive, &DataGrid::SetEditActive)
            .Prop("DataChanged", &DataGrid::DataChanged, &DataGrid::SetDataChanged)
            .Prop("MultiSelect", &DataGrid::MultiSelect, &DataGrid::SetMultiSelect)
            .Prop("SelStartCol", &DataGrid::SelStartCol, &DataGrid::SetSelStartCol)
            .Prop("SelEndCol", &DataGrid::SelEndCol, &DataGrid::SetSelEndCol)
            .Prop("ErrorText", &DataGrid::ErrorText)
            .Call("ReBind", [](DataGrid& g, std::vector<core::Variant>& a) { Args(a, 0, 0, "ReBind"), g.ReBind(); })
            .Call("Close",
                  [](DataGrid& g, std::vector<core::Variant>& a) {
                      Args(a, 0, 1, "Close");
                      // Close without an argument passes true; a given argument is converted to
                      // Boolean.
                      g.Close(a.empty() || core::CBool(a[0]));
                  })
            .Call("Refresh", [](DataGrid& g, std::vector<core::Variant>& a) { Args(a, 0, 0, "Refresh"), g.Refresh(); })
            .Call("RefetchRow",
                  [](DataGrid& g, std::vector<core::Variant>& a) {
                      Args(a, 0, 1, "RefetchRow");
                      // Without an argument an Empty bookmark is passed, and RefetchRow decides
                      // what that means.
                      g.RefetchRow(a.empty() ? core::Variant() : a[0]);
                  })
            .Call("RefetchCol",
                  [](DataGrid& g, std::vector<core::Variant>& a) {
                      Args(a, 1, 1, "RefetchCol");
                      // The column is required here, unlike the row in RefetchRow, and is
                      // converted to an integer.
                      g.RefetchCol(core::CInt(a[0]));
                  })
            .Call("Update", [](DataGrid& g, std::vector<core::Variant>& a) { Args(a, 0, 0, "Update"), g.Update(); })
            .Call("PostMsg",
                  [](DataGrid& g, std::vector<core::Variant>& a) {
                      Args(a, 1, 1, "PostMsg");
                      g.PostMsg(core::CInt(a[0]));
                  })
            .Call("PointAt",
                  [](DataGrid& g, std::vector<core::Variant>& a) {
                      Args(a, 2, 2, "PointAt");
                      // Both coordinates are converted to single precision, and the result goes
                      // back as a 16-bit integer Variant.
                      return core::Variant(static_cast<std::int16_t>(g.PointAt(core::CSng(a[0]), core::CSng(a[1]))));
                  })
            .Call("Drag",
                  [](DataGrid& g, std::vector<core::Variant>& a) {
                      Args(a, 0, 1, "Drag");
                      // Drag without an argument begins a drag; other actions have to be passed as
                      // a number.
                      g.Drag(a.empty() ? dragBegin : core::CInt(a[0]));
                  })
            .Table();
    return table;
}

// Splits and Columns take an index and return objects, so they are handled here before the other
// names go to Control. This is what lets a settings path go on from a split or column to its own
// members.
core::Variant DataGrid::GetMember(std::string_view name, const std::vector<core::Variant>& args) {
    if (core::TextEqual(name, "Splits")) {
        if (args.size() != 1) forms::ThrowWrongArgumentCount("Splits");
        // Splits() resolves the number to a split, whose Index then picks the pointer held in
        // m_splits. The Variant is built from that pointer, not from a reference to the split.
        return core::Variant(m_splits.at(static_cast<std::size_t>(Splits(core::CInt(args[0])).Index())));
    }
    if (core::TextEqual(name, "Columns")) {
        // Without an index the collection of the current split is returned, so the answer depends
        // on which split is current.
        if (args.empty()) return core::Variant(CurrentSplitRef().GetMember("Columns", {}));
        if (args.size() != 1) forms::ThrowWrongArgumentCount("Columns");
        // ColumnKey turns the argument into the key for the lookup, so a path can name a column as
        // well as number it.
        return core::Variant(Columns().ItemPtr(ColumnKey(args[0])));
    }
    return Control::GetMember(name, args);
}

// An indexed property such as Splits(1) can arrive as a call, since it is written like one. Both
// names are sent to GetMember so that the two ways give the same object.
core::Variant DataGrid::CallMember(std::string_view name, std::vector<core::Variant>& args) {
    if (core::TextEqual(name, "Splits") || core::TextEqual(name, "Columns")) return GetMember(name, args);
    return Control::CallMember(name, args);
}

}  // namespace grid
