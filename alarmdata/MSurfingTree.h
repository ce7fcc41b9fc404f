#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace data {
class Connection;
class Recordset;
}
namespace studio {
class StudioAddInHost;
}

namespace pnalarm {

// Keys of the editor's nodes in the studio tree: a four-character kind prefix, for group nodes
// followed by the group's ID in decimal ("ALAM12").
inline constexpr std::string_view kKeyEditorRoot = "ALA0";
inline constexpr std::string_view kKeyClassRoot = "ALAK";
inline constexpr std::string_view kKeyGroupRoot = "ALAM0";  // the group with ID 0
inline constexpr std::string_view kPrefixGroup = "ALAM";
inline constexpr std::string_view kPrefixValueAlarms = "ALAW";

// Tag of a group node whose child groups have had their own children loaded.
inline constexpr std::string_view kTagExpanded = "exp";

// Image keys handed to the studio's image list.
inline constexpr std::string_view kImageEditor = "icoAlaEditor";
inline constexpr std::string_view kImageGroup = "icoGrp";
inline constexpr std::string_view kImageClass = "icoCls";
inline constexpr std::string_view kImageClasses = "icoClss";
inline constexpr std::string_view kImageGroups = "icoGrps";

// The four flags handed to the studio with each node, in the host's argument order.
struct NodeFlags {
    std::int16_t flag1, flag2, flag3, flag4;
};
inline constexpr NodeFlags kFlagsEditorRoot{-1, 0, -1, 0};
inline constexpr NodeFlags kFlagsClassRoot{-1, 0, 0, 0};
inline constexpr NodeFlags kFlagsGroupRoot{-1, -1, 0, 0};
inline constexpr NodeFlags kFlagsTopGroupAtStart{0, -1, 0, 0};  // top-level groups added by the start
inline constexpr NodeFlags kFlagsGroup{0, 0, 0, 0};             // groups added later

// Help context ids by node kind.
inline constexpr std::int32_t kHelpEditorRoot = 20002;
inline constexpr std::int32_t kHelpGroup = 20025;
inline constexpr std::int32_t kHelpClasses = 20029;

// "ALAM" followed by the ID.
std::string GroupKey(std::int32_t id);

// The first four characters of key (fewer when it is shorter).
std::string KeyPrefix(std::string_view key);
// The number after the fourth character (leading number, rounded); 0 for keys of four characters or
// fewer and for text that does not start with a number. Raises overflow beyond 32 bits.
std::int32_t KeyToID(std::string_view key);
// 20002 for "ALA0", 20025 for group keys, 20029 for "ALAK", else 0.
std::int32_t HelpContextFromKey(std::string_view key);

// The screen's mouse pointer: the hourglass while the editor works, then the default again.
void SetHourglass();
void ResetMousePointer();

// Adds "ALAK" below "ALA0" and leaves rsALAMsgCls open on its first row.
void AddClassRootNode(data::Recordset& rsALAMsgCls, studio::StudioAddInHost& host);
// Adds "ALAM0" below "ALA0" and the groups with ParentID 0 below it, in the table's order, reading
// only those rows through cnn; rsALAGrp is closed afterwards. A row that claims the root's own ID 0
// is skipped.
void AddGroupRootNodes(data::Connection& cnn, data::Recordset& rsALAGrp, studio::StudioAddInHost& host);

// Gives the row that rs just stored with the placeholder name oldName its final name newName and
// leaves rs on it, so that the caller reads its new ID. rs must still be positioned on the row its
// AddNew stored; any other row, even one named oldName, is left alone (error 3021 then).
void RenameNewRecord(data::Recordset& rs, std::string_view oldName, std::string_view newName);

}  // namespace pnalarm
