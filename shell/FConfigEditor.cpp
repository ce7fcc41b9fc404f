/*
 * Builds the options dialog in code and lets the user edit it, without touching the main window.
 * The constructor creates the controls, Layout places them and Wire connects their events, so no
 * handler of this class can run while the layout is being set. Form_Load then sets the texts and
 * starts on the first page with the result preset to cancelled. Both column pages share one
 * routine, ListButtonAction, which the toolbar buttons and the double clicks reach with a button
 * key. OK and Cancel just set the result flag and hide the form, so the controls can still be read
 * afterwards.
 */
#include "shell/FConfigEditor.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "core/Variant.h"
#include "forms/Keys.h"
#include "forms/Picture.h"
#include "forms/Runtime.h"
#include "foundation/MDialogs.h"
#include "foundation/MResources.h"
#include "shell/MConfigeditor.h"

namespace pnalarm {

namespace {

// Set on the form and on the controls that Layout lists, so help asked for from the form or one of
// them carries the same id.
constexpr std::int32_t kHelpContext = 21100;

// A 16 x 16 bitmap (24 bits, bottom-up) with a black glyph on the button face colour.
forms::PicturePtr GlyphPicture(const std::function<bool(int x, int y)>& dark) {
    constexpr int kSize = 16;
    // Three bytes per pixel give 768 bytes. A row takes 48 bytes, already a multiple of 4 as the
    // bitmap format demands, so no padding is written; a size such as 15 would need it.
    constexpr std::uint32_t kPixels = kSize * kSize * 3;
    // The pixels start behind the 14-byte file header and the 40-byte info header, at byte 54.
    constexpr std::uint32_t kOffset = 14 + 40;
    core::Bytes b;
    // Bitmap headers are little-endian: low byte first here, and low half first in put32. The file
    // size 54 + 768 = 822 (0x336) is written as 36 03 00 00.
    auto put16 = [&b](std::uint32_t v) {
        b.push_back(static_cast<std::uint8_t>(v & 0xFF));
        b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    };
    auto put32 = [&put16](std::uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    b.push_back('B');
    b.push_back('M');
    put32(kOffset + kPixels);
    put32(0);
    put32(kOffset);
    // The info header starts here with its own length. The field order is fixed by the format:
    // width, height, planes, bits per pixel, compression, image size, two resolutions and two
    // colour counts. The positive height marks the rows as bottom-up.
    put32(40);
    put32(kSize);
    put32(kSize);
    put16(1);
    put16(24);
    put32(0);
    put32(kPixels);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    // The last row is written first, so y = 0 is the top row for the glyph functions.
    for (int row = kSize - 1; row >= 0; --row) {
        for (int x = 0; x < kSize; ++x) {
            // The same value goes into all three channels, so the blue-green-red order of the
            // format makes no difference.
            const std::uint8_t v = dark(x, row) ? 0x00 : 0xC0;
            b.insert(b.end(), {v, v, v});
        }
    }
    return forms::Picture::FromBytes(std::move(b));
}

// A triangle pointing right, widest at column 5, its tip at column 11.
bool RightArrow(int x, int y) { return x >= 5 && x <= 11 && (y - 8 <= 11 - x) && (8 - y <= 11 - x); }

// The key does triple duty: it names the button, its image in iml and the action in
// ListButtonAction. Changing it in one place breaks the other two.
struct ToolButton {
    const char* key;
    const char* toolTip;
};
constexpr ToolButton kListButtons[] = {{"btnAdd", "Variable hinzufügen"},
                                       {"btnDel", "Variable entfernen"},
                                       {"btnUp", "Variable nach oben"},
                                       {"btnDn", "Variable nach unten"}};

}  // namespace

// Members are initialised in the order the header declares them, not in the order of this list.
// tabConfig has to stay declared ahead of the controls that are given its address as their
// container.
FConfigEditor::FConfigEditor()
    : Form("FConfigEditor"),
      tabConfig(Add<forms::TabbedDialog>("tabConfig")),
      chkSaveOnExit(Add<forms::CheckBox>("chkSaveOnExit", &tabConfig)),
      lblEditorFont(Add<forms::Label>("lblEditorFont", &tabConfig)),
      txtEditorFont(Add<forms::TextBox>("txtEditorFont", &tabConfig)),
      cmdEditorFont(Add<forms::CommandButton>("cmdEditorFont", &tabConfig)),
      chkDelQuestion(Add<forms::CheckBox>("chkDelQuestion", &tabConfig)),
      chkShowStatusBar(Add<forms::CheckBox>("chkShowStatusBar", &tabConfig)),
      lblMessageColExist(Add<forms::Label>("lblMessageColExist", &tabConfig)),
      lstMessageColExist(Add<forms::ListBox>("lstMessageColExist", &tabConfig)),
      tbrMessageCol(Add<forms::Toolbar>("tbrMessageCol", &tabConfig)),
      lblMessageColChoosed(Add<forms::Label>("lblMessageColChoosed", &tabConfig)),
      lstMessageColChoosed(Add<forms::ListBox>("lstMessageColChoosed", &tabConfig)),
      lblMsgClasscolExist(Add<forms::Label>("lblMsgClasscolExist", &tabConfig)),
      lstMsgClassColExist(Add<forms::ListBox>("lstMsgClassColExist", &tabConfig)),
      tbrMsgClassCol(Add<forms::Toolbar>("tbrMsgClassCol", &tabConfig)),
      lblMsgClassColChoosed(Add<forms::Label>("lblMsgClassColChoosed", &tabConfig)),
      lstMsgClassColChoosed(Add<forms::ListBox>("lstMsgClassColChoosed", &tabConfig)),
      cmdOk(Add<forms::CommandButton>("cmdOk")),
      cmdCancel(Add<forms::CommandButton>("cmdCancel")),
      cmdHelp(Add<forms::CommandButton>("cmdHelp")),
      iml(Add<forms::ImageList>("iml")),
      cdl(Add<forms::CommonDialog>("cdl")) {
    InstallFaultReport(*this);
    Layout();
    Wire();
}

// No caption is set here except the "..." of the font button. The tags have to be in place before
// Form_Load hands the controls to LocalizeForm.
void FConfigEditor::Layout() {
    SetTag("C501");
    SetHelpContextID(kHelpContext);
    SetKeyPreview(true);  // Ctrl+Tab pages through the tabs from any control
    Move(0, 0, 7290, 5280);

    tabConfig.SetTabs(3);
    tabConfig.Move(120, 120, 6930, 3975);

    // page 0
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&chkSaveOnExit, &lblEditorFont, &txtEditorFont, &cmdEditorFont,
                                                &chkDelQuestion, &chkShowStatusBar})
        c->SetContainerPage(0);
    chkSaveOnExit.SetTag("C517");
    chkSaveOnExit.Move(240, 540, 6420, 315);
    lblEditorFont.SetTag("C503");
    lblEditorFont.Move(240, 1020, 6420, 255);
    txtEditorFont.Move(240, 1290, 5760, 375);
    cmdEditorFont.SetCaption("...");
    cmdEditorFont.Move(6120, 1290, 540, 375);
    chkDelQuestion.SetTag("C504");
    chkDelQuestion.Move(240, 1860, 6420, 315);
    chkShowStatusBar.SetTag("C523");
    chkShowStatusBar.Move(240, 2280, 6420, 315);

