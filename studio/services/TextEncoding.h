#pragma once
#include <string>
#include <string_view>

namespace studio {

bool IsValidUtf8(std::string_view bytes);
// Windows-1252 bytes as UTF-8 (the five unassigned bytes map to the C1 controls, as Windows does).
std::string Windows1252ToUtf8(std::string_view bytes);
// UTF-8 as it is, anything else read as Windows-1252.
std::string DecodeText(std::string_view bytes);

}  // namespace studio
