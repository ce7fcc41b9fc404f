/*
 * Drives the tabbed dialog, toolbar, status bar, image list, list view and common dialogs of one
 * small form, partly through UserInput as a person would and partly through setters as code would.
 * Event handlers append to the form's log, so a test can check both which events came and in what
 * order. The later tests cover what a dialog hands back when it is cancelled, and the order in
 * which a control tells its peer and its subscribers about a change.
 */
#include "DemoForm.h"
#include "ImageBytes.h"
#include "core/Convert.h"
#include "forms/CommonDialog.h"
#include "forms/ImageList.h"
#include "forms/Keys.h"
#include "forms/ListView.h"
#include "forms/StatusBar.h"
#include "forms/TabbedDialog.h"
#include "forms/Toolbar.h"
#include "forms/UserInput.h"

using forms::UserInput;

namespace {

// A dialog with two tab pages, a toolbar and a status bar.
class FTabs : public forms::Form {
public:
    FTabs()
        : Form("FTabs"),
          tab(Add<forms::TabbedDialog>("tabMain")),
          txtFirst(Add<forms::TextBox>("txtFirst", &tab)),
          txtSecond(Add<forms::TextBox>("txtSecond", &tab)),
          iml(Add<forms::ImageList>("iml")),
          tbr(Add<forms::Toolbar>("tbr")),
          sb(Add<forms::StatusBar>("sb")),
          lvw(Add<forms::ListView>("lvw")),
          cdl(Add<forms::CommonDialog>("cdl")) {
        tab.SetTabs(2);
        txtFirst.SetContainerPage(0);
        txtSecond.SetContainerPage(1);
        // The handler receives the page that was left, while tab.Tab() already gives the new one,
        // so a move from page 0 to page 1 is logged as "tab(0->1),".
        tab.TabClick.Subscribe([this](int previous) { log += "tab(" + std::to_string(previous) + "->" + std::to_string(tab.Tab()) + "),"; });
        tbr.ButtonClick.Subscribe([this](forms::ToolbarButton& b) { log += "button(" + b.Key() + "),"; });
    }
    // Members are initialised in the order of declaration. tab has to stay ahead of the text
    // boxes, because their initialisers pass &tab as the container.
    forms::TabbedDialog& tab;
    forms::TextBox& txtFirst;
    forms::TextBox& txtSecond;
    forms::ImageList& iml;
    forms::Toolbar& tbr;
    forms::StatusBar& sb;
    forms::ListView& lvw;
    forms::CommonDialog& cdl;
    std::string log;
};

class CommonControlsTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        f = forms::New<FTabs>();
        // The form is shown before each test because a control that is not shown refuses input.
        f->Show();
    }
    std::shared_ptr<FTabs> f;
};

TEST_F(CommonControlsTest, TabPagesShowTheirControlsAndCtrlTabMovesOn) {
    EXPECT_TRUE(f->txtFirst.Shown());
    EXPECT_FALSE(f->txtSecond.Shown());
    // Page 0 is in front at first, so the box on page 1 cannot be typed into until its page is
    // chosen.
    EXPECT_THROW(UserInput::Type(f->txtSecond, "x"), core::Error);
    UserInput::Choose(f->tab, 1);
    EXPECT_TRUE(f->txtSecond.Shown());
    UserInput::PressKey(f->tab, forms::vbKeyTab, forms::vbCtrlMask);  // wraps to page 0
    f->tab.SetTab(0);  // unchanged: no Click
    f->tab.SetTabCaption(1, "&Appearance");
    UserInput::Choose(f->tab, "&Appearance");
    // Three page changes, three entries. Setting page 0 while it was already in front left no
    // trace.
    EXPECT_EQ(f->log, "tab(0->1),tab(1->0),tab(0->1),");
    EXPECT_THROW(f->tab.SetTab(2), core::Error);
}

TEST_F(CommonControlsTest, FocusOnAPageThatGoesAwayMovesToTheTabControl) {
    UserInput::Focus(f->txtFirst);
    // Page 0 is hidden together with the focused box. The focus must go to a control that can
    // still be seen, which is the tab control itself.
    f->tab.SetTab(1);
    EXPECT_EQ(f->ActiveControl(), &f->tab);
}

