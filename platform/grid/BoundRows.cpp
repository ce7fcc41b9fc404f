#include "grid/BoundRows.h"

#include "core/Error.h"
#include "forms/Runtime.h"

namespace grid {

namespace {
// A reader may be dropped while the recordset is telling its clones of a change (the reader is
// one of them): it goes once the current message is done.
void Retire(std::shared_ptr<data::Recordset>& reader) {
    if (!reader) return;
    forms::Post([old = std::move(reader)] {});
    reader.reset();
}
}  // namespace

BoundRows::~BoundRows() { Detach(); }

void BoundRows::Attach(std::shared_ptr<data::Recordset> rs, Listener listener) {
    Detach();
    m_rs = std::move(rs);
    if (m_rs) m_listener = m_rs->AddListener(std::move(listener));
    Reload();
}

void BoundRows::Detach() {
    if (m_rs && m_listener) m_rs->RemoveListener(m_listener);
    m_listener = 0;
    m_rs.reset();
    Retire(m_reader);
    m_rows.Clear();
}

void BoundRows::Reload() {
    Retire(m_reader);
    m_rows.Clear();
    if (!IsOpen()) return;
    m_reader = m_rs->Clone();
    core::Variant filter = m_rs->Filter();
    if (!(filter.IsString() && filter.StringRef().empty())) m_reader->SetFilter(filter);
    if (!m_rs->Sort().empty()) m_reader->SetSort(m_rs->Sort());
    if (m_reader->RecordCount() == 0) return;
    m_reader->MoveFirst();
    while (!m_reader->EOF()) {
        m_rows.Add(m_reader->Bookmark());
        m_reader->MoveNext();
    }
}

core::Variant BoundRows::Current() const {
    if (!IsOpen() || m_rs->BOF() || m_rs->EOF()) return core::Variant::Null();
    core::Variant bm = core::Variant::Null();
    core::Try([&] { bm = m_rs->Bookmark(); });  // none on a row just deleted
    return bm;
}

core::Variant BoundRows::Value(const core::Variant& bookmark, int fieldIndex) const {
    if (!IsOpen() || fieldIndex < 0) return core::Variant::Null();
    core::Variant current = Current();
    if (!current.IsNull() && current == bookmark) return m_rs->Fields(fieldIndex).Value();
    if (!m_reader) return core::Variant::Null();
    m_reader->SetBookmark(bookmark);
    return m_reader->Fields(fieldIndex).Value();
}

}  // namespace grid
