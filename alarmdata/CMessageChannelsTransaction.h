#pragma once
#include "core/Error.h"
#include "data/Connection.h"
#include "data/Recordset.h"

// What the two halves of CMessageChannels share (definitions, values); not for other callers.
namespace pnalarm::channels {

constexpr const char* kSource = "CMessageChannels";
constexpr long kItemNotFound = 3265;

// Runs f in a transaction of cnn: on any failure the pending edit of rs is dropped, everything f did
// is rolled back and the failure goes on to the caller.
template <class F>
void InTransaction(data::Connection& cnn, data::Recordset* rs, F&& f) {
    cnn.BeginTrans();
    try {
        f();
    } catch (...) {
        if (rs && rs->State() != data::adStateClosed && rs->EditMode() != data::adEditNone)
            core::Try([&] { rs->CancelUpdate(); });
        cnn.RollbackTrans();
        throw;
    }
    cnn.CommitTrans();
}

}  // namespace pnalarm::channels
