#pragma once
#include <cstdint>
#include <string>

#include "forms/Font.h"

namespace pnalarm {

// One language of the project, as TcfgLanguages lists it.
struct CDBLanguage {
    std::int32_t LCID = 0;
    std::int32_t kbLayout = 0;
    forms::FontPtr Font;
    std::string DBColName;       // "L" + LCID: the language's text column in TidxTexts
    std::int16_t ColIndex = -1;  // position of that column among the index-text fields, -1 when absent
    std::string HeaderString;    // the language's display name: language box entry and column header
};

}  // namespace pnalarm
