#pragma once
#include <cstdint>
#include <string>

#include "alarmdata/CHNds.h"

namespace pnalarm {

// One entry of the hierarchy buffer: a group or a message, by ID, with its children.
class CHNd {
public:
    CHNd() = default;
    CHNd(const CHNd&) = delete;
    CHNd& operator=(const CHNd&) = delete;

    std::string Name;          // a group's name; a message's only when copied from the grid
    std::int32_t ID = 0;       // TalaGroups.ID or TalaMessages.ID
    std::int16_t NodeType = 0; // 0 group, 1 message
    bool IsIn = false;         // the group has child groups
    CHNds ndsToAdd;            // the entry's children (sub-groups first, then messages)
    std::int32_t NodeDBIdent = 0;
};

}  // namespace pnalarm
