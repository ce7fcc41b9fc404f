/*
 * Builds an error, moving both texts into its fields without copying.
 */
#include "core/Error.h"

#include <utility>

namespace core {

Error::Error(long number, std::string description, std::string source)
    : Number(number), Description(std::move(description)), Source(std::move(source)) {}

}  // namespace core
