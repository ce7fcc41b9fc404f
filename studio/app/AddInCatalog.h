#pragma once
#include <string>
#include <vector>

namespace studio {

// The add-ins registered in the registry store: the registered classes named "<library>.Connect"
// (an add-in's creatable class), in the order of the store. Whether one really is an add-in shows
// when it is created: it must answer CPN4Extensibility.
std::vector<std::string> RegisteredAddIns();

}  // namespace studio
