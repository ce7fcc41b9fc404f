/*
 * Turns a Windows language id into the readable name of that language, in German or in English,
 * from a table built into the program. The one function checks the info type, looks the id up and
 * then picks one of the two names by the display language. Nothing is asked of the operating
 * system, so the answer does not depend on the machine's own locale settings.
 */
#include "win32/LocaleInfo.h"

#include <map>
#include <utility>

#include "core/Error.h"

namespace win32 {

namespace {

// The low ten bits of an LCID hold the primary language, the bits above them the country or
// variant. This is the value of those ten bits for German.
constexpr long kPrimaryGerman = 0x07;

}  // namespace

// The table is built on the first call and then shared by later ones. Each row needs its own id: a
// map built from a list keeps just one row per key, so a repeated id would be dropped without a
// word.
std::string GetLocaleInfo(long lcid, int type, long displayLanguage) {
    // The English and the German name of each language.
    static const std::map<long, std::pair<const char*, const char*>> names = {
        {1025, {"Arabic (Saudi Arabia)", "Arabisch (Saudi-Arabien)"}},
        {1026, {"Bulgarian (Bulgaria)", "Bulgarisch (Bulgarien)"}},
        {1027, {"Catalan (Catalan)", "Katalanisch (Katalanisch)"}},
        {1028, {"Chinese (Traditional, Taiwan)", "Chinesisch (traditionell, Taiwan)"}},
        {1029, {"Czech (Czech Republic)", "Tschechisch (Tschechische Republik)"}},
        {1030, {"Danish (Denmark)", "Dänisch (Dänemark)"}},
        {1031, {"German (Germany)", "Deutsch (Deutschland)"}},
        {1032, {"Greek (Greece)", "Griechisch (Griechenland)"}},
        {1033, {"English (United States)", "Englisch (Vereinigte Staaten)"}},
        {1034, {"Spanish (Spain, Traditional Sort)", "Spanisch (Spanien, traditionelle Sortierung)"}},
        {1035, {"Finnish (Finland)", "Finnisch (Finnland)"}},
        {1036, {"French (France)", "Französisch (Frankreich)"}},
        {1037, {"Hebrew (Israel)", "Hebräisch (Israel)"}},
        {1038, {"Hungarian (Hungary)", "Ungarisch (Ungarn)"}},
        {1040, {"Italian (Italy)", "Italienisch (Italien)"}},
        {1041, {"Japanese (Japan)", "Japanisch (Japan)"}},
        {1042, {"Korean (Korea)", "Koreanisch (Korea)"}},
        {1043, {"Dutch (Netherlands)", "Niederländisch (Niederlande)"}},
        {1044, {"Norwegian, Bokmål (Norway)", "Norwegisch, Bokmål (Norwegen)"}},
        {1045, {"Polish (Poland)", "Polnisch (Polen)"}},
        {1046, {"Portuguese (Brazil)", "Portugiesisch (Brasilien)"}},
        {1048, {"Romanian (Romania)", "Rumänisch (Rumänien)"}},
        {1049, {"Russian (Russia)", "Russisch (Russland)"}},
        {1050, {"Croatian (Croatia)", "Kroatisch (Kroatien)"}},
        {1051, {"Slovak (Slovakia)", "Slowakisch (Slowakei)"}},
        {1053, {"Swedish (Sweden)", "Schwedisch (Schweden)"}},
        {1055, {"Turkish (Turkey)", "Türkisch (Türkei)"}},
        {1058, {"Ukrainian (Ukraine)", "Ukrainisch (Ukraine)"}},
        {1060, {"Slovenian (Slovenia)", "Slowenisch (Slowenien)"}},
        {1061, {"Estonian (Estonia)", "Estnisch (Estland)"}},
        {1062, {"Latvian (Latvia)", "Lettisch (Lettland)"}},
        {1063, {"Lithuanian (Lithuania)", "Litauisch (Litauen)"}},
        {2052, {"Chinese (Simplified, PRC)", "Chinesisch (vereinfacht, VR China)"}},
        {2055, {"German (Switzerland)", "Deutsch (Schweiz)"}},
        {2057, {"English (United Kingdom)", "Englisch (Vereinigtes Königreich)"}},
        {2060, {"French (Belgium)", "Französisch (Belgien)"}},
        {2067, {"Dutch (Belgium)", "Niederländisch (Belgien)"}},
        {2070, {"Portuguese (Portugal)", "Portugiesisch (Portugal)"}},
        {3079, {"German (Austria)", "Deutsch (Österreich)"}},
        {3081, {"English (Australia)", "Englisch (Australien)"}},
        {3082, {"Spanish (Spain)", "Spanisch (Spanien)"}},
        {3084, {"French (Canada)", "Französisch (Kanada)"}},
        {4108, {"French (Switzerland)", "Französisch (Schweiz)"}},
        {5127, {"German (Liechtenstein)", "Deutsch (Liechtenstein)"}},
        {4105, {"English (Canada)", "Englisch (Kanada)"}},
        {1039, {"Icelandic (Iceland)", "Isländisch (Island)"}},
        {1054, {"Thai (Thailand)", "Thai (Thailand)"}},
        {1066, {"Vietnamese (Vietnam)", "Vietnamesisch (Vietnam)"}},
    };
    // Tested before the id, so a call with both a wrong type and an unknown id reports the type.
    if (type != LOCALE_SLANGUAGE)
        throw core::Error(core::err::InvalidProcedureCall, "GetLocaleInfo: only LOCALE_SLANGUAGE is known");
    // The whole id has to match. 2055 finds German (Switzerland), but the bare primary language 7
    // finds nothing, as there is no fallback to a related row.
    auto it = names.find(lcid);
    if (it == names.end())
        throw core::Error(core::err::InvalidProcedureCall,
                          "GetLocaleInfo: unknown language id " + std::to_string(lcid));
    // The mask drops the country: 1031 is 0x407 and 3079 is 0xC07, both leave 0x07 and give the
    // German name. 1033 is 0x409, leaves 0x09 and gives the English one. displayLanguage is not
    // looked up, so an id the table lacks, such as 0, also gives English.
    return (displayLanguage & 0x3FF) == kPrimaryGerman ? it->second.second : it->second.first;
}

}  // namespace win32
