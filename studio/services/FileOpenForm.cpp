/*
 * Lets a person browse folders and choose a file, leaving its full path in m_result. ShowFolder
 * rebuilds the list and the two vectors that describe its entries; it runs when a filter is
 * chosen, a folder is double-clicked or a folder name is opened. Clicking a file copies its name
 * into the name box, and cmdOpen_Click works from that box alone, so typed and clicked names take
 * the same path.
 */
#include "studio/services/FileOpenForm.h"

#include <algorithm>
#include <filesystem>

#include "core/Text.h"
#include "forms/Runtime.h"

namespace fs = std::filesystem;

namespace studio {

namespace {

// A Windows-style initial value ("C:\Data\", "Pictures\a.bmp") names the same thing with "/".
std::string Slashes(std::string s) {
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    // With the error code, a missing or unreadable path counts as no folder instead of throwing.
    return fs::is_directory(path, ec);
}

}  // namespace

FileOpenForm::FileOpenForm(std::string title, const std::string& initial, std::vector<FileFilterEntry> filters,
                           bool mustExist)
    : Form("FStudioFileOpen"),
      lblFolder(Add<forms::Label>("lblFolder")),
      lstFiles(Add<forms::ListBox>("lstFiles")),
      txtFileName(Add<forms::TextBox>("txtFileName")),
      cmbFilter(Add<forms::ComboBox>("cmbFilter")),
      cmdOpen(Add<forms::CommandButton>("cmdOpen")),
      cmdCancel(Add<forms::CommandButton>("cmdCancel")),
      m_title(std::move(title)),
      m_filters(std::move(filters)),
      m_mustExist(mustExist) {
    Move(0, 0, 7200, 5400);
    lblFolder.Move(120, 120, 6840, 255);
    lstFiles.Move(120, 420, 6840, 3240);
    txtFileName.Move(120, 3780, 5520, 315);
    cmdOpen.Move(5760, 3780, 1215, 375);
    cmbFilter.Move(120, 4260, 5520, 315);
    cmdCancel.Move(5760, 4260, 1215, 375);
    std::error_code ec;
    std::string start = Slashes(initial);
    // An empty value starts in the current folder. A trailing "/" marks a folder even if it does
    // not exist. Otherwise "Pictures/a.bmp" splits into the folder "Pictures" and the preset name
    // "a.bmp".
    if (start.empty()) {
        m_folder = fs::current_path(ec).string();
    } else if (start.back() == '/' || IsFolder(start)) {
        m_folder = start;
    } else {
        fs::path p(start);
        m_folder = p.has_parent_path() ? p.parent_path().string() : fs::current_path(ec).string();
        m_presetName = p.filename().string();
    }
    // At least one filter must exist, because Form_Load selects entry 0 and ShowFolder reads its
    // pattern.
    if (m_filters.empty()) m_filters.push_back({"All files", "*.*"});

    LoadEvent.Subscribe([this] { Form_Load(); });
    lstFiles.Click.Subscribe([this] { lstFiles_Click(); });
    lstFiles.DblClick.Subscribe([this] { lstFiles_DblClick(); });
    cmbFilter.Click.Subscribe([this] { cmbFilter_Click(); });
    cmdOpen.Click.Subscribe([this] { cmdOpen_Click(); });
    cmdCancel.Click.Subscribe([this] { cmdCancel_Click(); });
}

void FileOpenForm::Form_Load() {
    SetCaption(m_title.empty() ? "Open" : m_title);
    cmdOpen.SetCaption("&Open");
    cmdOpen.SetDefault(true);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.SetCancel(true);
    cmbFilter.SetStyle(forms::vbComboDropdownList);
    for (const auto& f : m_filters) cmbFilter.AddItem(f.Description);
    txtFileName.SetText(m_presetName);
    cmbFilter.SetListIndex(0);  // Click fills the list
}

void FileOpenForm::ShowFolder(const std::string& folder) {
    std::error_code ec;
    // The path is copied into p before anything else changes: callers pass m_folder or an element
    // of m_entries, and both are overwritten below, so folder must not be read after this line.
    fs::path p = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    m_folder = p.string();
    lblFolder.SetCaption(m_folder);
    std::vector<std::string> folders, files;
    // With no filter selected the index is -1, and the first filter applies.
    const std::string patterns = m_filters.at(std::max(cmbFilter.ListIndex(), 0)).Pattern;
    // A folder that cannot be read sets ec and ends the loop, which leaves its list without files
    // or subfolders.
    for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_directory(ec))
            folders.push_back(name);
        else if (MatchesFilePattern(name, patterns))
            files.push_back(name);
    }
    auto byText = [](const std::string& a, const std::string& b) { return core::TextLess(a, b); };
    std::sort(folders.begin(), folders.end(), byText);
    std::sort(files.begin(), files.end(), byText);
    // The list, m_entries and m_isFolder are cleared together and grow by one entry each, so one
    // index fits all three.
    lstFiles.Clear();
    m_entries.clear();
    m_isFolder.clear();
    // A root such as "/" is its own parent and gets no "[..]" entry.
    if (p.has_parent_path() && p.parent_path() != p) {
        lstFiles.AddItem("[..]");
        m_entries.push_back(p.parent_path().string());
        m_isFolder.push_back(true);
    }
    for (const auto& f : folders) {
        lstFiles.AddItem("[" + f + "]");
        m_entries.push_back((p / f).string());
        m_isFolder.push_back(true);
    }
    for (const auto& f : files) {
        lstFiles.AddItem(f);
        m_entries.push_back(f);
        m_isFolder.push_back(false);
    }
}

