#pragma once
#include <string>
#include <vector>

#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/TextBox.h"

namespace studio {

// Chooses a process variable: the list of names, a search box that narrows it (the names containing
// the text, ignoring case), OK and Cancel. A double click takes the entry.
class VariableChooserForm : public forms::Form {
public:
    VariableChooserForm(std::vector<std::string> names, std::string preselect, std::string kind);

    // The chosen name; "" until OK was pressed with an entry selected.
    const std::string& Result() const { return m_result; }
    std::string ListText() const;

    forms::Label& lblKind;
    forms::TextBox& txtSearch;
    forms::ListBox& lstVariables;
    forms::CommandButton& cmdOk;
    forms::CommandButton& cmdCancel;

private:
    void Form_Load();
    void txtSearch_Change();
    void cmdOk_Click();
    void Fill(const std::string& select);

    std::vector<std::string> m_names;
    std::string m_preselect;
    std::string m_kind;
    std::string m_result;
};

}  // namespace studio
