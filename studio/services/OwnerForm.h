#pragma once

namespace forms {
class Form;
}

namespace studio {

// The shown form whose window is hWnd, to own a modal window of the studio; nullptr for 0 or a
// window that is no shown form (the studio's own windows).
forms::Form* OwnerForm(long hWnd);

}  // namespace studio
