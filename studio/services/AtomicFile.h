#pragma once
#include <optional>
#include <string>

namespace studio {

// The bytes of a file; nothing when it does not exist. Any other failure raises core::Error 75.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Writes a temporary file beside path and renames it over path, so a reader sees the old or the
// new file, never half of one. Raises core::Error 75 naming the file.
void ReplaceFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace studio
