#pragma once
#include <string>
#include <vector>

#include "forms/Picture.h"

namespace pnalarm {

// The node images of the editor, in the order they are handed to the studio's image list.
const std::vector<std::string>& NodeImageKeys();

// The keys of the main window's toolbar buttons that have an image; the image of key K is the
// picture "tbrK".
const std::vector<std::string>& ToolbarImageKeys();

// The editor's pictures are bitmap resources of the component ("icoGrp", "PicChoose", ...), read with
// forms::LoadResPicture. Error 326 for a name the component lacks.
forms::PicturePtr EditorPicture(const std::string& name);

}  // namespace pnalarm
