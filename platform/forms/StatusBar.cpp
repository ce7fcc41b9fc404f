/*
 * Keeps an ordered row of panels in which each panel carries its own 1-based number. AddPanel and
 * RemovePanel change the row, renumber all of it and then report the change, while lookups by
 * number go through the range check in PanelPtr. The panels are shared objects that can outlive
 * their place in the bar, so they are detached before the bar lets go of them.
 */
#include "forms/StatusBar.h"

namespace forms {

StatusBar::StatusBar() {
    SetTabStop(false);
    SetHeight(300);
    AddPanel();
}

StatusBar::~StatusBar() {
    for (auto& p : m_panels) p->Detach();
}

const MemberTable& StatusBar::Members() const {
    static const MemberTable t =
        MembersOf<StatusBar>(&Control::ClassMembers())
            .Indexed("Panels", [](StatusBar& s, const core::Variant& i) { return s.PanelPtr(core::CLng(i)); })
            .Prop("PanelCount", &StatusBar::PanelCount)
            .Table();
    return t;
}

Panel& StatusBar::Panels(int index) const { return *PanelPtr(index); }

std::shared_ptr<Panel> StatusBar::PanelPtr(int index) const {
    if (index < 1 || index > PanelCount()) throw core::Error(35600, "Index out of bounds: Panels(" + std::to_string(index) + ")");
    return m_panels[index - 1];
}

Panel& StatusBar::AddPanel(int index, const std::string& key, const std::string& text) {
    if (index < 0 || index > PanelCount() + 1) throw core::Error(35600, "Index out of bounds: Panels.Add");
    // With two panels, 0 becomes 3 and appends; 1 inserts in front and the old panels become 2 and
    // 3.
    if (index == 0) index = PanelCount() + 1;
    auto p = std::make_shared<Panel>(this, index);
    p->SetKey(key);
    p->SetText(text);
    m_panels.insert(m_panels.begin() + (index - 1), p);
    for (int i = 0; i < PanelCount(); ++i) m_panels[i]->SetIndex(i + 1);
    Changed("Panels");
    return *p;
}

void StatusBar::RemovePanel(int index) {
    // A bad index throws here, before the row is touched.
    PanelPtr(index)->Detach();
    m_panels.erase(m_panels.begin() + (index - 1));
    for (int i = 0; i < PanelCount(); ++i) m_panels[i]->SetIndex(i + 1);
    Changed("Panels");
}

std::string StatusBar::Describe() const {
    std::string s;
    for (auto& p : m_panels) s += (s.empty() ? "" : "|") + p->Text();
    return s;
}

}  // namespace forms
