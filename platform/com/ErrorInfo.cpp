/*
 * Holds at most one error per thread; a second set replaces one not yet taken.
 */
#include "com/ErrorInfo.h"

namespace com {

namespace {
thread_local std::optional<core::Error> t_error;
}

void SetErrorInfo(const core::Error& error) { t_error = error; }

std::optional<core::Error> GetErrorInfo() {
    std::optional<core::Error> e;
    e.swap(t_error);
    return e;
}

}  // namespace com
