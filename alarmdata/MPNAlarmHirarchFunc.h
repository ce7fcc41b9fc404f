#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Variant.h"

namespace data {
class Recordset;
}
namespace forms {
class StatusBar;
}
namespace grid {
class DataGrid;
}
namespace studio {
class StudioAddInHost;
}

namespace pnalarm {

class CHNds;

// The key of the studio-tree node selected last (a group key or "ALAK"); empty at first.
const std::string& CurrentNodeKey();
void SetCurrentNodeKey(std::string key);

// The message view shows the messages of the group of CurrentNodeKey again and the name set "Msg"
// holds their names. Never fails: a step that fails is skipped.
void RequeryMessageTable();

// The first name free in the name set of kind among: the base, "KopieVon"+base, "Kopie(2Von"+base,
// "Kopie(3Von"+base, ... (texts 301-303 in the studio language). The base is name without a copy
// prefix it already carries, unless nothing would be left of it (a name that is only the prefix
// keeps it). Never empty, never a placeholder spelling. The set is not changed.
std::string MakeCopyName(std::string_view name, std::string_view kind);
// The same sequence, the first candidate that isFree accepts (empty names and placeholder
// spellings are never taken).
std::string MakeCopyName(std::string_view name, const std::function<bool(std::string_view)>& isFree);

// ---- hierarchy buffer and copy

// The clipboard of copy and paste and the work list of the deletes; kept until the component unloads.
// Its top level holds one group entry (after a group copy) or message entries (after a message copy).
CHNds& HierarchyBuffer();

// True when some group has ID as its ParentID (asks the database). When HasMessages is given it is
// set to whether the group holds messages; msgRs is then left filtered on the group. grpRs is not used.
bool HasChildGroups(std::int32_t ID, data::Recordset& grpRs, data::Recordset* msgRs = nullptr,
                    bool* HasMessages = nullptr);

// Fills the buffer with the subtree of the group of CurrentNodeKey: one entry named with the node's
// text in the studio tree, below it at every level the child groups (each with its own subtree)
// followed by the group's messages. The counts grow in sb (function "Copy"). Reads only the rows of
// the subtree; a group met a second time on the walk (a cyclic hierarchy) is not entered again.
void CopyGroupHierarchy(studio::StudioAddInHost& host, forms::StatusBar& sb);
// Fills the buffer with the rows selected in tdb (bound to the message view), in selection order,
// skipping rows whose ID is 0.
void CopySelectedMessages(grid::DataGrid& tdb, forms::StatusBar& sb);

// Appends the subtree below group ID to nds (depth first). Level has no use but is passed on.
// grpRs and msgRs hold the rows of the groups and messages (the whole tables or only the subtree's);
// their rows are read once, whatever their filters, the database is not asked, and a group met a
// second time (a cycle) is not entered again.
void CollectGroupTree(std::int32_t ID, long Level, CHNds& nds, data::Recordset& grpRs, data::Recordset& msgRs,
                      forms::StatusBar* sb);
// Appends the direct child groups of ID (never ID itself) with their IsIn answers, taken from the
// rows of grpRs; sb may be nullptr (then no counts are shown). grpRs is left filtered on ParentID = ID.
void CollectChildGroups(std::int32_t ID, CHNds& nds, data::Recordset& grpRs, forms::StatusBar* sb);
// Appends the messages of group ID whose ID is not 0, with empty names.
void CollectGroupMessages(std::int32_t ID, CHNds& nds, data::Recordset& msgRs, forms::StatusBar* sb);

// ---- delete

// Deletes the free-parameter values of one message (the main window's CChannels.DeleteMessage).
// Called inside the delete's transaction; an error it raises undoes the whole delete.
using DeleteMessageValues = std::function<void(std::int32_t messageID)>;

// Deletes the group of CurrentNodeKey with everything below it: text groups, runtime-name texts,
// sub-groups, messages with their texts and free-parameter values; then the message view is read
// again, tdb is re-bound and the group's node leaves the studio tree. With ask the user confirms
// first (text 287). False when the user cancelled (nothing deleted), True when deleted.
// The delete runs in one transaction: when any step fails nothing is deleted, the recordsets,
// the message view and tdb show the database again, the tree is untouched, and the error is raised
// to the caller, which shows it. nodeKey is not used.
bool DeleteGroupHierarchy(const std::string& nodeKey, grid::DataGrid& tdb, forms::StatusBar& sb,
                          studio::StudioAddInHost& host, const DeleteMessageValues& deleteValues, bool ask);
// Deletes the messages selected in tdb with their texts and free-parameter values (text 288 with
// ask), as one transaction like DeleteGroupHierarchy.
bool DeleteSelectedMessages(grid::DataGrid& tdb, forms::StatusBar& sb, const DeleteMessageValues& deleteValues,
                            bool ask);
// Deletes the rows of the entries of nds and of their children: the groups (parent first) with
// their text groups and runtime-name texts, then the messages with their texts and free-parameter
// values, by statements over the entries' IDs. Every entry's row must still be there, else nothing
// of it is deleted and the error is raised. Runs inside the caller's transaction. Gives the IDs of
// the texts it deleted.
std::vector<core::Variant> DeleteNodes(CHNds& nds, std::int32_t ParentID, long Level, forms::StatusBar& sb,
                                       const DeleteMessageValues& deleteValues);

// ---- paste

// Copies the free-parameter values of one message to a new message (the main window's
// CChannels.CopyMessage with the project languages). Called inside the paste's transaction.
using CopyMessageValues = std::function<void(std::int32_t sourceID, std::int32_t targetID)>;

// Pastes the buffer below the group of CurrentNodeKey: each group entry becomes a new group with its
// text group, runtime-name text and whole subtree; each message entry a new message with its text and
// free-parameter values. Only the top-level names are made unique (copy names against the target's
// children and messages); below that the source names stay. Messages are never pasted onto the group
// root "ALAM0": such entries are skipped. Afterwards the message view shows the selected group, tdb
// is re-bound, the status bar shows the counts (function "Paste") and the tree gets nodes for the
// pasted top-level groups and their direct sub-groups. Group entries then carry the new groups' names
// and IDs, so a second paste copies the copies.
// One transaction: when any step fails (a source row gone, a name "@New@" below the top level, a
// failing value copy, ...) nothing is written, the buffer, recordsets, view and tdb are as before,
// the tree is untouched, the pointer is the default again, and the error is raised to the caller.
void PasteHierarchy(grid::DataGrid& tdb, forms::StatusBar& sb, studio::StudioAddInHost& host,
                    const CopyMessageValues& copyValues);
// ---- function counters

// The four running counts: [0] groups, [1] messages, [2] value alarms, [3] message classes.
const std::array<std::int32_t, 4>& FuncCounters();

inline constexpr long kFuncStatusAdd = 0;
inline constexpr long kFuncStatusReset = 1;
inline constexpr long kFuncStatusSet = 2;
inline constexpr long kFuncStatusRead = 3;

// Counts and shows in sb: panel 1 text 191 followed by FuncName, panels 2 to 5 texts 192 to 195
// each followed by its count. Mode add adds Groups, Messages and ValueAlarms (overflow: error 6) and
// zeroes the class count; reset zeroes all; set takes all four; read gives the first three back in
// the arguments and leaves sb alone; any other mode keeps the counts and empties panel 1.
// sb needs five panels.
void ShowFuncStatus(forms::StatusBar& sb, std::string_view FuncName, std::int32_t& Groups, std::int32_t& Messages,
                    std::int32_t& ValueAlarms, long Mode, std::int32_t Classes = 0);

}  // namespace pnalarm
