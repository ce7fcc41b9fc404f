/*
 * Presents colour and font dialogs through the current modal driver. The properties preset
 * m_values, Run lends the driver a copy of them, and the person's choice comes back into the same
 * properties when the driver reports acceptance.
 */
#include "forms/CommonDialog.h"

#include "forms/ModalDriver.h"

namespace forms {

CommonDialog::CommonDialog() {
    SetTabStop(false);
    m_values.FontName = "MS Sans Serif";
}

const MemberTable& CommonDialog::Members() const {
    static const MemberTable t =
        MembersOf<CommonDialog>(&Control::ClassMembers())
            .Prop("Flags", &CommonDialog::Flags, &CommonDialog::SetFlags)
            .Prop("CancelError", &CommonDialog::CancelError, &CommonDialog::SetCancelError)
            .Prop("Color", &CommonDialog::Color, &CommonDialog::SetColor)
            .Prop("FontName", &CommonDialog::FontName, &CommonDialog::SetFontName)
            .Prop("FontSize", &CommonDialog::FontSize, &CommonDialog::SetFontSize)
            .Prop("FontBold", &CommonDialog::FontBold, &CommonDialog::SetFontBold)
            .Prop("FontItalic", &CommonDialog::FontItalic, &CommonDialog::SetFontItalic)
            .Prop("FontStrikethru", &CommonDialog::FontStrikethru, &CommonDialog::SetFontStrikethru)
            .Prop("FontUnderline", &CommonDialog::FontUnderline, &CommonDialog::SetFontUnderline)
            .Call("ShowColor", [](CommonDialog& d, std::vector<core::Variant>&) { d.ShowColor(); })
            .Call("ShowFont", [](CommonDialog& d, std::vector<core::Variant>&) { d.ShowFont(); })
            .Table();
    return t;
}

void CommonDialog::SetFontSize(float v) {
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(v > 0)) throw core::Error(380, "Invalid property value: FontSize");
    m_values.FontSize = v;
}

void CommonDialog::ShowColor() { Run(Kind::Color); }
void CommonDialog::ShowFont() { Run(Kind::Font); }

void CommonDialog::Run(Kind kind) {
    ModalDriver* driver = CurrentModalDriver();
    if (!driver) throw core::Error(core::err::InvalidProcedureCall, "No modal driver: cannot show the common dialog " + Name());
    // Holds a reference for the length of the dialog, since code that runs meanwhile could release
    // the control and m_values is written afterwards. It is null when no shared_ptr owns the
    // control.
    auto keep = weak_from_this().lock();
    // The driver edits a copy, so whatever was changed before a cancel is dropped with it.
    CommonDialogChoice choice = m_values;
    if (driver->RunCommonDialog(*this, kind, choice)) {
        m_values = choice;
        return;
    }
    // Without CancelError a cancel returns normally, and the caller sees only that the values are
    // unchanged.
    if (m_cancelError) throw core::Error(cdlCancel, "Cancel was selected.");
}

}  // namespace forms