    // pages 1 and 2: existing columns left, displayed columns right, the buttons below them
    struct ColumnPage {
        forms::Label& lblExist;
        forms::ListBox& lstExist;
        forms::Toolbar& tbr;
        forms::Label& lblChoosed;
        forms::ListBox& lstChoosed;
    };
    ColumnPage pages[] = {
        {lblMessageColExist, lstMessageColExist, tbrMessageCol, lblMessageColChoosed, lstMessageColChoosed},
        {lblMsgClasscolExist, lstMsgClassColExist, tbrMsgClassCol, lblMsgClassColChoosed, lstMsgClassColChoosed},
    };
    // The array index decides the page: entry 0 goes to page 1 (message columns) and entry 1 to
    // page 2 (class columns), matching the tab captions set in Form_Load.
    for (int p = 0; p < 2; ++p) {
        ColumnPage& page = pages[p];
        for (forms::Control* c : std::initializer_list<forms::Control*>{&page.lblExist, &page.lstExist, &page.tbr,
                                                                        &page.lblChoosed, &page.lstChoosed})
            c->SetContainerPage(p + 1);
        page.lblExist.SetTag("C507");
        page.lblExist.Move(240, 480, 2895, 255);
        page.lstExist.Move(240, 750, 3135, 2490);
        page.lblChoosed.SetTag("C508");
        page.lblChoosed.Move(3555, 480, 3135, 255);
        page.lstChoosed.Move(3555, 750, 3135, 2490);
        // Centred below the two lists: they span 240 to 6690, whose middle is 3465, and 2685 +
        // 1560 / 2 is 3465 too.
        page.tbr.Move(2685, 3330, 1560, 480);
    }

