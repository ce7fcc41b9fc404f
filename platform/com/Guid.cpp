/*
 * Raises the error for malformed identifiers, prints identifiers in braced form and hashes them.
 */
#include "com/Guid.h"

#include <cstdio>
#include <functional>

#include "core/Error.h"

namespace com {

void ThrowBadGuid(std::string_view text) {
    throw core::Error(core::err::InvalidProcedureCall,
                      "Invalid class identifier '" + std::string(text) +
                          "': expected the form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}");
}

std::string Guid::ToString() const {
    // The text has 38 characters and a terminating zero, 39 bytes in all, so nothing is cut off.
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", Data1, Data2, Data3, Data4[0],
                  Data4[1], Data4[2], Data4[3], Data4[4], Data4[5], Data4[6], Data4[7]);
    return buf;
}

std::size_t GuidHash::operator()(const Guid& g) const {
    std::size_t h = std::hash<std::uint32_t>()(g.Data1);
    // Multiplying by 31 before each addition makes a field's position count, not only its value.
    h = h * 31 + g.Data2;
    h = h * 31 + g.Data3;
    for (auto b : g.Data4) h = h * 31 + b;
    return h;
}

}  // namespace com
