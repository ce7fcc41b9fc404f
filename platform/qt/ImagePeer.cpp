/*
 * Hands the image control's picture and stretch flag to the picture widget together, so a change
 * of either one sends both again.
 */
#include "qt/ImagePeer.h"

#include "qt/QtConvert.h"

namespace qtpeer {

ImagePeer::ImagePeer(FormPeer& form, forms::Image& image) : WidgetPeer(form, image), m_picture(new PictureWidget(false)) {
    SetWidget(m_picture);
}

void ImagePeer::Update(std::string_view p) {
    auto& i = static_cast<forms::Image&>(*m_control);
    if (p.empty() || p == "Picture" || p == "Stretch") m_picture->SetPixmap(Pixmap(*i.Picture()), i.Stretch());
}

}  // namespace qtpeer
