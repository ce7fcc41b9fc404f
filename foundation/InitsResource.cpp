#include "foundation/InitsResource.h"

#include <cstddef>

#include "core/Error.h"

extern const unsigned char pn_res_inits_FPNALARMDBSERVER[];
extern const std::size_t pn_res_inits_FPNALARMDBSERVER_size;

namespace pnalarm {

std::string LoadInitsResource(std::string_view name) {
    // The text is ASCII, so its ANSI bytes are already the UTF-8 text.
    if (name == "FPNALARMDBSERVER")
        return std::string(reinterpret_cast<const char*>(pn_res_inits_FPNALARMDBSERVER),
                           pn_res_inits_FPNALARMDBSERVER_size);
    throw core::Error(326, "Resource with identifier '" + std::string(name) + "' of type INITS not found");
}

}  // namespace pnalarm
