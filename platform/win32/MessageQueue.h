#pragma once
#include <cstddef>
#include <functional>

namespace win32 {

// The one deferred-call queue of the process: posted messages, forms::Post, grid PostMsg.
void PostCall(std::function<void()> call);
// Runs the calls queued so far and those they queue, until none is left. A call that raises
// stops the run; the rest stays queued.
void DoEvents();
std::size_t PendingCalls();
// Drops every queued call (test isolation).
void ClearPendingCalls();

}  // namespace win32