TEST_F(CommonControlsTest, ToolbarButtonsByKeyRaiseButtonClick) {
    f->tbr.AddButton("Copy", core::Variant(1), forms::tbrDefault, "Hirarchie kopieren");
    f->tbr.AddButton("", {}, forms::tbrSeparator);
    f->tbr.AddButton("Flat");
    UserInput::Choose(f->tbr, "Copy");
    // Buttons count from 1 and the separator counts too, so 3 is "Flat". The separator at 2 cannot
    // be chosen.
    UserInput::Choose(f->tbr, 3);
    EXPECT_THROW(UserInput::Choose(f->tbr, 2), core::Error);
    // Keys are compared without case, so "copy" clashes with "Copy".
    EXPECT_THROW(f->tbr.AddButton("copy"), core::Error);
    EXPECT_EQ(f->log, "button(Copy),button(Flat),");
    EXPECT_EQ(f->tbr.Buttons(core::Variant("copy")).ToolTipText(), "Hirarchie kopieren");
}

TEST_F(CommonControlsTest, StatusBarPanelsFromOne) {
    for (int i = 0; i < 4; ++i) f->sb.AddPanel();
    // The bar starts with one panel of its own, and four more make 5.
    EXPECT_EQ(f->sb.PanelCount(), 5);
    f->sb.Panels(1).SetText("Func: ");
    // Reaches the panel by member names and 16-bit numbers, as late-bound code does. Text and
    // Width set this way must show up in the typed accessors below.
    auto panel = f->sb.GetMember("Panels", {core::Variant(std::int16_t(2))}).As<core::Object>();
    panel->SetMember("Text", {}, core::Variant("Groups: 12"));
    panel->SetMember("Width", {}, core::Variant(std::int16_t(1200)));
    EXPECT_EQ(f->sb.Panels(2).Width(), 1200);
    // Five panels are joined by four bars. The three panels without text leave nothing between
    // theirs.
    EXPECT_EQ(f->sb.Describe(), "Func: |Groups: 12|||");
    EXPECT_THROW(f->sb.Panels(6), core::Error);
    EXPECT_THROW(f->sb.Panels(0), core::Error);
}

TEST_F(CommonControlsTest, ImageListByKeyAndListViewMetrics) {
    auto icon = forms::Picture::FromBytes(images::Icon(16, 16));
    f->iml.Add("Defaultstate1", icon);
    f->iml.Add("state1", icon);
    EXPECT_THROW(f->iml.Add("STATE1", icon), core::Error);
    EXPECT_THROW(f->iml.Add("empty", std::make_shared<forms::Picture>()), core::Error);
    // Removing an image frees its key for use again. The new image goes to the end and is
    // therefore item 2.
    f->iml.Remove(core::Variant("state1"));
    f->iml.Add("state1", icon);
    EXPECT_EQ(f->iml.Keys(), "Defaultstate1,state1");
    EXPECT_EQ(f->iml.Item(core::Variant(2)).Key(), "state1");

    f->lvw.AddColumn("", "Zeit", 1500);
    f->lvw.AddColumn("", "Text", 3000);
    EXPECT_THROW(f->lvw.AddItem("", "", "state1"), core::Error);  // no image list attached
    f->lvw.SetSmallIcons(&f->iml);
    f->lvw.AddItem("", "", "state1");
    f->lvw.AddItem("", "", "Defaultstate1");
    EXPECT_THROW(f->lvw.AddItem("", "", "nope"), core::Error);
    // The two refused AddItem calls, one before a list was attached and one with an unknown key,
    // must not leave a row behind.
    EXPECT_EQ(f->lvw.Describe(), "[state1]|[Defaultstate1]");
    // The second row lies below the header and one full row. In the same way the second column
    // starts at 1500, the width of the first.
    EXPECT_EQ(f->lvw.ListItems(2).Top(), forms::ListView::HeaderHeight + forms::ListView::RowHeight);
    EXPECT_EQ(f->lvw.ColumnHeaders(2).Left(), 1500);
    f->lvw.ClearItems();
    EXPECT_EQ(f->lvw.ItemCount(), 0);
}

