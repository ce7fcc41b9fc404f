/*
 * Answers both editing questions with a constant yes, consulting no state.
 */
#include "foundation/MAuthorization.h"

namespace pnalarm {

bool MayEdit() { return true; }
bool MayEditTexts() { return true; }

}  // namespace pnalarm
