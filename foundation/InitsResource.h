#pragma once
#include <string>
#include <string_view>

namespace pnalarm {

// The default settings text of the given name (resource type "INITS") as carried by the component.
// Raises core::Error 326 when the component has no such resource.
std::string LoadInitsResource(std::string_view name);

}  // namespace pnalarm
