#pragma once
#include <string>

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/TextBox.h"

namespace studio {

// Shows a report's text, read only, with a Close button.
class ReportForm : public forms::Form {
public:
    explicit ReportForm(std::string text);

    forms::TextBox& txtReport;
    forms::CommandButton& cmdClose;

private:
    std::string m_text;
};

}  // namespace studio
