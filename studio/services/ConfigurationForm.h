#pragma once
#include <string>
#include <vector>

#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ListBox.h"

namespace studio {

// Shows a project's database and languages; the project language can be chosen among them.
class ConfigurationForm : public forms::Form {
public:
    ConfigurationForm(std::string project, std::string database, std::vector<long> languages, long projectLanguage);

    bool Confirmed() const { return m_confirmed; }
    // The language chosen (0 when the project has none).
    long ProjectLanguage() const { return m_projectLanguage; }

    forms::Label& lblProject;
    forms::Label& lblDatabase;
    forms::ListBox& lstLanguages;
    forms::ComboBox& cmbProjectLanguage;
    forms::CommandButton& cmdOk;
    forms::CommandButton& cmdCancel;

private:
    void Form_Load();
    void cmdOk_Click();

    std::string m_project;
    std::string m_database;
    std::vector<long> m_languages;
    long m_projectLanguage;
    bool m_confirmed = false;
};

}  // namespace studio
