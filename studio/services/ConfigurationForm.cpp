/*
 * Fills a window with a project's name, database and languages and records which language is
 * picked as the project language. The constructor stores the data and connects the events,
 * Form_Load fills the controls, and OK stores the choice before unloading. Cancel only unloads, so
 * the confirmed flag stays false and the language keeps the value passed in.
 */
#include "studio/services/ConfigurationForm.h"

#include "core/Error.h"
#include "win32/LocaleInfo.h"

namespace studio {

namespace {
std::string LanguageName(long lcid) {
    // The bare number is set first and remains the name if the lookup fails.
    std::string name = std::to_string(lcid);
    core::Try([&] { name = win32::GetLocaleInfo(lcid) + " (" + std::to_string(lcid) + ")"; });
    return name;
}
}  // namespace

ConfigurationForm::ConfigurationForm(std::string project, std::string database, std::vector<long> languages,
                                     long projectLanguage)
    : Form("FStudioConfiguration"),
      lblProject(Add<forms::Label>("lblProject")),
      lblDatabase(Add<forms::Label>("lblDatabase")),
      lstLanguages(Add<forms::ListBox>("lstLanguages")),
      cmbProjectLanguage(Add<forms::ComboBox>("cmbProjectLanguage")),
      cmdOk(Add<forms::CommandButton>("cmdOk")),
      cmdCancel(Add<forms::CommandButton>("cmdCancel")),
      m_project(std::move(project)),
      m_database(std::move(database)),
      m_languages(std::move(languages)),
      m_projectLanguage(projectLanguage) {
    Move(0, 0, 6000, 4800);
    lblProject.Move(120, 120, 5640, 255);
    lblDatabase.Move(120, 420, 5640, 255);
    lstLanguages.Move(120, 780, 5640, 2040);
    cmbProjectLanguage.Move(120, 2940, 5640, 315);
    cmdOk.Move(3240, 3600, 1215, 375);
    cmdCancel.Move(4560, 3600, 1215, 375);
    LoadEvent.Subscribe([this] { Form_Load(); });
    cmdOk.Click.Subscribe([this] { cmdOk_Click(); });
    cmdCancel.Click.Subscribe([this] { Unload(); });
}

void ConfigurationForm::Form_Load() {
    SetCaption("Project configuration");
    lblProject.SetCaption(m_project);
    lblDatabase.SetCaption(m_database);
    cmbProjectLanguage.SetStyle(forms::vbComboDropdownList);
    // Both lists keep the order of m_languages, so a list index is also an index into that vector;
    // cmdOk_Click depends on it, so neither list may be sorted.
    for (long lcid : m_languages) {
        lstLanguages.AddItem(LanguageName(lcid));
        cmbProjectLanguage.AddItem(LanguageName(lcid));
        if (lcid == m_projectLanguage) cmbProjectLanguage.SetListIndex(cmbProjectLanguage.ListCount() - 1);
    }
    // A project language outside the list falls back to the first: 1036 with {1031, 1033}
    // preselects 1031.
    if (cmbProjectLanguage.ListIndex() < 0 && !m_languages.empty()) cmbProjectLanguage.SetListIndex(0);
    cmdOk.SetCaption("OK");
    cmdOk.SetDefault(true);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.SetCancel(true);
}

void ConfigurationForm::cmdOk_Click() {
    // The index is -1 when there are no languages, and the answer is then 0.
    const int i = cmbProjectLanguage.ListIndex();
    m_projectLanguage = i >= 0 ? m_languages.at(static_cast<std::size_t>(i)) : 0;
    m_confirmed = true;
    Unload();
}

}  // namespace studio
