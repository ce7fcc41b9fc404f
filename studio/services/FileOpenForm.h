#pragma once
#include <string>
#include <vector>

#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/TextBox.h"
#include "studio/services/FileFilter.h"

namespace studio {

// The studio's open-file window: the folder, its subfolders ("[name]", "[..]" for the parent) and
// the files the chosen filter lets through, a file name box, the filter box, Open and Cancel.
// A double click opens a folder or takes a file; Open with a folder name opens that folder; with
// mustExist a missing file is refused with a message and the window stays.
class FileOpenForm : public forms::Form {
public:
    FileOpenForm(std::string title, const std::string& initial, std::vector<FileFilterEntry> filters, bool mustExist);

    // The chosen file's full path; "" until Open succeeded (and after Cancel).
    const std::string& Result() const { return m_result; }
    const std::string& Folder() const { return m_folder; }
    // The file list's entries as shown, "|"-separated (for tests and diagnostics).
    std::string ListText() const;

    forms::Label& lblFolder;
    forms::ListBox& lstFiles;
    forms::TextBox& txtFileName;
    forms::ComboBox& cmbFilter;
    forms::CommandButton& cmdOpen;
    forms::CommandButton& cmdCancel;

private:
    void Form_Load();
    void lstFiles_Click();
    void lstFiles_DblClick();
    void cmbFilter_Click();
    void cmdOpen_Click();
    void cmdCancel_Click();
    void ShowFolder(const std::string& folder);

    std::string m_title;
    std::vector<FileFilterEntry> m_filters;
    bool m_mustExist;
    std::string m_folder;
    std::string m_presetName;
    std::vector<std::string> m_entries;  // what each list entry names: a folder path or a file name
    std::vector<bool> m_isFolder;
    std::string m_result;
};

}  // namespace studio
