#pragma once
#include <memory>
#include <vector>

#include "forms/Control.h"
#include "forms/Panel.h"

namespace forms {

// A status bar with panels, numbered from 1.
class StatusBar : public Control {
public:
    StatusBar();
    ~StatusBar() override;
    std::string TypeName() const override { return "StatusBar"; }
    const MemberTable& Members() const override;

    int PanelCount() const { return static_cast<int>(m_panels.size()); }
    // Error 35600 (index out of bounds) outside 1..PanelCount.
    Panel& Panels(int index) const;
    std::shared_ptr<Panel> PanelPtr(int index) const;
    // index 0 appends; returns the new panel.
    Panel& AddPanel(int index = 0, const std::string& key = "", const std::string& text = "");
    void RemovePanel(int index);
    // "Func: |Groups: 12" for tests.
    std::string Describe() const;

private:
    std::vector<std::shared_ptr<Panel>> m_panels;
};

}  // namespace forms