    cmdOk.SetTag("C10");
    cmdOk.Move(3120, 4260, 1215, 375);
    cmdOk.SetDefault(true);
    cmdCancel.SetTag("C11");
    cmdCancel.Move(4440, 4260, 1215, 375);
    cmdCancel.SetCancel(true);
    cmdHelp.SetTag("C12");
    cmdHelp.Move(5760, 4260, 1215, 375);

    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &cmdOk, &cmdCancel, &cmdHelp, &cmdEditorFont, &lstMessageColExist, &lstMessageColChoosed,
             &lstMsgClassColExist, &lstMsgClassColChoosed, &chkSaveOnExit, &chkDelQuestion, &chkShowStatusBar,
             &txtEditorFont, &tbrMessageCol, &tbrMsgClassCol})
        c->SetHelpContextID(kHelpContext);

    // One triangle serves all four directions. Mirroring with 16 - x keeps the centre line at 8
    // and moves the tip from column 11 to column 5; swapping x and y turns it downwards, with the
    // tip in row 11, and 16 - y turns it upwards, with the tip in row 5. The images are added
    // before CreateToolbar, whose buttons refer to them by key.
    iml.Add("btnAdd", GlyphPicture([](int x, int y) { return RightArrow(x, y); }));
    iml.Add("btnDel", GlyphPicture([](int x, int y) { return RightArrow(16 - x, y); }));
    iml.Add("btnUp", GlyphPicture([](int x, int y) { return RightArrow(16 - y, x); }));
    iml.Add("btnDn", GlyphPicture([](int x, int y) { return RightArrow(y, x); }));
    CreateToolbar(tbrMessageCol);
    CreateToolbar(tbrMsgClassCol);
}

void FConfigEditor::CreateToolbar(forms::Toolbar& tbr) {
    tbr.SetImageList(&iml);
    for (const ToolButton& b : kListButtons) tbr.AddButton(b.key, core::Variant(std::string(b.key)), forms::tbrDefault, b.toolTip);
}

void FConfigEditor::Wire() {
    LoadEvent.Subscribe([this] { Form_Load(); });
    KeyDown.Subscribe([this](int& KeyCode, int& Shift) { Form_KeyDown(KeyCode, Shift); });
    cmdOk.Click.Subscribe([this] { cmdOk_Click(); });
    cmdCancel.Click.Subscribe([this] { cmdCancel_Click(); });
    cmdHelp.Click.Subscribe([this] { cmdHelp_Click(); });
    cmdEditorFont.Click.Subscribe([this] { cmdEditorFont_Click(); });
    lstMessageColExist.DblClick.Subscribe([this] { lstMessageColExist_DblClick(); });
    lstMessageColChoosed.DblClick.Subscribe([this] { lstMessageColChoosed_DblClick(); });
    lstMsgClassColExist.DblClick.Subscribe([this] { lstMsgClassColExist_DblClick(); });
    lstMsgClassColChoosed.DblClick.Subscribe([this] { lstMsgClassColChoosed_DblClick(); });
    tbrMessageCol.ButtonClick.Subscribe([this](forms::ToolbarButton& b) { tbrMessageCol_ButtonClick(b); });
    tbrMsgClassCol.ButtonClick.Subscribe([this](forms::ToolbarButton& b) { tbrMsgClassCol_ButtonClick(b); });
}

void FConfigEditor::Form_Load() {
    tabConfig.SetTabCaption(0, GetResourceText(502));
    tabConfig.SetTabCaption(1, GetResourceText(505));
    tabConfig.SetTabCaption(2, GetResourceText(509));
    std::vector<core::ObjectPtr> controls;
    for (forms::Control* c : Controls()) controls.push_back(c->shared_from_this());
    LocalizeForm(*this, controls);
    // Reset at each load, so a dialog closed by any way other than OK counts as cancelled.
    Cancel = true;
    tabConfig.SetTab(0);
}

void FConfigEditor::Form_KeyDown(int& KeyCode, int& Shift) {
    // The test for tabConfig also ends the replay: the keys sent below arrive when the tab control
    // has the focus, so they are not sent again.
    if (KeyCode == forms::vbKeyTab && (Shift & forms::vbCtrlMask) && ActiveControl() != &tabConfig) {
        tabConfig.SetFocus();
        // Ctrl+Tab now reaches the tab control and turns the page; the plain Tab after it moves
        // the focus on from the tab control.
        forms::SendKeys("^{TAB}{TAB}");
    }
}

void FConfigEditor::cmdOk_Click() {
    Cancel = false;
    Hide();
}

void FConfigEditor::cmdCancel_Click() {
    Cancel = true;
    Hide();
}

void FConfigEditor::cmdHelp_Click() { forms::SendKeys("{F1}"); }

