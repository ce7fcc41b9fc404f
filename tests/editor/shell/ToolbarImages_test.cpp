// The main window's toolbar buttons show the editor's own images from imlfunc.
#include <gtest/gtest.h>

#include <set>

#include "forms/ImageList.h"
#include "forms/Toolbar.h"
#include "foundation/EditorImages.h"
#include "shell/frmtabGrid.h"

TEST(MainWindowToolbar, EachButtonShowsItsOwnImage) {
    auto w = forms::New<pnalarm::frmtabGrid>();
    ASSERT_EQ(w->tbrfunc.ImageListRef(), &w->imlfunc);
    std::string shown;
    // Kept as texts: GCC 12 at -O3 warns falsely (stringop-overread) on ordering byte vectors in a set.
    std::set<std::string> distinct;
    for (int i = 1; i <= w->tbrfunc.ButtonCount(); ++i) {
        const forms::ToolbarButton& b = w->tbrfunc.Buttons(core::Variant(i));
        shown += b.Key().empty() ? "|" : b.Key();
        if (b.Image().IsEmpty()) continue;
        const forms::Picture& p = *w->imlfunc.Item(b.Image()).Picture();
        shown += ":" + p.FormatName() + std::to_string(p.PixelWidth()) + "x" + std::to_string(p.PixelHeight()) + " ";
        EXPECT_TRUE(p.SameImage(*pnalarm::EditorPicture("tbr" + b.Key()))) << b.Key();
        distinct.emplace(p.Data().begin(), p.Data().end());
    }
    EXPECT_EQ(shown, "Copy:bmp16x16 Delete:bmp16x16 Paste:bmp16x16 |Flat:bmp16x16 ");
    EXPECT_EQ(distinct.size(), 4u);
    w->Unload();
}
