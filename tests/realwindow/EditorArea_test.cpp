// The editor's main window inside the studio's editor area: it fills the area, its status bar sits on
// the area's bottom edge and its grids and toolbar reach the right edge, at every size of the studio.
#include <QDir>
#include <QTest>

#include "RealStudio.h"

namespace {

class EditorArea : public RealStudio {
protected:
    // The control's widget in the pixels of the editor area.
    QRect InArea(const std::string& control) {
        QWidget* w = Widget("frmtabGrid", control);
        QWidget* area = EditorBody()->parentWidget();
        return {w->mapTo(area, QPoint(0, 0)), w->size()};
    }
    void ExpectFilled(const std::string& when) {
        Settle();
        QWidget* area = EditorBody()->parentWidget();
        EXPECT_EQ(EditorBody()->geometry(), area->rect()) << when;
        const QRect sb = InArea("sb");
        // One pixel of rounding between twips and pixels at most.
        EXPECT_NEAR(sb.bottom(), area->height() - 1, 1) << when << ": the status bar ends at " << sb.bottom();
        EXPECT_NEAR(sb.right(), area->width() - 1, 1) << when;
        const QRect grid = InArea("tdbM");
        EXPECT_NEAR(grid.bottom() + 1, sb.top(), 1) << when << ": the grid ends above the status bar";
        EXPECT_NEAR(grid.right(), area->width() - 1, 1) << when;
        EXPECT_NEAR(InArea("tbrfunc").right(), area->width() - 1, 1) << when;
    }
};

}  // namespace

TEST_F(EditorArea, TheStatusBarSitsOnTheBottomEdgeAtEverySizeOfTheStudio) {
    Start();
    OpenEditor();
    ExpectFilled("opened");
    const std::string folder = std::string(PN_SCREENSHOTS) + "/editor-area";
    QDir().mkpath(QString::fromStdString(folder));
    EXPECT_TRUE(window->grab().save(QString::fromStdString(folder + "/opened.png")));

    window->resize(1280, 860);
    ExpectFilled("larger");
    window->resize(800, 520);
    ExpectFilled("smaller");
    EXPECT_TRUE(window->grab().save(QString::fromStdString(folder + "/smaller.png")));
}
