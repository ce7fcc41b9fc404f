/*
 * Edits one index text in one language together with its parameter names. Form_Load shows the
 * values given to the constructor, and OK copies the boxes back into the same members and sets
 * m_confirmed. Cancel unloads without changing them.
 */
#include "studio/services/IndexTextForm.h"

#include "core/Convert.h"
#include "win32/LocaleInfo.h"

namespace studio {

IndexTextForm::IndexTextForm(std::string text, core::Variant paramNames, long lcid, forms::FontPtr font)
    : Form("FStudioIndexText"),
      lblLanguage(Add<forms::Label>("lblLanguage")),
      txtText(Add<forms::TextBox>("txtText")),
      txtParamNames(Add<forms::TextBox>("txtParamNames")),
      cmdOk(Add<forms::CommandButton>("cmdOk")),
      cmdCancel(Add<forms::CommandButton>("cmdCancel")),
      m_text(std::move(text)),
      m_paramNames(std::move(paramNames)),
      m_lcid(lcid),
      m_font(std::move(font)) {
    Move(0, 0, 6000, 3600);
    lblLanguage.Move(120, 120, 5640, 255);
    txtText.Move(120, 420, 5640, 1335);
    txtParamNames.Move(120, 1860, 5640, 315);
    cmdOk.Move(3240, 2700, 1215, 375);
    cmdCancel.Move(4560, 2700, 1215, 375);
    LoadEvent.Subscribe([this] { Form_Load(); });
    cmdOk.Click.Subscribe([this] { cmdOk_Click(); });
    cmdCancel.Click.Subscribe([this] { Unload(); });
}

void IndexTextForm::Form_Load() {
    SetCaption("Index text");
    // Stays as the caption when the language name cannot be looked up.
    std::string language = "Language " + std::to_string(m_lcid);
    core::Try([&] { language = win32::GetLocaleInfo(m_lcid); });
    lblLanguage.SetCaption(language);
    txtText.SetMultiLine(true);
    // Without a font the box keeps its own.
    if (m_font) txtText.SetFont(m_font);
    txtText.SetText(m_text);
    txtParamNames.SetText(m_paramNames.IsNull() || m_paramNames.IsEmpty() ? "" : core::CStr(m_paramNames));
    cmdOk.SetCaption("OK");
    cmdCancel.SetCaption("Cancel");
    cmdCancel.SetCancel(true);
}

void IndexTextForm::cmdOk_Click() {
    m_text = txtText.Text();
    const std::string names = txtParamNames.Text();
    // A Null or Empty value left blank stays as it was instead of turning into "". Clearing
    // existing names does store "", and other input is stored as a string, so an untouched number
    // 5 becomes "5".
    if (!(names.empty() && (m_paramNames.IsNull() || m_paramNames.IsEmpty()))) m_paramNames = core::Variant(names);
    m_confirmed = true;
    Unload();
}

}  // namespace studio
