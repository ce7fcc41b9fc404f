#pragma once
#include "forms/Picture.h"

namespace pnalarm {

// The class dialog's own pictures, 16 x 16 pixel bitmaps: the standard icon of each message state
// (1 appeared, 2 appeared and acknowledged, 3 disappeared, 4 acknowledged and disappeared) and the
// picture of the buttons that bring the standard icon back.
forms::PicturePtr StandardStateIcon(int state);
forms::PicturePtr StandardIconButtonPicture();

}  // namespace pnalarm
