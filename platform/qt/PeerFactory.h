#pragma once
#include <functional>
#include <memory>

#include "qt/WidgetPeer.h"

namespace qtpeer {

// The widget peer for a control of the form; nullptr for kinds without a widget (image lists, the
// common dialog; menus have their own peer).
std::unique_ptr<WidgetPeer> MakePeer(FormPeer& form, forms::Control& control);

// Peers for kinds the platform does not know (controls of the studio): asked first, in the order
// added; a maker answers nullptr for kinds that are not its own.
using PeerMaker = std::function<std::unique_ptr<WidgetPeer>(FormPeer&, forms::Control&)>;
void AddPeerMaker(PeerMaker maker);

}  // namespace qtpeer