// The mask colour: on by default and taken from each image; a set colour is a plain RGB or a
// system colour, anything else is refused and the colour stays.
TEST_F(CommonControlsTest, ImageListMaskColor) {
    forms::ImageList& iml = f->iml;
    EXPECT_TRUE(iml.UseMaskColor());
    EXPECT_EQ(iml.MaskColor(), -1);
    iml.SetMember("MaskColor", {}, core::Variant(0xFF00FF));
    EXPECT_EQ(core::CLng(iml.GetMember("MaskColor", {})), 0xFF00FF);
    iml.SetMember("UseMaskColor", {}, core::Variant(false));
    EXPECT_FALSE(iml.UseMaskColor());
    iml.SetMaskColor(static_cast<std::int32_t>(0x8000000F));  // a system colour
    // Values just outside what is accepted: -2 lies next to the permitted -1, 0x1000000 is one
    // more than the largest RGB value 0xFFFFFF, and 0x80000100 has the system colour bit but a
    // number too large for one byte.
    for (std::int32_t bad : {-2, 0x1000000, static_cast<std::int32_t>(0x80000100)}) {
        EXPECT_THROW(iml.SetMaskColor(bad), core::Error) << bad;
        EXPECT_EQ(iml.MaskColor(), static_cast<std::int32_t>(0x8000000F));
    }
    iml.SetMaskColor(-1);
    EXPECT_EQ(iml.MaskColor(), -1);
}

TEST_F(CommonControlsTest, CommonDialogCancelKeepsThePresets) {
    TestModal modal;
    f->cdl.SetFlags(257);
    f->cdl.SetColor(0x123456);
    // The expected dialogs are answered in the order in which they are queued. The callback sees
    // the preset values, may change them, and returns false for Cancel or true for OK.
    modal.ExpectCommonDialog(forms::CommonDialog::Kind::Color, [](forms::CommonDialogChoice& c) {
        EXPECT_EQ(c.Color, 0x123456);
        c.Color = 0xFF;
        return false;
    });
    modal.ExpectCommonDialog(forms::CommonDialog::Kind::Color, [](forms::CommonDialogChoice& c) {
        c.Color = 0xFF;
        return true;
    });
    f->cdl.ShowColor();
    // The callback had already written 0xFF into the choice, so the result may be copied back only
    // after an OK.
    EXPECT_EQ(f->cdl.Color(), 0x123456);
    f->cdl.ShowColor();
    EXPECT_EQ(f->cdl.Color(), 0xFF);

    f->cdl.SetFontName("Arial");
    f->cdl.SetFontSize(10);
    // From here on Cancel raises cdlCancel, where the first ShowColor simply returned. The font
    // name must stay "Arial" all the same.
    f->cdl.SetCancelError(true);
    modal.ExpectCommonDialog(forms::CommonDialog::Kind::Font, [](forms::CommonDialogChoice& c) {
        c.FontName = "Courier";
        return false;
    });
    try {
        f->cdl.ShowFont();
        FAIL();
    } catch (const core::Error& e) {
        EXPECT_EQ(e.Number, forms::cdlCancel);
    }
    EXPECT_EQ(f->cdl.FontName(), "Arial");
    EXPECT_EQ(modal.Log(), (std::vector<std::string>{"color:cdl", "color:cdl", "font:cdl"}));
}

// The peer hears of each change before the event that the change raises.
struct RecordingPeer : forms::ControlPeer {
    std::string log;
    bool destroyed = false;
    void PropertyChanged(forms::Control& c, std::string_view p) override { log += c.Name() + "." + std::string(p) + ","; }
    void ControlDestroyed(forms::Control&) override { destroyed = true; }
};

TEST_F(CommonControlsTest, PeerHearsOfChangesBeforeEvents) {
    RecordingPeer peer;
    f->txtFirst.SetPeer(&peer);
    // The handler writes into the peer's own log, which makes the order of peer call and event
    // visible in one string.
    f->txtFirst.Change.Subscribe([&] { peer.log += "Change,"; });
    f->txtFirst.SetText("a");
    // The change is made on the font object, but the peer hears of it as the control's Font
    // property. A panel's text is likewise reported as Panels of the status bar.
    f->txtFirst.Font()->SetBold(true);
    f->txtFirst.SetEnabled(false);
    EXPECT_EQ(peer.log, "txtFirst.Text,Change,txtFirst.Font,txtFirst.Enabled,");
    RecordingPeer sbPeer;
    f->sb.SetPeer(&sbPeer);
    f->sb.Panels(1).SetText("x");
    EXPECT_EQ(sbPeer.log, "sb.Panels,");
    // Both peers are locals and die at the end of the test, while the form lives on in the
    // fixture. The controls must let go of them first.
    f->sb.SetPeer(nullptr);
    f->txtFirst.SetPeer(nullptr);
}

}  // namespace
