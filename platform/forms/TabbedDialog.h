#pragma once
#include <string>
#include <vector>

#include "forms/Control.h"

namespace forms {

// The tabbed dialog control: pages 0..Tabs-1 with captions; controls placed on a page
// (SetContainer(tab) and SetContainerPage(n)) are shown only while that page is in front.
// A change of Tab raises Click(PreviousTab); with the focus on it Ctrl+Tab shows the next page and
// Ctrl+Shift+Tab the previous one.
class TabbedDialog : public Control {
public:
    TabbedDialog();
    std::string TypeName() const override { return "SSTab"; }
    const MemberTable& Members() const override;
    bool TakesFocus() const override { return true; }

    int Tabs() const { return static_cast<int>(m_captions.size()); }
    void SetTabs(int count);  // at least 1
    int Tab() const { return m_tab; }
    void SetTab(int page);  // error 380 outside the pages
    const std::string& TabCaption(int page) const;
    void SetTabCaption(int page, const std::string& caption);
    bool ShowsChild(const Control& child) const override;

    bool InputKey(int keyCode, int shift) override;
    void InputChoose(int page) override;  // a click on the page's tab
    void InputChooseText(std::string_view caption) override;

    Event<int> TabClick;  // PreviousTab; the platform calls it Click

private:
    void CheckPage(int page) const;
    std::vector<std::string> m_captions;
    int m_tab = 0;
};

}  // namespace forms
