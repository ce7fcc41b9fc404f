#pragma once
#include <string>
#include <vector>

namespace qtpeer {
class FormPeer;
}

// Two controls that may lie over each other by design (a name ending in '*' stands for every
// element and every name that begins so).
struct AllowedOverlap {
    std::string a, b;
};

// The layout of a form's window as it is on screen now: every visible control lies inside its
// container's client area (the form's, a frame's below its title, a tab control's below its tabs),
// no visible control lies over another one of the same container, and the text of every label,
// check box, option button, command button, locked text box, frame and tab, and every entry of a
// drop-down list, fits its control at the control's font.
// Returns one line per problem.
std::vector<std::string> CheckLayout(const qtpeer::FormPeer& peer, const std::vector<AllowedOverlap>& allowed = {});
