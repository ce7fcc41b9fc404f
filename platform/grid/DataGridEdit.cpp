// Editing: the entry in a cell, writing a column, writing the row, moving the current cell.
#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "data/Recordset.h"
#include "forms/ModalDriver.h"
#include "forms/Runtime.h"
#include "grid/DataGrid.h"

namespace grid {

namespace {
constexpr int vbExclamation = 48;
}  // namespace

void DataGrid::SetText(const std::string& text) {
    if (m_row < 0) throw core::Error(data::dataerr::BofOrEof, "The grid has no current cell to put the text " + text + " into");
    CheckColumn(m_col);
    // Opens the edit directly, without raising BeforeColEdit; StartEdit relies on this when a
    // handler sets the text itself.
    if (!m_edit) m_edit = EditState{m_col, {}, 0, 0, false, false, {}};
    bool changed = m_edit->Text != text;
    m_edit->Text = text;
    m_edit->SelStart = core::Len(text);
    m_edit->SelLength = 0;
    // Set even when the text is the same, so CommitCell will write the column, although Change is
    // raised only for a different text.
    m_edit->Modified = true;
    Changed("Edit");
    if (changed) Fire(Change);
}

void DataGrid::SetEditActive(bool v) {
    if (v) {
        if (!m_edit) StartEdit(0, false);
    } else if (m_edit) {
        CommitCell(false);
    }
}

// Changes can wait in three places: the open entry, the buffered unbound cells and the recordset's
// own edit. The recordset is asked last, and only when a bound row is current.
bool DataGrid::DataChanged() const {
    if (m_edit && m_edit->Modified) return true;
    if (!m_rowBuffer.empty()) return true;
    if (m_mode != Mode::Bound || m_row < 0 || !m_bound.IsOpen()) return false;
    return m_bound.Recordset()->EditMode() != data::adEditNone;
}

void DataGrid::SetDataChanged(bool v) {
    if (v) throw core::Error(380, "Invalid property value: DataChanged can only be set to False (to drop the changes)");
    // The entry goes first, then the buffer, then the recordset's pending edit, so none of the
    // three places read by DataChanged keeps a change.
    EndEdit();
    m_rowBuffer.clear();
    if (m_mode == Mode::Bound && m_bound.IsOpen() && m_bound.Recordset()->EditMode() != data::adEditNone)
        m_bound.Recordset()->CancelUpdate();
    NotifyDeferred("Data");
}

bool DataGrid::StartEdit(int keyAscii, bool byPerson) {
    (void)byPerson;
    if (m_edit) return true;
    if (m_row < 0) return false;
    CheckColumn(m_col);
    if (ColumnAt(m_col).Locked()) return false;
    // Only what is shown is edited: a current column that its split hides (the options can hide
    // it) never goes into editing, so no key lands in it unseen.
    if (!CurrentSplitRef().Columns().Item(m_col).Visible()) return false;
    int cancel = 0;
    Fire(BeforeColEdit, m_col, keyAscii, cancel);
    // The handler may have called SetText, and building a new EditState below would overwrite its
    // entry.
    if (m_edit) return cancel == 0;  // the handler put the cell into editing itself
    // The handler may also have closed or rebound the grid, leaving no current row.
    if (cancel || m_row < 0) return false;
    std::string text = ColumnText(m_col);
    // The whole text starts out selected, so the first typed character replaces it. Modified is
    // false, so leaving without a change writes nothing.
    m_edit = EditState{m_col, text, 0, core::Len(text), false, false, {}};
    Changed("Edit");
    return true;
}

void DataGrid::ReplaceSelection(const std::string& text, bool typing) {
    EditState& e = *m_edit;
    // Recorded before the text changes, as undo needs the old text and selection.
    e.Undo.Record(e.Text, e.SelStart, e.SelLength, typing);
    e.CaretAtStart = false;
    // Mid counts from 1, hence the + 1. With "abcdef", SelStart 2 and SelLength 3, inserting "X"
    // joins "ab", "X" and "f" to "abXf" and puts the caret at 3.
    e.Text = core::Left(e.Text, e.SelStart) + text + core::Mid(e.Text, e.SelStart + e.SelLength + 1);
    e.SelStart += core::Len(text);
    e.SelLength = 0;
    e.Modified = true;
    Changed("Edit");
    Fire(Change);
}

void DataGrid::EndEdit() {
    if (!m_edit) return;
    m_edit.reset();
    Changed("Edit");
}

// Returns true when nothing is left to commit, which lets callers go on to write the row or move.
// False means the entry was refused, the update was cancelled or the write failed, and callers
// stop there.
bool DataGrid::CommitCell(bool byPerson) {
    if (!m_edit) return true;
    if (!m_edit->Modified) {
        EndEdit();
        return true;
    }
    int col = m_edit->Col;
    bool refused = false;
    core::Variant value = EntryValue(col, m_edit->Text, refused);
    if (refused) {
        // Entries are limited to the list: the entry stays for the person to correct.
        forms::Beep();
        return false;
    }
    EditState saved = *m_edit;
    // The edit is set aside while the old value is read and put back afterwards, also on an error,
    // so the person's entry is not lost.
    m_edit.reset();
    core::Variant old;
    try {
        old = m_row >= 0 ? CellValue(Bookmark(), col) : core::Variant::Null();
    } catch (const core::Error&) {
        m_edit = saved;
        throw;
    }
    m_edit = saved;
    return WriteCell(col, old, value, byPerson);
}

bool DataGrid::WriteCell(int colIndex, const core::Variant& oldValue, const core::Variant& newValue, bool byPerson) {
    // Holds the new value while BeforeColUpdate runs. It is read back after the event, so a value
    // replaced there in the meantime is the one written.
    m_committing = Committing{colIndex, newValue};
    core::Variant oldArg = oldValue;
    int cancel = 0;
    try {
        Fire(BeforeColUpdate, colIndex, oldArg, cancel);
    } catch (...) {
        m_committing.reset();
        throw;
    }
    core::Variant value = m_committing ? m_committing->Value : newValue;
    m_committing.reset();
    if (cancel) {
        // Cancelling drops the entry and repaints the stored value; the false result also stops a
        // move or row write that was waiting on the commit.
        EndEdit();
        NotifyDeferred("Data");
        return false;
    }
    // The handler may have taken the rows away, leaving no cell to write to.
    if (m_row < 0) {
        EndEdit();
        return false;
    }
    try {
        WriteValue(colIndex, value);
    } catch (const core::Error& e) {
        // The edit is not ended on this path, so the entry stays open for correction. A failure
        // without a closer class is reported as a bad value, since only one cell was being
        // written.
        return ReportFailure(e, DataErrorOf(e) == dataErrorWriteFailed ? dataErrorBadValue : DataErrorOf(e), byPerson);
    }
    EndEdit();
    NotifyDeferred("Data");
    Fire(AfterColUpdate, colIndex);
    return true;
}

void DataGrid::WriteValue(int colIndex, const core::Variant& value) {
    core::Variant bm = Bookmark();
    if (m_mode == Mode::Application) {
        Fire(UnboundColumnUpdate, bm, colIndex, value);
        // Stored under the same key that RefetchRow and RefetchCol erase by.
        m_fetched[std::make_pair(bm.Debug(), colIndex)] = value;
        return;
    }
    const std::string& field = ColumnAt(colIndex).DataField();
    // A column without a field has nowhere to go in the recordset, so its value waits in the row
    // buffer, which SetCurrent clears when the row changes.
    if (field.empty()) {
        m_rowBuffer[colIndex] = value;
        return;
    }
    int f = FieldIndexOf(colIndex);
    if (f < 0)
        throw core::Error(data::dataerr::ItemNotFound,
                          "The column '" + ColumnAt(colIndex).Caption() + "' is bound to '" + field +
                              "', which is no field of the grid's recordset");
    // This changes the field only; WriteRow later sends the row with Update.
    m_bound.Recordset()->Fields(f).SetValue(value);
}

bool DataGrid::WriteRow(bool byPerson) {
    if (m_mode != Mode::Bound || m_closed || !m_bound.IsOpen()) return true;
    auto rs = m_bound.Recordset();
    // Without a pending edit there is nothing to write, and the row counts as written.
    if (rs->EditMode() == data::adEditNone) return true;
    try {
        rs->Update();
    } catch (const core::Error& e) {
        return ReportFailure(e, DataErrorOf(e), byPerson);
    }
    return true;
}

bool DataGrid::LeaveRow(bool byPerson) { return CommitCell(byPerson) && WriteRow(byPerson); }

// Leaving the row commits the cell and writes the row; changing only column or split commits the
// cell alone. False means the current cell was not moved.
bool DataGrid::MoveTo(long row, int col, int split, bool byPerson) {
    if (row != m_row) {
        if (m_row >= 0 && !LeaveRow(byPerson)) return false;
    } else if (col != m_col || split != m_split) {
        if (!CommitCell(byPerson)) return false;
    }
    // A handler may have re-read the rows meanwhile.
    if (row >= RowCount()) return false;
    if (row != m_row && row >= 0 && m_mode == Mode::Bound) {
        // Tells OnRecordset to ignore the move it is about to hear of. The flag is reset on an
        // exception too, or later moves of the recordset would no longer be followed.
        m_selfMove = true;
        try {
            m_bound.Recordset()->SetBookmark(RowBookmark(row));
        } catch (...) {
            m_selfMove = false;
            throw;
        }
        m_selfMove = false;
    }
    SetCurrent(row, col, split, true);
    return true;
}

void DataGrid::ToggleCell(int keyAscii) {
    if (m_row < 0) return;
    int col = m_col;
    Column& c = ColumnAt(col);
    if (c.Locked()) return;
    int cancel = 0;
    Fire(BeforeColEdit, col, keyAscii, cancel);
    if (cancel || m_row < 0) return;
    core::Variant old = ColumnValue(col);
    core::Variant next;
    const ValueItems& items = c.Items();
    if (items.Count() > 0) {
        // Steps to the next item and wraps round: with three items, index 2 gives 3 % 3 = 0.
        int i = items.FindValue(old);
        next = items.Item((i + 1) % items.Count()).Value;
    } else {
        bool on = false;
        // A value that does not convert to a Boolean leaves on at false, so the toggle writes
        // True.
        core::Try([&] { on = !old.IsNull() && !old.IsEmpty() && core::CBool(old); });
        next = core::Variant(!on);
    }
    WriteCell(col, old, next, true);
}

bool DataGrid::ReportFailure(const core::Error& e, int dataError, bool byPerson) {
    m_errorText = e.Description;
    // Calls from code get the error itself; only the person's actions go through the Error event
    // and the message box.
    if (!byPerson) throw e;
    // Stays 1 unless a handler sets it to 0, which suppresses the message box.
    int response = 1;
    Fire(Error, dataError, response);
    if (response != 0) forms::MsgBox(m_errorText, forms::vbOKOnly | vbExclamation);
    return false;
}

int DataGrid::DataErrorOf(const core::Error& e) {
    switch (e.Number) {
        case data::dataerr::RowNotFound:
        case data::dataerr::RowDeletedOrChanged:
            return dataErrorWriteConflict;
        case data::dataerr::DatabaseLocked:
            return dataErrorBusy;
        case data::dataerr::DataTooLong:
        case core::err::TypeMismatch:
        case core::err::Overflow:
            return dataErrorBadValue;
        default:
            return dataErrorWriteFailed;
    }
}

}  // namespace grid
