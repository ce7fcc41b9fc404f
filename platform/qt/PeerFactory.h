#pragma once
#include <memory>

#include "qt/WidgetPeer.h"

namespace qtpeer {

// The widget peer for a control of the form; nullptr for kinds without a widget (image lists, the
// common dialog; menus have their own peer).
std::unique_ptr<WidgetPeer> MakePeer(FormPeer& form, forms::Control& control);

}  // namespace qtpeer
