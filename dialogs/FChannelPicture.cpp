/*
 * Shows a picture, lets the user replace it from a file and reports through Cancel whether to keep
 * it. A newly chosen picture goes straight into img, so cancelling does not bring the old one
 * back; the caller must test Cancel before reading img.
 */
#include "dialogs/FChannelPicture.h"

#include "core/Error.h"
#include "dialogs/DialogSupport.h"
#include "forms/Runtime.h"
#include "foundation/MDialogs.h"
#include "foundation/MResources.h"

namespace pnalarm {

namespace {
constexpr long kHelpPicture = 20055;
}

FChannelPicture::FChannelPicture()
    : Form("FChannelPicture"),
      fra(Add<forms::Frame>("fra")),
      img(Add<forms::Image>("img", &fra)),
      cmdSearch(Add<forms::CommandButton>("cmdSearch")),
      cmdOk(Add<forms::CommandButton>("cmdOk")),
      cmdCancel(Add<forms::CommandButton>("cmdCancel")) {
    InstallFaultReport(*this);
    SetCaption("Bild");
    Move(0, 0, 6000, 4200);
    fra.Move(120, 60, 4335, 3495);
    img.Move(120, 240, 4095, 3135);
    cmdSearch.SetCaption("Durchsuchen");
    cmdSearch.Move(4560, 120, 1290, 375);
    // Enter opens the file choice, not OK; Escape cancels.
    cmdSearch.SetDefault(true);
    cmdOk.SetCaption("Ok");
    cmdOk.Move(4560, 600, 1290, 375);
    cmdCancel.SetCaption("Abbrechen");
    cmdCancel.Move(4560, 1080, 1290, 375);
    cmdCancel.SetCancel(true);
    for (forms::CommandButton* b : {&cmdSearch, &cmdOk, &cmdCancel}) b->SetHelpContextID(kHelpPicture);

    LoadEvent.Subscribe([this] { Form_Load(); });
    cmdSearch.Click.Subscribe([this] { cmdSearch_Click(); });
    cmdOk.Click.Subscribe([this] { cmdOk_Click(); });
    cmdCancel.Click.Subscribe([this] { cmdCancel_Click(); });
}

// Closing the window without OK thus counts as cancelled.
void FChannelPicture::Form_Load() { Cancel = true; }

void FChannelPicture::cmdSearch_Click() {
    try {
        std::string path = ShowStudioOpenDialog("", "", GetResourceText(1550), 0, hWnd());
        // A cancelled choice loads no file: the image becomes empty.
        img.SetPicture(forms::LoadPicture(path));
    } catch (const core::Error& e) {
        forms::MsgBox(std::to_string(e.Number) + "\r\n" + e.Description, forms::vbOKOnly);
    }
}

// Accepts whatever img holds, including an empty picture after a cancelled file choice.
void FChannelPicture::cmdOk_Click() {
    Cancel = false;
    Hide();
}

void FChannelPicture::cmdCancel_Click() {
    Cancel = true;
    Hide();
}

}  // namespace pnalarm
