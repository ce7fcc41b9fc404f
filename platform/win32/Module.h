#pragma once
#include <string>

namespace win32 {

// Full path of the loaded library (or program) that holds address; error 5 when none does.
std::string GetModuleFileName(const void* addressInModule);

}  // namespace win32
