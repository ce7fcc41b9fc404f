#pragma once
#include <optional>

#include "core/Error.h"

namespace com {

// The error behind a failed module export (whose result is only an HRESULT): the export leaves it
// here, the caller takes it. Per thread.
void SetErrorInfo(const core::Error& error);
// Takes the error left by the last failed export on this thread, and clears it.
std::optional<core::Error> GetErrorInfo();

}  // namespace com
