/*
 * Holds the colours and font of a style and remembers whether the font is its own. Each style has
 * its own font object, and edits to it are noticed through the font's Changed event, which sets a
 * flag shared with the handler.
 */
#include "grid/Style.h"

#include "core/Error.h"
#include "forms/Members.h"

namespace grid {

Style::Style() : m_font(forms::Font::Make()) { WatchFont(); }

// The font is duplicated, so later edits to either style leave the other alone. WatchFont comes
// last because it needs the new font and the new flag.
Style::Style(const Style& other)
    : core::Object(),
      m_backColor(other.m_backColor),
      m_foreColor(other.m_foreColor),
      m_font(std::make_shared<forms::Font>(*other.m_font)),
      m_ownFont(std::make_shared<bool>(*other.m_ownFont)) {
    WatchFont();
}

// Copies into the existing font, so its subscription stays valid. The flag is copied after the
// font, so a Changed raised by that copy cannot leave it wrongly set.
Style& Style::operator=(const Style& other) {
    m_backColor = other.m_backColor;
    m_foreColor = other.m_foreColor;
    *m_font = *other.m_font;
    *m_ownFont = *other.m_ownFont;
    return *this;
}

void Style::WatchFont() {
    // Captures the flag and not the style, so the handler stays valid if the font outlives the
    // style.
    m_font->Changed.Subscribe([own = m_ownFont] { *own = true; });
}

void Style::SetFont(const forms::FontPtr& font) {
    if (!font) throw core::Error(core::err::ObjectRequired, "Object required: a font");
    // Copies the values and keeps the font object, so holders of Font() see the change.
    if (font != m_font) *m_font = *font;
}

std::string Style::Describe() const {
    return "back " + std::to_string(m_backColor) + ", fore " + std::to_string(m_foreColor);
}

namespace {
const forms::MemberTable& StyleMembers() {
    static const forms::MemberTable table =
        forms::MembersOf<Style>()
            .Prop("BackColor", &Style::BackColor, &Style::SetBackColor)
            .Prop("ForeColor", &Style::ForeColor, &Style::SetForeColor)
            .Prop("Font", [](Style& s) { return s.Font(); }, [](Style& s, const forms::FontPtr& f) { s.SetFont(f); })
            .Table();
    return table;
}
}  // namespace

core::Variant Style::GetMember(std::string_view name, const std::vector<core::Variant>& args) {
    core::Variant out;
    if (!StyleMembers().Get(*this, name, args, out)) ThrowMemberNotSupported(name);
    return out;
}

void Style::SetMember(std::string_view name, const std::vector<core::Variant>& args, const core::Variant& value) {
    if (!StyleMembers().Set(*this, name, args, value)) ThrowMemberNotSupported(name);
}

}  // namespace grid
