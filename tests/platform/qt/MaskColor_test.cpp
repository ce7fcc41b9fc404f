#include <QToolButton>
#include <QTreeWidget>

#include "MaskBitmap.h"
#include "QtFixture.h"
#include "forms/ImageList.h"
#include "forms/ListView.h"
#include "forms/Toolbar.h"
#include "qt/QtConvert.h"

namespace {

class FImages : public forms::Form {
public:
    FImages()
        : Form("FImages"),
          iml(Add<forms::ImageList>("iml")),
          tbr(Add<forms::Toolbar>("tbr")),
          lvw(Add<forms::ListView>("lvw")) {
        iml.Add("magenta", MaskBitmap(QColor(255, 0, 255), QColor(255, 0, 255)));
        iml.Add("corner", MaskBitmap(QColor(255, 0, 255), Qt::white));
        tbr.SetImageList(&iml);
        tbr.AddButton("copy", core::Variant("magenta"));
        lvw.SetSmallIcons(&iml);
        lvw.AddColumn("", "Name", 1500);
        lvw.AddItem("", "One", "magenta");
        tbr.Move(0, 0, 3000, 420);
        lvw.Move(0, 600, 3000, 1500);
    }
    forms::ImageList& iml;
    forms::Toolbar& tbr;
    forms::ListView& lvw;
};

}  // namespace

// The image list's mask colour is transparent where its images are drawn: by default the colour
// of each image's bottom-left pixel, else the colour set, nothing with UseMaskColor off.
TEST_F(QtTest, ImageListImagesAreDrawnWithTheMaskColourTransparent) {
    auto f = forms::New<FImages>();
    struct Case {
        const char* name;
        bool use;
        std::int32_t mask;
        const char* magenta;  // the image with a magenta bottom-left pixel
        const char* corner;   // the one with a white bottom-left pixel
    };
    const Case cases[] = {
        {"bottom-left pixel", true, -1, "-/#ff0000/-", "#ff00ff/#ff0000/-"},
        {"magenta set", true, 0xFF00FF, "-/#ff0000/-", "-/#ff0000/#ffffff"},
        {"red set (0x00BBGGRR)", true, 0x0000FF, "#ff00ff/-/#ff00ff", "#ff00ff/-/#ffffff"},
        {"mask off", false, 0xFF00FF, "#ff00ff/#ff0000/#ff00ff", "#ff00ff/#ff0000/#ffffff"},
    };
    for (const Case& c : cases) {
        f->iml.SetUseMaskColor(c.use);
        f->iml.SetMaskColor(c.mask);
        EXPECT_EQ(RenderMasked(qtpeer::ListImagePixmap(f->iml, core::Variant("magenta")).toImage()), c.magenta) << c.name;
        EXPECT_EQ(RenderMasked(qtpeer::ListImagePixmap(f->iml, core::Variant(2)).toImage()), c.corner) << c.name;
    }
    EXPECT_THROW(qtpeer::ListImagePixmap(f->iml, core::Variant("none")), core::Error);

    // The toolbar and the list view draw their images so.
    f->iml.SetUseMaskColor(true);
    f->iml.SetMaskColor(-1);
    f->Show();
    auto* button = WidgetOf(f->tbr)->findChild<QToolButton*>("copy");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(RenderMasked(button->icon().pixmap(16, 16).toImage()), "-/#ff0000/-");
    auto* tree = qobject_cast<QTreeWidget*>(WidgetOf(f->lvw));
    if (!tree) tree = WidgetOf(f->lvw)->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(RenderMasked(tree->topLevelItem(0)->icon(0).pixmap(16, 16).toImage()), "-/#ff0000/-");
    f->Unload();
}
