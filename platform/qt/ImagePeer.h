#pragma once
#include "forms/Image.h"
#include "qt/PictureWidget.h"
#include "qt/WidgetPeer.h"

namespace qtpeer {

// An image control: its picture at its own size or stretched; clicks go to UserInput.
class ImagePeer : public WidgetPeer {
public:
    ImagePeer(FormPeer& form, forms::Image& image);
    bool Filter(QObject*, QEvent* event) override { return ClickFilter(event); }

protected:
    void Update(std::string_view property) override;
    bool ShowsColours() const override { return false; }

private:
    PictureWidget* m_picture;
};

}  // namespace qtpeer
