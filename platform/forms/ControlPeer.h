#pragma once
#include <functional>
#include <string_view>

namespace forms {

class Control;
class Form;

// What a visible counterpart of a control (a Qt widget) implements. The runtime owns all state;
// the peer is told when a property changes and shows it. What the person does in the widget the
// peer passes back through forms::UserInput, never by setting properties behind the runtime's back.
class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    // property: the changed member's name ("Text", "Visible", "ListIndex", "Items", "Controls",
    // "Font", ...). Called after the change, before any event the change raises.
    virtual void PropertyChanged(Control& control, std::string_view property) = 0;
    // The control is going away; the peer must drop its pointer.
    virtual void ControlDestroyed(Control& control) = 0;
};

// Asked for the peers of a form (and its controls) when a form without a peer is shown; the Qt
// layer installs one, tests and the headless runtime need none. Returns the previous factory.
using PeerFactory = std::function<void(Form&)>;
PeerFactory SetPeerFactory(PeerFactory factory);

}  // namespace forms
