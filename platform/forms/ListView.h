#pragma once
#include <memory>
#include <vector>

#include "forms/ColumnHeader.h"
#include "forms/Control.h"
#include "forms/ImageList.h"
#include "forms/ListItem.h"

namespace forms {

constexpr int lvwReport = 3;

// A list view in report view: rows (ListItems, from 1) under column headers (from 1), small icons
// by key from an attached image list. Fixed metrics: the header row is HeaderHeight twips, every
// row RowHeight twips.
class ListView : public Control {
public:
    static constexpr float HeaderHeight = 300;
    static constexpr float RowHeight = 255;

    ListView();
    ~ListView() override;
    std::string TypeName() const override { return "ListView"; }
    const MemberTable& Members() const override;
    bool TakesFocus() const override { return true; }

    // index 0 appends. A small icon needs an attached image list that has the key (error 35601;
    // 35613 when no image list is attached).
    ListItem& AddItem(const std::string& key = "", const std::string& text = "", const std::string& smallIcon = "",
                      int index = 0);
    void ClearItems();
    int ItemCount() const { return static_cast<int>(m_items.size()); }
    ListItem& ListItems(int index) const;  // error 35600 outside 1..count
    ColumnHeader& AddColumn(const std::string& key = "", const std::string& text = "", float width = 1440);
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    ColumnHeader& ColumnHeaders(int index) const;
    ImageList* SmallIcons() const { return m_smallIcons; }
    void SetSmallIcons(ImageList* list);  // nullptr detaches
    int View() const { return m_view; }
    void SetView(int v) { m_view = v; }

    float ItemTop(int index) const { return HeaderHeight + static_cast<float>(index - 1) * RowHeight; }
    float ColumnLeft(int index) const;
    std::string Describe() const;  // "[state1]|[state2]" with icons for tests

private:
    std::vector<std::shared_ptr<ListItem>> m_items;
    std::vector<std::shared_ptr<ColumnHeader>> m_columns;
    ImageList* m_smallIcons = nullptr;
    int m_view = lvwReport;
};

}  // namespace forms
