#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "forms/Control.h"

namespace forms {

// What list boxes and combo boxes share: the entries with their item data and the selection.
// ListIndex -1 is no selection; a change of ListIndex, by code or by the person, raises Click.
// The selection follows its entry when entries are inserted or removed before it.
class ListControl : public Control {
public:
    const MemberTable& Members() const override;
    static const MemberTable& ListMembers();
    bool TakesFocus() const override { return true; }

    // index -1 appends; error 5 for an index beyond ListCount. With Sorted the index is ignored.
    void AddItem(const std::string& item, int index = -1);
    void RemoveItem(int index);  // error 5 outside the entries
    void Clear();
    int ListCount() const { return static_cast<int>(m_items.size()); }
    // Entries outside the list read as "" (as on the platform); setting one raises 381.
    std::string List(int index) const;
    void SetList(int index, const std::string& text);
    std::int32_t ItemData(int index) const;  // error 381 outside the entries
    void SetItemData(int index, std::int32_t value);
    int ListIndex() const { return m_listIndex; }
    void SetListIndex(int index);  // error 380 outside -1..ListCount-1
    int NewIndex() const { return m_newIndex; }
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool v) { m_sorted = v; }
    // The text of the selected entry ("" when none).
    virtual std::string Text() const;

    // "a|[b]|c": the entries with the selected one in brackets (tests and diagnostics).
    std::string Describe() const;

    bool InputKey(int keyCode, int shift) override;
    void InputChoose(int index) override;
    void InputChooseText(std::string_view text) override;

protected:
    struct Item {
        std::string text;
        std::int32_t data = 0;
    };
    std::vector<Item> m_items;
    int m_listIndex = -1;
    int m_newIndex = -1;
    bool m_sorted = false;
};

}  // namespace forms
