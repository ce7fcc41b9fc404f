#pragma once
#include <cstdint>
#include <memory>

#include "forms/CommonDialog.h"
#include "forms/Control.h"

namespace studio {

// The studio's colour selection control: a colour swatch. A click, Space or Enter opens the colour
// dialog (through the ModalDriver) with the current colour; OK with another colour sets it and
// raises Change. Setting Color in code raises nothing. Color is an RGB value (0x00BBGGRR).
class PNColorSelect : public forms::Control {
public:
    PNColorSelect();
    PNColorSelect(const PNColorSelect& other);
    std::string TypeName() const override { return "PNColorSelect"; }
    const forms::MemberTable& Members() const override;
    std::shared_ptr<forms::Control> Clone() const override { return std::make_shared<PNColorSelect>(*this); }
    bool TakesFocus() const override { return true; }

    std::int32_t Color() const { return m_color; }
    // Error 380 for a value that is no RGB colour.
    void SetColor(std::int32_t v);

    void InputClick() override;
    bool InputKey(int keyCode, int shift) override;

    forms::Event<> Change;  // the person chose another colour

private:
    std::int32_t m_color = 0;
    std::shared_ptr<forms::CommonDialog> m_dialog;
};

}  // namespace studio
