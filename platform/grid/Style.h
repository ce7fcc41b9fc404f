#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/Object.h"
#include "forms/Font.h"

namespace grid {

// Colours and font of a column or a cell. A regex cell style keeps a copy made when it was added.
class Style : public core::Object {
public:
    Style();
    Style(const Style& other);
    Style& operator=(const Style& other);
    std::string TypeName() const override { return "Style"; }
    core::Variant GetMember(std::string_view name, const std::vector<core::Variant>& args) override;
    void SetMember(std::string_view name, const std::vector<core::Variant>& args, const core::Variant& value) override;

    std::int32_t BackColor() const { return m_backColor; }
    void SetBackColor(std::int32_t v) { m_backColor = v; }
    std::int32_t ForeColor() const { return m_foreColor; }
    void SetForeColor(std::int32_t v) { m_foreColor = v; }
    const forms::FontPtr& Font() const { return m_font; }
    void SetFont(const forms::FontPtr& font);
    // The font is the style's own once it was set or changed; until then the cells show the
    // grid's font.
    bool HasOwnFont() const { return *m_ownFont; }

    // "back 255, fore 0" for tests and diagnostics.
    std::string Describe() const;

private:
    std::int32_t m_backColor = 0xFFFFFF;
    std::int32_t m_foreColor = 0;
    void WatchFont();
    forms::FontPtr m_font;
    // Shared with the font's change handler, which may outlive the style with the font.
    std::shared_ptr<bool> m_ownFont = std::make_shared<bool>(false);
};

using StylePtr = std::shared_ptr<Style>;

}  // namespace grid
