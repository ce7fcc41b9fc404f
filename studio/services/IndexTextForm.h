#pragma once
#include <string>

#include "core/Variant.h"
#include "forms/CommandButton.h"
#include "forms/Font.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/TextBox.h"

namespace studio {

// Edits an index text in one language and the names of its parameters.
class IndexTextForm : public forms::Form {
public:
    IndexTextForm(std::string text, core::Variant paramNames, long lcid, forms::FontPtr font);

    bool Confirmed() const { return m_confirmed; }
    const std::string& Text() const { return m_text; }
    // A Null stays Null when the person left the names empty.
    const core::Variant& ParamNames() const { return m_paramNames; }

    forms::Label& lblLanguage;
    forms::TextBox& txtText;
    forms::TextBox& txtParamNames;
    forms::CommandButton& cmdOk;
    forms::CommandButton& cmdCancel;

private:
    void Form_Load();
    void cmdOk_Click();

    std::string m_text;
    core::Variant m_paramNames;
    long m_lcid;
    forms::FontPtr m_font;
    bool m_confirmed = false;
};

}  // namespace studio
