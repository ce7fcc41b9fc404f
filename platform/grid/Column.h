#pragma once
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/Object.h"
#include "core/Variant.h"
#include "forms/Members.h"
#include "forms/Picture.h"
#include "grid/Style.h"
#include "grid/ValueItems.h"

namespace grid {

class DataGrid;
class Split;

// A column as one split shows it. The grid has one column collection; every split holds a view of
// each column, so DataField, Caption, value list and the other column settings are shared, while
// Width, Visible, AllowSizing, Order and the regex cell styles belong to the split.
class Column : public core::Object {
public:
    // What every split's view of the column shares.
    struct Shared {
        DataGrid* Grid = nullptr;
        int Index = 0;
        std::string DataField;
        std::string Caption;
        bool Locked = false;
        std::string NumberFormat;
        int Alignment = 3;  // general: numbers right, texts left
        bool AutoDropDown = false;
        forms::PicturePtr ButtonPicture;
        ValueItemsPtr Items = std::make_shared<ValueItems>();
        StylePtr ColumnStyle = std::make_shared<Style>();
    };
    struct RegexStyle {
        int Condition;
        Style CellStyle;
        std::string Pattern;
        std::regex Expression;
    };

    Column(std::shared_ptr<Shared> shared, Split* split, bool visible);
    std::string TypeName() const override { return "Column"; }
    core::Variant GetMember(std::string_view name, const std::vector<core::Variant>& args) override;
    void SetMember(std::string_view name, const std::vector<core::Variant>& args, const core::Variant& value) override;
    core::Variant CallMember(std::string_view name, std::vector<core::Variant>& args) override;

    // ---- shared by all splits
    int ColIndex() const;
    const std::string& DataField() const { return m_shared->DataField; }
    void SetDataField(const std::string& v);
    const std::string& Caption() const { return m_shared->Caption; }
    void SetCaption(const std::string& v);
    bool Locked() const { return m_shared->Locked; }
    void SetLocked(bool v) { m_shared->Locked = v; }
    // "" or "General Number" (numbers as plain decimals); others raise 380.
    const std::string& NumberFormat() const { return m_shared->NumberFormat; }
    void SetNumberFormat(const std::string& v);
    int Alignment() const { return m_shared->Alignment; }
    void SetAlignment(int v);  // 0 left, 1 right, 2 centre, 3 general
    bool AutoDropDown() const { return m_shared->AutoDropDown; }
    void SetAutoDropDown(bool v) { m_shared->AutoDropDown = v; }
    const forms::PicturePtr& ButtonPicture() const { return m_shared->ButtonPicture; }
    void SetButtonPicture(const forms::PicturePtr& v);
    ValueItems& Items() const { return *m_shared->Items; }
    grid::Style& ColumnStyle() const { return *m_shared->ColumnStyle; }

    // Presentation 2 with items: a drop-down list; with only a button picture: a cell button.
    bool HasDropDown() const;
    bool HasCellButton() const;
    bool IsCheckBox() const;

    // ---- this split's
    float Width() const { return m_width; }
    void SetWidth(float v);  // 380 for a negative width
    bool Visible() const { return m_visible; }
    void SetVisible(bool v);
    bool AllowSizing() const { return m_allowSizing; }
    void SetAllowSizing(bool v);
    // 0-based display position in the split; setting k moves the column there and shifts the
    // others; the column count moves it to the end; beyond that raises 380.
    int Order() const;
    void SetOrder(int v);
    // Every cell of the column in this split whose shown text matches regex gets a copy of style.
    void AddRegexCellStyle(int condition, const Style& style, const std::string& regex);
    const std::vector<RegexStyle>& RegexStyles() const { return m_styles; }

    // ---- values (of the grid's current row unless a bookmark is given)
    // While the cell is edited: the entry (as the value it will store); else the row's value.
    core::Variant Value() const;
    // Before the column is written: the value to be written; otherwise written through into the
    // current row (a bound field's pending edit).
    void SetValue(const core::Variant& v);
    std::string Text() const;
    core::Variant CellValue(const core::Variant& bookmark) const;
    std::string CellText(const core::Variant& bookmark) const;
    // The current row's value of this column differs from what was read.
    bool DataChanged() const;

    // ---- bookkeeping of the grid
    Split* OwnerSplit() const { return m_split; }
    const std::shared_ptr<Shared>& SharedPart() const { return m_shared; }
    void Detach() { m_split = nullptr; }
    static const forms::MemberTable& ClassMembers();

private:
    DataGrid& Grid() const;

    std::shared_ptr<Shared> m_shared;
    Split* m_split;
    float m_width;
    bool m_visible;
    bool m_allowSizing = true;
    std::vector<RegexStyle> m_styles;
};

using ColumnPtr = std::shared_ptr<Column>;

}  // namespace grid
