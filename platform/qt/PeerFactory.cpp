/*
 * Picks the peer class for a control by its runtime type. MakePeer first asks the makers
 * registered through AddPeerMaker and then tries the built-in kinds one by one; the first match
 * wins. The registry is shared by the whole process, so a maker has to be added before the
 * controls it serves get their peers.
 */
#include "qt/PeerFactory.h"

#include <vector>

#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Frame.h"
#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/ListView.h"
#include "forms/OptionButton.h"
#include "forms/PictureBox.h"
#include "forms/StatusBar.h"
#include "forms/TabbedDialog.h"
#include "forms/TextBox.h"
#include "grid/DataGrid.h"
#include "forms/Toolbar.h"
#include "qt/ButtonPeer.h"
#include "qt/CheckBoxPeer.h"
#include "qt/ComboBoxPeer.h"
#include "qt/FramePeer.h"
#include "qt/GridPeer.h"
#include "qt/ImagePeer.h"
#include "qt/LabelPeer.h"
#include "qt/ListBoxPeer.h"
#include "qt/ListViewPeer.h"
#include "qt/OptionButtonPeer.h"
#include "qt/PictureBoxPeer.h"
#include "qt/StatusBarPeer.h"
#include "qt/TabbedDialogPeer.h"
#include "qt/TextBoxPeer.h"
#include "qt/ToolbarPeer.h"

namespace qtpeer {

namespace {
// A static inside the function is created on first use, so a maker can be added even while other
// static objects are still being initialised.
std::vector<PeerMaker>& Makers() {
    static std::vector<PeerMaker> makers;
    return makers;
}
}  // namespace

// A maker must not call this while it is being asked: push_back can move the vector that MakePeer
// is walking through.
void AddPeerMaker(PeerMaker maker) { Makers().push_back(std::move(maker)); }

std::unique_ptr<WidgetPeer> MakePeer(FormPeer& form, forms::Control& c) {
    // Since the makers come before the built-in kinds, one that answers for a label, say, replaces
    // LabelPeer for it.
    for (const PeerMaker& make : Makers())
        if (auto peer = make(form, c)) return peer;
    // dynamic_cast also accepts derived classes. If one kind in this chain derives from another,
    // the derived one must be tested first, or it gets the peer of its base.
    if (auto* x = dynamic_cast<forms::Label*>(&c)) return std::make_unique<LabelPeer>(form, *x);
    if (auto* x = dynamic_cast<forms::TextBox*>(&c)) return std::make_unique<TextBoxPeer>(form, *x);
    if (auto* x = dynamic_cast<forms::CommandButton*>(&c)) return std::make_unique<ButtonPeer>(form, *x);
    if (auto* x = dynamic_cast<forms::CheckBox*>(&c)) return std::make_unique<CheckBoxPeer>(form, *x);
    if (auto* x = dynamic_cast<forms::OptionButton*>(&c)) return std::make_unique<OptionButtonPeer>(form, *x);
    if (auto* x = dynamic_cast<forms::ComboBox*>(&c)) return std::make_unique<ComboBoxPeer>(form, *x);
    if (auto* x = dynamic_cast<forms::ListBox*>(&c)) return std::make_unique<ListBoxPeer>(form, *x);
    if (auto* x = dynamic_cast<forms::Frame*>(&c)) return std::make_unique<FramePeer>(form, *x);
    if (auto* x = dynamic_cast<forms::Image*>(&c)) return std::make_unique<ImagePeer>(form, *x);
    if (auto* x = dynamic_cast<forms::PictureBox*>(&c)) return std::make_unique<PictureBoxPeer>(form, *x);
    if (auto* x = dynamic_cast<forms::Toolbar*>(&c)) return std::make_unique<ToolbarPeer>(form, *x);
    if (auto* x = dynamic_cast<forms::StatusBar*>(&c)) return std::make_unique<StatusBarPeer>(form, *x);
    if (auto* x = dynamic_cast<forms::ListView*>(&c)) return std::make_unique<ListViewPeer>(form, *x);
    if (auto* x = dynamic_cast<forms::TabbedDialog*>(&c)) return std::make_unique<TabbedDialogPeer>(form, *x);
    if (auto* x = dynamic_cast<grid::DataGrid*>(&c)) return std::make_unique<GridPeer>(form, *x);
    // No maker and no cast matched; the caller must be ready for a control without a widget.
    return nullptr;
}

}  // namespace qtpeer
