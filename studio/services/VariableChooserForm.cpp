/*
 * Narrows a fixed list of names by a search text and keeps the one the person takes. The
 * constructor stores the names and wires the events; loading sets the captions and fills the list,
 * and each change of the search text fills it again. OK and a double click share one handler,
 * which stores the entry before closing, while Cancel closes and leaves the result empty.
 */
#include "studio/services/VariableChooserForm.h"

#include "core/Text.h"
#include "forms/Runtime.h"

namespace studio {

VariableChooserForm::VariableChooserForm(std::vector<std::string> names, std::string preselect, std::string kind)
    : Form("FStudioVariableChooser"),
      lblKind(Add<forms::Label>("lblKind")),
      txtSearch(Add<forms::TextBox>("txtSearch")),
      lstVariables(Add<forms::ListBox>("lstVariables")),
      cmdOk(Add<forms::CommandButton>("cmdOk")),
      cmdCancel(Add<forms::CommandButton>("cmdCancel")),
      m_names(std::move(names)),
      m_preselect(std::move(preselect)),
      m_kind(std::move(kind)) {
    Move(0, 0, 5400, 5400);
    lblKind.Move(120, 120, 5040, 255);
    txtSearch.Move(120, 420, 5040, 315);
    lstVariables.Move(120, 840, 5040, 3480);
    cmdOk.Move(2640, 4500, 1215, 375);
    cmdCancel.Move(3960, 4500, 1215, 375);
    LoadEvent.Subscribe([this] { Form_Load(); });
    txtSearch.Change.Subscribe([this] { txtSearch_Change(); });
    lstVariables.DblClick.Subscribe([this] { cmdOk_Click(); });
    cmdOk.Click.Subscribe([this] { cmdOk_Click(); });
    cmdCancel.Click.Subscribe([this] { Unload(); });
}

void VariableChooserForm::Form_Load() {
    SetCaption("Process variables");
    lblKind.SetCaption(m_kind);
    cmdOk.SetCaption("OK");
    cmdOk.SetDefault(true);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.SetCancel(true);
    Fill(m_preselect);
}

// Rebuilds the list and marks the entry equal to select. A search of blanks counts as empty and
// lets every name through; if the search filters select out, no entry is marked here.
void VariableChooserForm::Fill(const std::string& select) {
    const std::string search = core::Trim(txtSearch.Text());
    lstVariables.Clear();
    for (const auto& n : m_names)
        if (search.empty() || core::InStr(n, search, 1, true) > 0) lstVariables.AddItem(n);
    for (int i = 0; i < lstVariables.ListCount(); ++i)
        if (core::TextEqual(lstVariables.List(i), select)) {
            lstVariables.SetListIndex(i);
            break;
        }
}

void VariableChooserForm::txtSearch_Change() {
    const int i = lstVariables.ListIndex();
    // The name is read into a string of its own before Fill clears the list it came from.
    Fill(i >= 0 ? lstVariables.List(i) : std::string());
}

std::string VariableChooserForm::ListText() const {
    std::vector<std::string> items;
    for (int i = 0; i < lstVariables.ListCount(); ++i) items.push_back(lstVariables.List(i));
    return core::Join(items, "|");
}

void VariableChooserForm::cmdOk_Click() {
    const int i = lstVariables.ListIndex();
    if (i < 0) {
        forms::Beep();  // nothing chosen yet
        return;
    }
    // Stored before the window closes, for the caller to read through Result.
    m_result = lstVariables.List(i);
    Unload();
}

}  // namespace studio
