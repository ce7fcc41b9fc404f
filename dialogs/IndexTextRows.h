#pragma once
#include <functional>
#include <initializer_list>
#include <string>

#include "core/Variant.h"

namespace data {
class Connection;
class Recordset;
}  // namespace data

namespace pnalarm {

class ADOAlarmDesigner;

// What the dialogs share about index texts (TidxTexts) and the editor's data environment.

// The editor's data environment; a clear error when the editor has no database open.
ADOAlarmDesigner& DialogDataEnv();

// The text column of a language: "L" followed by the LCID in decimal.
std::string LanguageColumn(long lcid);

// Stands env.rsTextRow() on the text of that ID, reading that one row (the text table is never read
// whole). True when there is such a text. A Null or empty ID raises 94 (a row without a text reference).
bool FindTextRow(ADOAlarmDesigner& env, const core::Variant& id);

// An empty index text is stored as one U+0000 character, never as "" or Null.
core::Variant StoredIndexText(const std::string& text);
// The text a box shows for a stored value: Null and the empty marker show as "".
std::string ShownIndexText(const core::Variant& value);

// Runs write (a dialog's write-back and commit) in one transaction on cnn. When write answers False or
// raises, or the commit fails, the pending edits of the recordsets in pending are cancelled and the
// transaction is rolled back (the open recordsets then re-read their rows). True when it was committed.
bool WriteInTransaction(data::Connection& cnn, std::initializer_list<data::Recordset*> pending,
                        const std::function<bool()>& write);

}  // namespace pnalarm
