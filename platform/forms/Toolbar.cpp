/*
 * Keeps the buttons in the order they were added and finds them by position or key. A click by
 * index or key is checked against the button's style and state and then raised as ButtonClick.
 * Buttons are shared objects, so the destructor detaches those that others may still hold.
 */
#include "forms/Toolbar.h"

#include "core/Text.h"

namespace forms {

Toolbar::Toolbar() {
    SetTabStop(false);
    SetHeight(390);
}

Toolbar::~Toolbar() {
    for (auto& b : m_buttons) b->Detach();
}

const MemberTable& Toolbar::Members() const {
    static const MemberTable t =
        MembersOf<Toolbar>(&Control::ClassMembers())
            .Indexed("Buttons",
                     [](Toolbar& tb, const core::Variant& k) -> core::ObjectPtr { return tb.Buttons(k).shared_from_this(); })
            .Table();
    return t;
}

ToolbarButton& Toolbar::AddButton(const std::string& key, const core::Variant& image, int style, const std::string& toolTip) {
    // Buttons without a key are exempt, so there can be several of them.
    if (!key.empty())
        for (auto& b : m_buttons)
            if (core::TextEqual(b->Key(), key)) throw core::Error(35602, "Key is not unique in collection: " + key);
    auto b = std::make_shared<ToolbarButton>(this, ButtonCount() + 1);
    b->SetKey(key);
    b->SetImage(image);
    b->SetStyle(style);
    b->SetToolTipText(toolTip);
    // Appending keeps the button's number, the old count plus one, equal to its vector position
    // plus one, which Buttons relies on.
    m_buttons.push_back(b);
    Changed("Buttons");
    return *b;
}

ToolbarButton& Toolbar::Buttons(const core::Variant& k) const {
    // A string is always taken as a key: "2" looks for a button with that key, not for the second
    // button.
    if (k.IsString()) {
        for (auto& b : m_buttons)
            if (core::TextEqual(b->Key(), k.StringRef())) return *b;
    } else {
        long i = core::CLng(k);
        if (i >= 1 && i <= ButtonCount()) return *m_buttons[i - 1];
    }
    throw core::Error(35601, "Element not found: " + core::CStr(k));
}

void Toolbar::SetImageList(ImageList* list) {
    m_imageList = list;
    Changed("ImageList");
}

void Toolbar::InputChoose(int index) {
    ToolbarButton& b = Buttons(core::Variant(index));
    if (b.Style() == tbrSeparator || !b.Enabled() || !b.Visible())
        throw core::Error(core::err::InvalidProcedureCall, "Toolbar button " + std::to_string(index) + " cannot be clicked");
    // Holds the button for as long as the handlers run.
    auto keep = b.shared_from_this();
    Fire(ButtonClick, b);
}

// Turns the key into an index so that the same checks apply as for a click by index.
void Toolbar::InputChooseText(std::string_view key) { InputChoose(Buttons(core::Variant(key)).Index()); }

}  // namespace forms
