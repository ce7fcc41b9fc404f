#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/Variant.h"
#include "data/Recordset.h"
#include "grid/RowList.h"

namespace grid {

// The rows of a bound grid: the bookmarks of the recordset's rows in its view order (filter and
// sort), read through a clone so that reading never moves the recordset or touches its pending
// edit. Listens to the recordset and tells the grid what changed.
class BoundRows {
public:
    using Listener = std::function<void(const data::RecordsetEvent&)>;
    BoundRows() = default;
    ~BoundRows();
    BoundRows(const BoundRows&) = delete;
    BoundRows& operator=(const BoundRows&) = delete;

    void Attach(std::shared_ptr<data::Recordset> rs, Listener listener);
    void Detach();
    const std::shared_ptr<data::Recordset>& Recordset() const { return m_rs; }
    bool IsOpen() const { return m_rs && m_rs->State() != data::adStateClosed; }

    // Reads the row list again (after a reset, an added or a deleted row).
    void Reload();
    const std::vector<core::Variant>& Bookmarks() const { return m_rows.Items(); }
    long RowOf(const core::Variant& bookmark) const { return m_rows.Find(bookmark); }  // -1 when none
    // The recordset's current row, Null when it has none (BOF, EOF, closed).
    core::Variant Current() const;
    // Field fieldIndex of the row; the recordset's own (pending) value on its current row.
    core::Variant Value(const core::Variant& bookmark, int fieldIndex) const;

private:
    std::shared_ptr<data::Recordset> m_rs;
    std::shared_ptr<data::Recordset> m_reader;
    long m_listener = 0;
    RowList m_rows;
};

}  // namespace grid
