#pragma once
#include <cstdint>
#include <string>

#include "core/Variant.h"
#include "foundation/CInitItems.h"

namespace pnalarm {

// One node of the settings tree. Name is one path part exactly as written (`Columns("Comment")`);
// a leaf holds its value in val, an inner node an empty string.
struct CInitItem {
    std::string Name;
    core::Variant val;
    std::int16_t itp = 0;
    CInitItems itms;
};

}  // namespace pnalarm
