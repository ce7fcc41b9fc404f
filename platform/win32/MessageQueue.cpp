/*
 * Holds deferred calls in one queue and runs them in the order they were posted.
 */
#include "win32/MessageQueue.h"

#include <deque>

namespace win32 {

namespace {
std::deque<std::function<void()>>& Queue() {
    static std::deque<std::function<void()>> q;
    return q;
}
}  // namespace

void PostCall(std::function<void()> call) { Queue().push_back(std::move(call)); }

void DoEvents() {
    auto& q = Queue();
    while (!q.empty()) {
        // Taken off the queue before it runs, so a call may post more, run DoEvents itself or
        // throw without being run twice.
        auto call = std::move(q.front());
        q.pop_front();
        call();
    }
}

std::size_t PendingCalls() { return Queue().size(); }

void ClearPendingCalls() { Queue().clear(); }

}  // namespace win32
