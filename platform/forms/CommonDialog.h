#pragma once
#include <cstdint>
#include <string>

#include "forms/Control.h"

namespace forms {

constexpr std::int32_t cdlCCRGBInit = 1;
constexpr std::int32_t cdlCFScreenFonts = 1;
constexpr long cdlCancel = 32755;

// What a colour or font dialog shows and the person changes.
struct CommonDialogChoice {
    std::int32_t Color = 0;
    std::string FontName;
    float FontSize = 8;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontStrikethru = false;
    bool FontUnderline = false;
};

// The common dialog control: ShowColor and ShowFont run through the ModalDriver with the preset
// values; OK takes the person's choice, Cancel keeps the presets (and with CancelError raises 32755).
class CommonDialog : public Control {
public:
    enum class Kind { Color, Font };
    CommonDialog();
    std::string TypeName() const override { return "CommonDialog"; }
    const MemberTable& Members() const override;

    std::int32_t Flags() const { return m_flags; }
    void SetFlags(std::int32_t v) { m_flags = v; }
    bool CancelError() const { return m_cancelError; }
    void SetCancelError(bool v) { m_cancelError = v; }
    std::int32_t Color() const { return m_values.Color; }
    void SetColor(std::int32_t v) { m_values.Color = v; }
    const std::string& FontName() const { return m_values.FontName; }
    void SetFontName(const std::string& v) { m_values.FontName = v; }
    float FontSize() const { return m_values.FontSize; }
    void SetFontSize(float v);
    bool FontBold() const { return m_values.FontBold; }
    void SetFontBold(bool v) { m_values.FontBold = v; }
    bool FontItalic() const { return m_values.FontItalic; }
    void SetFontItalic(bool v) { m_values.FontItalic = v; }
    bool FontStrikethru() const { return m_values.FontStrikethru; }
    void SetFontStrikethru(bool v) { m_values.FontStrikethru = v; }
    bool FontUnderline() const { return m_values.FontUnderline; }
    void SetFontUnderline(bool v) { m_values.FontUnderline = v; }

    void ShowColor();
    void ShowFont();

private:
    void Run(Kind kind);
    std::int32_t m_flags = 0;
    bool m_cancelError = false;
    CommonDialogChoice m_values;
};

}  // namespace forms
