/*
 * Fills the top of the editor's part of the studio tree and translates between node keys and group
 * IDs. Both root nodes are hung below the editor root, which is not added here, and the top-level
 * groups follow below the group root. GroupKey makes the keys that KeyToID reads back.
 * RenameNewRecord is the second half of an insert in two steps: a row is stored under a
 * placeholder name and renamed while it is still current.
 */
#include "alarmdata/MSurfingTree.h"

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "data/Types.h"
#include "forms/Screen.h"
#include "foundation/MResources.h"
#include "studio/host/StudioAddInHost.h"

namespace pnalarm {

std::string GroupKey(std::int32_t id) { return std::string(kPrefixGroup) + std::to_string(id); }

std::string KeyPrefix(std::string_view key) { return core::Left(key, 4); }

std::int32_t KeyToID(std::string_view key) {
    // Positions count from 1, so the number starts at 5: "ALAM12" gives 12. "ALAM0" gives 0, the
    // same as a key without a number.
    if (core::Len(key) < 5) return 0;
    return core::CLng(core::Variant(core::Val(core::Mid(key, 5))));
}

std::int32_t HelpContextFromKey(std::string_view key) {
    const std::string prefix = KeyPrefix(key);
    if (prefix == kKeyEditorRoot) return kHelpEditorRoot;
    // The group root "ALAM0" shares this prefix, so it gets the help of a group.
    if (prefix == kPrefixGroup) return kHelpGroup;
    if (prefix == kKeyClassRoot) return kHelpClasses;
    return 0;
}

void SetHourglass() { forms::Screen::SetMousePointer(forms::vbHourglass); }
void ResetMousePointer() { forms::Screen::SetMousePointer(forms::vbDefault); }

namespace {
void AddNode(studio::StudioAddInHost& host, std::string_view parent, const std::string& text, const std::string& key,
             std::string_view image, const NodeFlags& f) {
    host.AddNode(std::string(parent), text, key, "", std::string(image), f.flag1, f.flag2, f.flag3, f.flag4);
}
}  // namespace

void AddClassRootNode(data::Recordset& rsALAMsgCls, studio::StudioAddInHost& host) {
    AddNode(host, kKeyEditorRoot, GetResourceText(1102), std::string(kKeyClassRoot), kImageClasses, kFlagsClassRoot);
    // Open gets no arguments, so a recordset that arrives closed must already know its source and
    // connection. One that is already open is only rewound, and an empty one has no first row to
    // move to.
    if (rsALAMsgCls.State() == data::adStateClosed) rsALAMsgCls.Open();
    if (rsALAMsgCls.RecordCount() != 0) rsALAMsgCls.MoveFirst();
}

void AddGroupRootNodes(data::Connection& cnn, data::Recordset& rsALAGrp, studio::StudioAddInHost& host) {
    // Only the top level is read: the groups below come with their parents' expansion.
    auto top = cnn.Execute("SELECT ID, Name FROM TalaGroups WHERE ParentID = 0 ORDER BY rowid");
    // The root goes in before the loop because the groups name it as their parent.
    AddNode(host, kKeyEditorRoot, GetResourceText(1101), std::string(kKeyGroupRoot), kImageGroups, kFlagsGroupRoot);
    for (; !top->EOF(); top->MoveNext()) {
        const std::int32_t id = core::CLng(top->Fields("ID").Value());
        // ID 0 is the root itself: such a row would be its own parent.
        if (id != 0)
            AddNode(host, kKeyGroupRoot, core::CStr(top->Fields("Name").Value()), GroupKey(id), kImageGroup,
                    kFlagsTopGroupAtStart);
    }
    top->Close();
    if (rsALAGrp.State() == data::adStateOpen) rsALAGrp.Close();
}

void RenameNewRecord(data::Recordset& rs, std::string_view oldName, std::string_view newName) {
    // The row just stored is the current one; it is never looked up by its name, which another
    // program may have given to a row of its own.
    bool current = rs.State() == data::adStateOpen && !rs.EOF() && !rs.BOF();
    if (current) {
        // The type is tested before StringRef, so a Null name counts as a mismatch. The comparison
        // is exact, including case.
        const core::Variant name = rs.Fields("Name").Value();
        current = name.IsString() && name.StringRef() == oldName;
    }
    // The check comes before the assignment, so a mismatch leaves the current row unchanged.
    if (!current)
        throw core::Error(data::dataerr::BofOrEof,
                          "The new row named '" + std::string(oldName) + "' is not the current row of the recordset.",
                          "RenameNewRecord");
    rs.Fields("Name").SetValue(core::Variant(newName));
    rs.Update();
}

}  // namespace pnalarm
