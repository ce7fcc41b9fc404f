/*
 * Keeps one colour and lets the user change it through a colour dialog. A click or key ends in
 * InputClick, which passes the result to SetColor, the place where the range is checked and the
 * stored value changes.
 */
#include "studio/services/PNColorSelect.h"

#include <cstdio>

#include "core/Error.h"
#include "forms/Keys.h"

namespace studio {

PNColorSelect::PNColorSelect() : m_dialog(std::make_shared<forms::CommonDialog>()) {}

// Each copy gets a dialog of its own, so clones share no dialog state, and Change starts without
// the original's subscribers.
PNColorSelect::PNColorSelect(const PNColorSelect& other)
    : Control(other), m_color(other.m_color), m_dialog(std::make_shared<forms::CommonDialog>()) {}

const forms::MemberTable& PNColorSelect::Members() const {
    static const forms::MemberTable table = forms::MembersOf<PNColorSelect>(&Control::ClassMembers())
                                                .Prop("Color", &PNColorSelect::Color, &PNColorSelect::SetColor)
                                                .Table();
    return table;
}

void PNColorSelect::SetColor(std::int32_t v) {
    Touch();
    if (v < 0 || v > 0xFFFFFF) {
        char text[16];
        std::snprintf(text, sizeof text, "&H%X", static_cast<unsigned>(v));
        throw core::Error(380, std::string("Invalid property value: ") + text + " is no RGB colour", "PNColorSelect");
    }
    if (v == m_color) return;
    m_color = v;
    Changed("Color");
}

void PNColorSelect::InputClick() {
    m_dialog->SetFlags(forms::cdlCCRGBInit);
    m_dialog->SetColor(m_color);
    m_dialog->SetCancelError(false);
    m_dialog->ShowColor();
    // Masked to 24 bits, so SetColor accepts it. An unchanged colour leaves without an event.
    const std::int32_t chosen = m_dialog->Color() & 0xFFFFFF;
    if (chosen == m_color) return;
    SetColor(chosen);
    // Raised after SetColor, so that handlers read the new colour.
    Fire(Change);
}

bool PNColorSelect::InputKey(int keyCode, int shift) {
    if ((keyCode == forms::vbKeySpace || keyCode == forms::vbKeyReturn) && shift == 0) {
        InputClick();
        return true;
    }
    return false;
}

}  // namespace studio
