/*
 * Implements one split's view of a grid column. Settings common to all splits are written into
 * m_shared and announced with the grid's ColumnChanged, while width, visibility and sizing stay in
 * the view and are announced with LayoutChanged. The view stores no cell values: reads and writes
 * of values go to the grid under the shared column index. Calls that need the grid pass through
 * Grid(), which throws once the view has been cut off. A static member table at the end gives
 * callers the same methods by name.
 */
#include "grid/Column.h"

#include "core/Error.h"
#include "core/Text.h"
#include "grid/DataGrid.h"
#include "grid/Split.h"

namespace grid {

Column::Column(std::shared_ptr<Shared> shared, Split* split, bool visible)
    : m_shared(std::move(shared)), m_split(split), m_width(defaultColumnWidth), m_visible(visible) {}

DataGrid& Column::Grid() const {
    // A view can be cut off in two ways: Detach() clears m_split for this view alone, while a null
    // Shared::Grid cuts off all views of the column at once. The view still holds m_shared in both
    // cases, so the caption is there for the message.
    if (!m_split || !m_shared->Grid)
        throw core::Error(core::err::InvalidProcedureCall, "The column '" + m_shared->Caption + "' was removed from its grid");
    return *m_shared->Grid;
}

int Column::ColIndex() const { return m_shared->Index; }

void Column::SetDataField(const std::string& v) {
    m_shared->DataField = v;
    // Of the setters that call ColumnChanged, this alone passes true as the second argument.
    Grid().ColumnChanged(ColIndex(), true);
}

void Column::SetCaption(const std::string& v) {
    m_shared->Caption = v;
    Grid().ColumnChanged(ColIndex(), false);
}

void Column::SetNumberFormat(const std::string& v) {
    // Checked before the store, so a refused format leaves the old one in force.
    if (!v.empty() && !core::TextEqual(v, "General Number"))
        throw core::Error(380, "Invalid property value: the number format '" + v + "' is not supported (\"\" or \"General Number\")");
    m_shared->NumberFormat = v;
    Grid().ColumnChanged(ColIndex(), false);
}

void Column::SetAlignment(int v) {
    if (v < 0 || v > 3) throw core::Error(380, "Invalid property value: Alignment " + std::to_string(v) + " (0 to 3)");
    m_shared->Alignment = v;
    Grid().ColumnChanged(ColIndex(), false);
}

void Column::SetButtonPicture(const forms::PicturePtr& v) {
    m_shared->ButtonPicture = v;
    Grid().ColumnChanged(ColIndex(), false);
}

bool Column::HasDropDown() const { return Items().Presentation() == presComboBox && Items().Count() > 0; }

// With presComboBox the item count decides: one item or more makes a drop-down, none plus a
// non-empty picture makes a button, none without a picture makes neither. Adding a first item to a
// button column therefore turns HasCellButton() false and HasDropDown() true.
bool Column::HasCellButton() const {
    return Items().Presentation() == presComboBox && Items().Count() == 0 && m_shared->ButtonPicture &&
           !m_shared->ButtonPicture->IsEmpty();
}

bool Column::IsCheckBox() const { return Items().Presentation() == presCheckBox; }

void Column::SetWidth(float v) {
    if (v < 0) throw core::Error(380, "Invalid property value: a column width cannot be negative");
    m_width = v;
    Grid().LayoutChanged();
}

void Column::SetVisible(bool v) {
    m_visible = v;
    Grid().LayoutChanged();
}

void Column::SetAllowSizing(bool v) {
    m_allowSizing = v;
    Grid().LayoutChanged();
}

int Column::Order() const {
    // Called for its check alone: it throws when m_split is null, which the next line
    // dereferences.
    Grid();
    return m_split->OrderOf(ColIndex());
}

void Column::SetOrder(int v) {
    Grid();
    m_split->SetOrder(ColIndex(), v);
}

void Column::AddRegexCellStyle(int condition, const Style& style, const std::string& regex) {
    if (condition != cellAllCells)
        throw core::Error(380, "Invalid property value: cell style condition " + std::to_string(condition) +
                                   " is not supported (only -1, all cells)");
    std::regex re;
    try {
        // Compiled here and kept with the entry, so a bad pattern fails at this call with error
        // 380 and m_styles keeps its earlier entries unchanged.
        re = std::regex(regex, std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
        throw core::Error(380, "Invalid property value: the regular expression '" + regex + "' is not valid (" + e.what() + ")");
    }
    // Entries are appended in call order with no duplicate check: the same pattern added twice
    // gives two entries.
    m_styles.push_back({condition, style, regex, std::move(re)});
    Grid().ColumnChanged(ColIndex(), false);
}

core::Variant Column::Value() const { return Grid().ColumnValue(ColIndex()); }

void Column::SetValue(const core::Variant& v) { Grid().SetColumnValue(ColIndex(), v); }

std::string Column::Text() const { return Grid().ColumnText(ColIndex()); }

core::Variant Column::CellValue(const core::Variant& bookmark) const { return Grid().CellValue(bookmark, ColIndex()); }

std::string Column::CellText(const core::Variant& bookmark) const { return Grid().CellText(bookmark, ColIndex()); }

bool Column::DataChanged() const { return Grid().ColumnDataChanged(ColIndex()); }

// Built on the first call and shared by all columns. ColIndex, ValueItems, Style, Text and
// DataChanged are registered with a getter only. ValueItems and Style hand out the shared pointers
// themselves, so a change made through one split's column reaches the others.
const forms::MemberTable& Column::ClassMembers() {
    static const forms::MemberTable table =
        forms::MembersOf<Column>()
            .Prop("ColIndex", &Column::ColIndex)
            .Prop("DataField", &Column::DataField, &Column::SetDataField)
            .Prop("Caption", &Column::Caption, &Column::SetCaption)
            .Prop("Locked", &Column::Locked, &Column::SetLocked)
            .Prop("NumberFormat", &Column::NumberFormat, &Column::SetNumberFormat)
            .Prop("Alignment", &Column::Alignment, &Column::SetAlignment)
            .Prop("AutoDropDown", &Column::AutoDropDown, &Column::SetAutoDropDown)
            .Prop("ButtonPicture", [](Column& c) { return c.ButtonPicture(); },
                  [](Column& c, const forms::PicturePtr& p) { c.SetButtonPicture(p); })
            .Prop("ValueItems", [](Column& c) { return c.SharedPart()->Items; })
            .Prop("Style", [](Column& c) { return c.SharedPart()->ColumnStyle; })
            .Prop("Width", &Column::Width, &Column::SetWidth)
            .Prop("Visible", &Column::Visible, &Column::SetVisible)
            .Prop("AllowSizing", &Column::AllowSizing, &Column::SetAllowSizing)
            .Prop("Order", &Column::Order, &Column::SetOrder)
            .Prop("Value", &Column::Value, &Column::SetValue)
            .Prop("Text", &Column::Text)
            .Prop("DataChanged", &Column::DataChanged)
            .Call("CellValue",
                  [](Column& c, std::vector<core::Variant>& a) {
                      if (a.size() != 1) forms::ThrowWrongArgumentCount("CellValue");
                      return c.CellValue(a[0]);
                  })
            .Call("CellText",
                  [](Column& c, std::vector<core::Variant>& a) {
                      if (a.size() != 1) forms::ThrowWrongArgumentCount("CellText");
                      return core::Variant(c.CellText(a[0]));
                  })
            .Call("AddRegexCellStyle",
                  [](Column& c, std::vector<core::Variant>& a) {
                      if (a.size() != 3) forms::ThrowWrongArgumentCount("AddRegexCellStyle");
                      // The pointer is null when the argument holds no Style, so it is tested
                      // before the dereference in the call below.
                      auto style = a[1].As<Style>();
                      if (!style) throw core::Error(core::err::ObjectRequired, "Object required: a cell style");
                      c.AddRegexCellStyle(core::CInt(a[0]), *style, core::CStr(a[2]));
                  })
            .Table();
    return table;
}

core::Variant Column::GetMember(std::string_view name, const std::vector<core::Variant>& args) {
    core::Variant out;
    // A false result from the table becomes the not-supported error; SetMember and CallMember
    // follow the same pattern.
    if (!ClassMembers().Get(*this, name, args, out)) ThrowMemberNotSupported(name);
    return out;
}

void Column::SetMember(std::string_view name, const std::vector<core::Variant>& args, const core::Variant& value) {
    if (!ClassMembers().Set(*this, name, args, value)) ThrowMemberNotSupported(name);
}

core::Variant Column::CallMember(std::string_view name, std::vector<core::Variant>& args) {
    core::Variant out;
    if (!ClassMembers().Invoke(*this, name, args, out)) ThrowMemberNotSupported(name);
    return out;
}

}  // namespace grid
