/*
 * Translates a Windows language id into its English name from a fixed table, with no call to the
 * system. The info type is tested before the id, and both failures raise InvalidProcedureCall,
 * told apart only by their message.
 */
#include "win32/LocaleInfo.h"

#include <map>

#include "core/Error.h"

namespace win32 {

std::string GetLocaleInfo(long lcid, int type) {
    // Built on the first call and shared by later ones. Ids are matched whole: 1031 gives "German
    // (Germany)" and 2055 "German (Switzerland)", and an unlisted variant does not fall back to
    // its language.
    static const std::map<long, const char*> names = {
        {1025, "Arabic (Saudi Arabia)"}, {1026, "Bulgarian (Bulgaria)"}, {1027, "Catalan (Catalan)"},
        {1028, "Chinese (Traditional, Taiwan)"}, {1029, "Czech (Czech Republic)"}, {1030, "Danish (Denmark)"},
        {1031, "German (Germany)"}, {1032, "Greek (Greece)"}, {1033, "English (United States)"},
        {1034, "Spanish (Spain, Traditional Sort)"}, {1035, "Finnish (Finland)"}, {1036, "French (France)"},
        {1037, "Hebrew (Israel)"}, {1038, "Hungarian (Hungary)"}, {1040, "Italian (Italy)"},
        {1041, "Japanese (Japan)"}, {1042, "Korean (Korea)"}, {1043, "Dutch (Netherlands)"},
        {1044, "Norwegian, Bokmål (Norway)"}, {1045, "Polish (Poland)"}, {1046, "Portuguese (Brazil)"},
        {1048, "Romanian (Romania)"}, {1049, "Russian (Russia)"}, {1050, "Croatian (Croatia)"},
        {1051, "Slovak (Slovakia)"}, {1053, "Swedish (Sweden)"}, {1055, "Turkish (Turkey)"},
        {1058, "Ukrainian (Ukraine)"}, {1060, "Slovenian (Slovenia)"}, {1061, "Estonian (Estonia)"},
        {1062, "Latvian (Latvia)"}, {1063, "Lithuanian (Lithuania)"}, {2052, "Chinese (Simplified, PRC)"},
        {2055, "German (Switzerland)"}, {2057, "English (United Kingdom)"}, {2060, "French (Belgium)"},
        {2067, "Dutch (Belgium)"}, {2070, "Portuguese (Portugal)"}, {3079, "German (Austria)"},
        {3081, "English (Australia)"}, {3082, "Spanish (Spain)"}, {3084, "French (Canada)"},
        {4108, "French (Switzerland)"}, {5127, "German (Liechtenstein)"}, {4105, "English (Canada)"},
        {1039, "Icelandic (Iceland)"}, {1054, "Thai (Thailand)"}, {1066, "Vietnamese (Vietnam)"},
    };
    if (type != LOCALE_SLANGUAGE)
        throw core::Error(core::err::InvalidProcedureCall, "GetLocaleInfo: only LOCALE_SLANGUAGE is known");
    auto it = names.find(lcid);
    // An unknown id raises instead of giving an empty name, so a caller that wants a default must
    // catch the error.
    if (it == names.end())
        throw core::Error(core::err::InvalidProcedureCall,
                          "GetLocaleInfo: unknown language id " + std::to_string(lcid));
    return it->second;
}

}  // namespace win32
