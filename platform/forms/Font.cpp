/*
 * Holds the values of a font and raises Changed when one is set, so whoever shows the font can
 * follow it. A setter with a limited range checks the value before storing it, so a rejected value
 * leaves the font as it was and notifies nobody. By-name access goes through one shared member
 * table that leads back to the same getters and setters, so both routes obey the same checks.
 */
#include "forms/Font.h"

#include <sstream>

#include "core/Error.h"
#include "forms/Members.h"

namespace forms {

namespace {
const MemberTable& FontMembers() {
    // Built on first use and shared by all fonts; the entries are member pointers, so each lookup
    // passes in the font it is for.
    static const MemberTable table = MembersOf<Font>()
                                         .Prop("Name", &Font::Name, &Font::SetName)
                                         .Prop("Size", &Font::Size, &Font::SetSize)
                                         .Prop("Bold", &Font::Bold, &Font::SetBold)
                                         .Prop("Italic", &Font::Italic, &Font::SetItalic)
                                         .Prop("Underline", &Font::Underline, &Font::SetUnderline)
                                         .Prop("Strikethrough", &Font::Strikethrough, &Font::SetStrikethrough)
                                         .Prop("Charset", &Font::Charset, &Font::SetCharset)
                                         .Prop("Weight", &Font::Weight, &Font::SetWeight)
                                         .Table();
    return table;
}
}  // namespace

// Changed is not in the list, so a copy starts without the subscribers of its source.
Font::Font(const Font& other)
    : core::Object(),
      m_name(other.m_name),
      m_size(other.m_size),
      m_italic(other.m_italic),
      m_underline(other.m_underline),
      m_strikethrough(other.m_strikethrough),
      m_charset(other.m_charset),
      m_weight(other.m_weight) {}

Font& Font::operator=(const Font& other) {
    // Assigning a font to itself notifies nobody. Otherwise all values are in place before the
    // single Changed, so a subscriber never sees a half-copied font.
    if (this == &other) return *this;
    m_name = other.m_name;
    m_size = other.m_size;
    m_italic = other.m_italic;
    m_underline = other.m_underline;
    m_strikethrough = other.m_strikethrough;
    m_charset = other.m_charset;
    m_weight = other.m_weight;
    Changed.Raise();
    return *this;
}

std::shared_ptr<Font> Font::Make(std::string name, float size) {
    auto f = std::make_shared<Font>();
    f->m_name = std::move(name);
    f->m_size = size;
    return f;
}

core::Variant Font::GetMember(std::string_view name, const std::vector<core::Variant>& args) {
    core::Variant out;
    if (!FontMembers().Get(*this, name, args, out)) ThrowMemberNotSupported(name);
    return out;
}

void Font::SetMember(std::string_view name, const std::vector<core::Variant>& args, const core::Variant& value) {
    if (!FontMembers().Set(*this, name, args, value)) ThrowMemberNotSupported(name);
}

core::Variant Font::CallMember(std::string_view name, std::vector<core::Variant>& args) {
    core::Variant out;
    if (!FontMembers().Invoke(*this, name, args, out)) ThrowMemberNotSupported(name);
    return out;
}

void Font::SetName(const std::string& v) {
    if (v.empty()) throw core::Error(380, "Invalid property value: a font needs a name");
    m_name = v;
    Changed.Raise();
}

void Font::SetSize(float v) {
    // The negated comparison also rejects NaN, which v <= 0 would let through. 2160 itself is
    // accepted.
    if (!(v > 0.0f) || v > 2160.0f) throw core::Error(380, "Invalid property value: font size");
    m_size = v;
    Changed.Raise();
}

void Font::SetItalic(bool v) {
    m_italic = v;
    Changed.Raise();
}

void Font::SetUnderline(bool v) {
    m_underline = v;
    Changed.Raise();
}

void Font::SetStrikethrough(bool v) {
    m_strikethrough = v;
    Changed.Raise();
}

void Font::SetCharset(std::int16_t v) {
    m_charset = v;
    Changed.Raise();
}

void Font::SetWeight(std::int16_t v) {
    // SetBold ends up here with 700 or 400, so switching bold raises Changed once.
    if (v < 0 || v > 1000) throw core::Error(380, "Invalid property value: font weight");
    m_weight = v;
    Changed.Raise();
}

std::string Font::Describe() const {
    std::ostringstream s;
    s << m_name << " " << m_size;
    if (Bold()) s << " Bold";
    if (m_italic) s << " Italic";
    if (m_underline) s << " Underline";
    if (m_strikethrough) s << " Strikethrough";
    return s.str();
}

}  // namespace forms
