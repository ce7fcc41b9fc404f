#pragma once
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

// Opens txt when closed, clears its filter and searches from the first row for the text of that ID.
// True when txt stands on it. A Null or empty ID raises 94 (a row without a text reference).
bool FindTextRow(data::Recordset& txt, const core::Variant& id);

// An empty index text is stored as one U+0000 character, never as "" or Null.
core::Variant StoredIndexText(const std::string& text);
// The text a box shows for a stored value: Null and the empty marker show as "".
std::string ShownIndexText(const core::Variant& value);

// One transaction on the environment's connection for a dialog's write-back: committed by Commit,
// rolled back when it goes without (open recordsets then re-read their rows). Never raises on the way out.
class DialogTransaction {
public:
    explicit DialogTransaction(data::Connection& cnn);
    ~DialogTransaction();
    DialogTransaction(const DialogTransaction&) = delete;
    DialogTransaction& operator=(const DialogTransaction&) = delete;

    void Commit();
    // Rolls back now (when still open); true when that worked.
    bool Rollback();

private:
    data::Connection& m_cnn;
    long m_level;
    bool m_open = true;
};

}  // namespace pnalarm
