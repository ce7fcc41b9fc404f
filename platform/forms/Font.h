#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/Object.h"
#include "forms/Event.h"

namespace forms {

// The standard font object. Bold and Weight follow each other (Bold is Weight >= 700).
class Font : public core::Object {
public:
    Font() = default;
    Font(const Font& other);
    Font& operator=(const Font& other);  // copies the values and raises Changed

    static std::shared_ptr<Font> Make(std::string name = "MS Sans Serif", float size = 8.25f);

    std::string TypeName() const override { return "StdFont"; }
    core::Variant GetMember(std::string_view name, const std::vector<core::Variant>& args) override;
    void SetMember(std::string_view name, const std::vector<core::Variant>& args, const core::Variant& value) override;
    core::Variant CallMember(std::string_view name, std::vector<core::Variant>& args) override;

    const std::string& Name() const { return m_name; }
    void SetName(const std::string& v);
    float Size() const { return m_size; }
    void SetSize(float v);  // raises 380 for a size not above 0 or beyond 2160 points
    bool Bold() const { return m_weight >= 700; }
    void SetBold(bool v) { SetWeight(v ? 700 : 400); }
    bool Italic() const { return m_italic; }
    void SetItalic(bool v);
    bool Underline() const { return m_underline; }
    void SetUnderline(bool v);
    bool Strikethrough() const { return m_strikethrough; }
    void SetStrikethrough(bool v);
    std::int16_t Charset() const { return m_charset; }
    void SetCharset(std::int16_t v);
    std::int16_t Weight() const { return m_weight; }
    void SetWeight(std::int16_t v);

    // "Arial 8.25 Bold Italic" for tests and diagnostics.
    std::string Describe() const;

    // Raised after any value changed; the control that shows the font listens.
    Event<> Changed;

private:
    std::string m_name = "MS Sans Serif";
    float m_size = 8.25f;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikethrough = false;
    std::int16_t m_charset = 0;
    std::int16_t m_weight = 400;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace forms
