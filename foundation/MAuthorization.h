#pragma once

namespace pnalarm {

// The editor has no source of user rights of its own: messages and texts are always editable.
bool MayEdit();
bool MayEditTexts();

}  // namespace pnalarm
