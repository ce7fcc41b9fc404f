#include "dialogs/FIcon.h"

#include "core/Error.h"
#include "dialogs/DialogSupport.h"
#include "forms/Runtime.h"
#include "foundation/MDialogs.h"
#include "foundation/MResources.h"

namespace pnalarm {

namespace {
constexpr long kHelpIcon = 20055;
}

FIcon::FIcon()
    : Form("FIcon"),
      Frame1(Add<forms::Frame>("Frame1")),
      imgIcon(Add<forms::Image>("imgIcon", &Frame1)),
      cmdSearch(Add<forms::CommandButton>("cmdSearch", &Frame1)),
      cmdOk(Add<forms::CommandButton>("cmdOk")),
      cmdCancel(Add<forms::CommandButton>("cmdCancel")) {
    InstallFaultReport(*this);
    Move(0, 0, 4200, 2400);
    Frame1.Move(120, 60, 2535, 1815);
    imgIcon.Move(240, 300, 480, 480);
    cmdSearch.Move(240, 1200, 2055, 375);
    cmdOk.Move(2880, 120, 1095, 375);
    cmdOk.SetDefault(true);
    cmdCancel.Move(2880, 600, 1095, 375);
    cmdCancel.SetCancel(true);
    SetHelpContextID(kHelpIcon);
    for (forms::Control* c : Controls()) c->SetHelpContextID(kHelpIcon);

    LoadEvent.Subscribe([this] { Form_Load(); });
    Activate.Subscribe([this] { Form_Activate(); });
    cmdSearch.Click.Subscribe([this] { cmdSearch_Click(); });
    cmdOk.Click.Subscribe([this] { cmdOk_Click(); });
    cmdCancel.Click.Subscribe([this] { cmdCancel_Click(); });
}

void FIcon::Form_Load() {
    SetCaption(GetResourceText(901));
    cmdSearch.SetCaption(GetResourceText(902));
    cmdOk.SetCaption(GetResourceText(10));
    cmdCancel.SetCaption(GetResourceText(11));
}

// Resetting here makes a reused dialog forget an earlier OK, so closing it by other means counts
// as cancelled.
void FIcon::Form_Activate() { Cancel = true; }

void FIcon::cmdOk_Click() {
    Cancel = false;
    Hide();
}

void FIcon::cmdCancel_Click() {
    Cancel = true;
    Hide();
}

void FIcon::cmdSearch_Click() {
    try {
        std::string path = ShowStudioOpenDialog(GetResourceText(723), "", GetResourceText(724), kIconFileFlags, 0);
        if (!path.empty()) {
            // LoadPicture runs before SetPicture, so a file that fails to load leaves the current
            // icon in place.
            imgIcon.SetPicture(forms::LoadPicture(path));
            imgIcon.Refresh();
        }
    } catch (const core::Error&) {
        forms::MsgBox(GetResourceText(719), forms::vbOKOnly);
    }
}

}  // namespace pnalarm
