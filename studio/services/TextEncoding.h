#pragma once
#include <string>
#include <string_view>

namespace studio {

bool IsValidUtf8(std::string_view bytes);
// Windows-1252 bytes as UTF-8 (the five unassigned bytes map to the C1 controls, as Windows does).
std::string Windows1252ToUtf8(std::string_view bytes);
// UTF-8 as it is, anything else read as Windows-1252.
std::string DecodeText(std::string_view bytes);
// UTF-16 bytes (no byte-order mark) as UTF-8; a lone surrogate or a last odd byte becomes U+FFFD
// and clears *complete.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian, bool* complete = nullptr);
// UTF-8 (as IsValidUtf8 accepts it) as UTF-16 bytes, without a byte-order mark.
std::string Utf8ToUtf16(std::string_view text, bool bigEndian);

}  // namespace studio
