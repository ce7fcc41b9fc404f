#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace data {
class Recordset;
}

namespace pnalarm {

class ADOAlarmDesigner;

// The one data environment of the editor: created when the database is opened, released at shut-down.
// Empty while the editor is not started.
const std::shared_ptr<ADOAlarmDesigner>& AlarmDataEnv();
void SetAlarmDataEnv(std::shared_ptr<ADOAlarmDesigner> env);

// Opens rs when it is closed, clears its filter and moves to the first (last) row. False when the
// recordset holds no rows. Errors reach the caller.
bool OpenAndMoveFirst(data::Recordset& rs);
bool OpenAndMoveLast(data::Recordset& rs);
// Writes the pending edit; when that fails the edit is cancelled and the answer is False.
bool UpdateRecord(data::Recordset& rs);
// Closes an open recordset; a pending edit is first written (save) and else cancelled. True when rs
// ends closed. Never raises.
bool CloseRecordset(data::Recordset& rs, bool save);

// Removes every row whose field holds the placeholder name. A recordset that was closed is closed
// again; one that was open stays open on its first row. Never raises.
void DeletePlaceholderRecord(data::Recordset& rs, std::string_view field);
// Removes the leftover placeholder rows (any letter case) of TidxGroups, TalaGroups, TalaMessages,
// TalaMessageClasses and TidxTexts, all in one transaction, without loading a table: each is found
// through a small index of the placeholder rows, made once. A message goes with its text and its
// free-parameter values, a group with its runtime-name text and empty text group. A group that holds
// messages or groups, a text group that holds texts or groups, a class that messages use and a text
// that a row names are real rows another program named so: they stay. Open recordsets of those
// tables show the rows as they are afterwards, from their first row. Never raises.
void DeleteNewPlaceholders();

}  // namespace pnalarm
