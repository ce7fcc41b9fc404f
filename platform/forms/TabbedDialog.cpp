/*
 * Holds a row of page captions and the number of the page in front; the caption count is the page
 * count. Keyboard, click and caption input all end in SetTab, which switches the page, moves the
 * focus off a control that has become hidden and raises TabClick. ShowsChild tells which children
 * belong to the page in front.
 */
#include "forms/TabbedDialog.h"

#include "forms/Form.h"
#include "forms/Keys.h"

namespace forms {

TabbedDialog::TabbedDialog() : m_captions{"Tab 0", "Tab 1", "Tab 2"} {}

const MemberTable& TabbedDialog::Members() const {
    static const MemberTable t =
        MembersOf<TabbedDialog>(&Control::ClassMembers())
            .Prop("Tab", [](TabbedDialog& d) { return static_cast<std::int16_t>(d.Tab()); },
                  [](TabbedDialog& d, std::int16_t v) { d.SetTab(v); })
            .Prop("Tabs", [](TabbedDialog& d) { return static_cast<std::int16_t>(d.Tabs()); },
                  [](TabbedDialog& d, std::int16_t v) { d.SetTabs(v); })
            .Indexed("TabCaption", [](TabbedDialog& d, const core::Variant& i) { return d.TabCaption(core::CInt(i)); },
                     [](TabbedDialog& d, const core::Variant& i, const std::string& v) { d.SetTabCaption(core::CInt(i), v); })
            .Table();
    return t;
}

void TabbedDialog::CheckPage(int page) const {
    if (page < 0 || page >= Tabs()) throw core::Error(380, "Invalid property value: tab " + std::to_string(page));
}

void TabbedDialog::SetTabs(int count) {
    if (count < 1) throw core::Error(380, "Invalid property value: Tabs");
    // Shrinking drops captions from the end. Growing adds empty ones, which the loop names by
    // position: from 3 to 5 pages adds "Tab 3" and "Tab 4".
    m_captions.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        if (m_captions[i].empty()) m_captions[i] = "Tab " + std::to_string(i);
    // Keeps m_tab a valid page without raising TabClick: page 4 in front becomes page 2 when the
    // count falls to 3.
    if (m_tab >= count) m_tab = count - 1;
    Changed("Tabs");
}

void TabbedDialog::SetTab(int page) {
    Touch();
    CheckPage(page);
    // Choosing the page already in front raises no event.
    if (page == m_tab) return;
    int previous = m_tab;
    m_tab = page;
    Changed("Tab");
    // The focus may not stay on a control that is now hidden.
    if (Form* f = Parent())
        if (Control* a = f->ActiveControl(); a && a != this && !a->Shown()) f->SetActiveControl(CanFocus() ? this : nullptr);
    // Fired last, so a handler finds the new page in front and the focus already moved.
    Fire(TabClick, previous);
}

const std::string& TabbedDialog::TabCaption(int page) const {
    CheckPage(page);
    return m_captions[page];
}

void TabbedDialog::SetTabCaption(int page, const std::string& caption) {
    Touch();
    CheckPage(page);
    m_captions[page] = caption;
    Changed("TabCaption");
}

// A negative container page means the child shows on every page.
bool TabbedDialog::ShowsChild(const Control& child) const { return child.ContainerPage() < 0 || child.ContainerPage() == m_tab; }

bool TabbedDialog::InputKey(int keyCode, int shift) {
    if (keyCode == vbKeyTab && (shift & vbCtrlMask)) {
        int n = Tabs();
        // Adding n - 1 steps back without a negative remainder: from page 0 of 3, (0 + 2) % 3
        // gives page 2.
        SetTab((shift & vbShiftMask) ? (m_tab + n - 1) % n : (m_tab + 1) % n);
        return true;
    }
    if (keyCode == vbKeyRight || keyCode == vbKeyLeft) {
        int n = Tabs();
        SetTab(keyCode == vbKeyRight ? (m_tab + 1) % n : (m_tab + n - 1) % n);
        return true;
    }
    return false;
}

void TabbedDialog::InputChooseText(std::string_view caption) {
    // The comparison is exact, and the first of several equal captions wins.
    for (int i = 0; i < Tabs(); ++i)
        if (m_captions[i] == caption) return InputChoose(i);
    throw core::Error(core::err::InvalidProcedureCall, QualifiedName() + " has no page '" + std::string(caption) + "'");
}

void TabbedDialog::InputChoose(int page) {
    CheckPage(page);
    SetTab(page);
}

}  // namespace forms