void FConfigEditor::cmdEditorFont_Click() {
    // This is the text box's own font, so the choice shows there at once as a preview.
    forms::Font& font = *txtEditorFont.Font();
    // All six properties are preset because all six are copied back below, whether or not the user
    // changed them.
    cdl.SetFontBold(font.Bold());
    cdl.SetFontItalic(font.Italic());
    cdl.SetFontName(font.Name());
    cdl.SetFontSize(static_cast<float>(font.Size()));
    cdl.SetFontStrikethru(font.Strikethrough());
    cdl.SetFontUnderline(font.Underline());
    cdl.SetFlags(forms::cdlCFScreenFonts);
    cdl.ShowFont();
    // A cancelled dialog hands back its presets: the font stays as it was.
    font.SetBold(cdl.FontBold());
    font.SetItalic(cdl.FontItalic());
    font.SetName(cdl.FontName());
    font.SetSize(cdl.FontSize());
    font.SetStrikethrough(cdl.FontStrikethru());
    font.SetUnderline(cdl.FontUnderline());
    txtEditorFont.SetText(font.Name());
}

// The double clicks pass the key of the matching button, so they behave exactly like the toolbar:
// left list adds, right list removes.
void FConfigEditor::lstMessageColExist_DblClick() {
    ListButtonAction("btnAdd", lstMessageColExist, lstMessageColChoosed);
}
void FConfigEditor::lstMessageColChoosed_DblClick() {
    ListButtonAction("btnDel", lstMessageColExist, lstMessageColChoosed);
}
void FConfigEditor::lstMsgClassColExist_DblClick() {
    ListButtonAction("btnAdd", lstMsgClassColExist, lstMsgClassColChoosed);
}
void FConfigEditor::lstMsgClassColChoosed_DblClick() {
    ListButtonAction("btnDel", lstMsgClassColExist, lstMsgClassColChoosed);
}

void FConfigEditor::tbrMessageCol_ButtonClick(forms::ToolbarButton& Button) {
    ListButtonAction(Button.Key(), lstMessageColExist, lstMessageColChoosed);
}
void FConfigEditor::tbrMsgClassCol_ButtonClick(forms::ToolbarButton& Button) {
    ListButtonAction(Button.Key(), lstMsgClassColExist, lstMsgClassColChoosed);
}

namespace {

// The selected entry of from goes to the end of to; from keeps a selection at the same place
// (or the one before, when the last entry went) while it has entries.
void MoveSelected(forms::ListBox& from, forms::ListBox& to) {
    const int i = from.ListIndex();
    // Nothing is selected, which is also the case for an empty list.
    if (i < 0) return;
    // Read before the removal, which shifts the later entries down. Only the text is carried over,
    // not the item data.
    to.AddItem(from.List(i));
    from.RemoveItem(i);
    // The count is already the reduced one. Removing entry 1 of 5 selects the new entry 1;
    // removing entry 4 of 5 leaves 4 entries and selects entry 3. Repeated clicks can so move one
    // entry after another.
    if (from.ListCount() > 0) from.SetListIndex(i < from.ListCount() ? i : i - 1);
}

void SwapEntries(forms::ListBox& lst, int a, int b) {
    // A copy is needed because the next statement overwrites entry a.
    const std::string text = lst.List(a);
    lst.SetList(a, lst.List(b));
    lst.SetList(b, text);
}

}  // namespace

// Up and down work on the displayed list alone, since its order is the column order. A key other
// than the four does nothing.
void FConfigEditor::ListButtonAction(const std::string& key, forms::ListBox& lstExist, forms::ListBox& lstChoosed) {
    if (key == "btnAdd") {
        MoveSelected(lstExist, lstChoosed);
    } else if (key == "btnDel") {
        MoveSelected(lstChoosed, lstExist);
    } else if (key == "btnUp") {
        const int i = lstChoosed.ListIndex();
        // Rules out both no selection (-1) and the first entry, which has nothing above it.
        if (i >= 1) {
            SwapEntries(lstChoosed, i - 1, i);
            // The selection follows the moved entry, so pressing the button again moves the same
            // one further.
            lstChoosed.SetListIndex(i - 1);
        }
    } else if (key == "btnDn") {
        const int i = lstChoosed.ListIndex();
        // With 3 entries, index 2 fails the test 2 < 2 and the last entry stays where it is.
        if (i >= 0 && i < lstChoosed.ListCount() - 1) {
            SwapEntries(lstChoosed, i, i + 1);
            lstChoosed.SetListIndex(i + 1);
        }
    }
}

}  // namespace pnalarm
