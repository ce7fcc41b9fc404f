/*
 * Stores what a toolbar knows about one button, and lets code read and set it by member name.
 * Setters for the tool tip, the states and the image store the value first and then report a
 * change of "Buttons", the name Toolbar uses when it adds one. The button only keeps its style and
 * states; Toolbar::InputChoose is where they decide whether a click is accepted.
 */
#pragma once
#include "core/Variant.h"
#include "forms/Item.h"

namespace forms {

constexpr int tbrDefault = 0;
// Toolbar::InputChoose refuses a click on a button of this style.
constexpr int tbrSeparator = 3;

// A toolbar button: key, tool tip, image (index or key into the toolbar's image list), style.
class ToolbarButton : public Item {
public:
    ToolbarButton(Control* owner, int index) : Item(owner), m_index(index) {}
    std::string TypeName() const override { return "Button"; }
    const MemberTable& Members() const override {
        // Index and Style are given without a setter, so access by name can only read them.
        static const MemberTable t = MembersOf<ToolbarButton>()
                                         .Prop("Index", &ToolbarButton::Index)
                                         .Prop("Key", &ToolbarButton::Key, &ToolbarButton::SetKey)
                                         .Prop("ToolTipText", &ToolbarButton::ToolTipText, &ToolbarButton::SetToolTipText)
                                         .Prop("Enabled", &ToolbarButton::Enabled, &ToolbarButton::SetEnabled)
                                         .Prop("Visible", &ToolbarButton::Visible, &ToolbarButton::SetVisible)
                                         .Prop("Style", &ToolbarButton::Style)
                                         .Prop("Image", &ToolbarButton::Image, &ToolbarButton::SetImage)
                                         .Table();
        return t;
    }
    int Index() const { return m_index; }
    // Changes the stored number only; the button keeps its place in the toolbar.
    void SetIndex(int i) { m_index = i; }
    const std::string& Key() const { return m_key; }
    void SetKey(const std::string& v) { m_key = v; }
    const std::string& ToolTipText() const { return m_toolTip; }
    void SetToolTipText(const std::string& v) {
        m_toolTip = v;
        Changed("Buttons");
    }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool v) {
        m_enabled = v;
        Changed("Buttons");
    }
    bool Visible() const { return m_visible; }
    void SetVisible(bool v) {
        m_visible = v;
        Changed("Buttons");
    }
    int Style() const { return m_style; }
    // Reports no change itself; Toolbar::AddButton sets the style before it reports the new
    // button.
    void SetStyle(int v) { m_style = v; }
    const core::Variant& Image() const { return m_image; }
    void SetImage(const core::Variant& v) {
        m_image = v;
        Changed("Buttons");
    }

private:
    int m_index;
    std::string m_key;
    std::string m_toolTip;
    bool m_enabled = true;
    bool m_visible = true;
    int m_style = tbrDefault;
    // Kept as it was given, index or key; nothing here looks it up in the image list.
    core::Variant m_image;
};

}  // namespace forms