std::string FileOpenForm::ListText() const {
    std::vector<std::string> items;
    for (int i = 0; i < lstFiles.ListCount(); ++i) items.push_back(lstFiles.List(i));
    return core::Join(items, "|");
}

void FileOpenForm::lstFiles_Click() {
    int i = lstFiles.ListIndex();
    // Clicking a folder leaves the name box as it is.
    if (i >= 0 && !m_isFolder.at(static_cast<std::size_t>(i))) txtFileName.SetText(m_entries.at(static_cast<std::size_t>(i)));
}

void FileOpenForm::lstFiles_DblClick() {
    int i = lstFiles.ListIndex();
    if (i < 0) return;
    if (m_isFolder.at(static_cast<std::size_t>(i)))
        ShowFolder(m_entries.at(static_cast<std::size_t>(i)));
    else
        cmdOpen_Click();
}

void FileOpenForm::cmbFilter_Click() { ShowFolder(m_folder); }

void FileOpenForm::cmdOpen_Click() {
    const std::string name = Slashes(core::Trim(txtFileName.Text()));
    if (name.empty()) return;
    fs::path p(name);
    // A relative name is resolved against the folder shown, not the current folder of the process.
    if (p.is_relative()) p = fs::path(m_folder) / p;
    // Tested before the existence check, so that a folder name is browsed and never returned as
    // the result.
    if (IsFolder(p.string())) {
        txtFileName.SetText("");
        ShowFolder(p.string());
        return;
    }
    std::error_code ec;
    if (m_mustExist && !fs::exists(p, ec)) {
        forms::MsgBox(p.string() + "\nThe file was not found. Check the file name and try again.", forms::vbOKOnly,
                      Caption());
        return;
    }
    // Resolves links and ".." but accepts a file that does not exist yet, as is allowed without
    // m_mustExist. If it fails, the path is tidied as plain text instead.
    m_result = fs::weakly_canonical(p, ec).string();
    if (ec) m_result = p.lexically_normal().string();
    Unload();
}

void FileOpenForm::cmdCancel_Click() {
    m_result.clear();
    Unload();
}

}  // namespace studio
