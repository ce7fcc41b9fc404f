#include "dialogs/FMessage.h"

#include <cmath>

#include "alarmdata/MDblName.h"
#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "dialogs/DialogSupport.h"
#include "alarmdata/CMessageChannels.h"
#include "dialogs/SharedVariableBrowser.h"
#include "forms/Keys.h"
#include "forms/Runtime.h"
#include "foundation/MDialogs.h"
#include "foundation/EditorImages.h"
#include "foundation/MResources.h"
#include "foundation/MWindow.h"
#include "shell/WriteFailureText.h"
#include "studio/services/VariableBrowser.h"

namespace pnalarm {

namespace {

constexpr long kHelpDialog = 20028;
// Names the set in which OK looks for duplicates and renames the message.
constexpr const char* kMessageNames = "Msg";
// Returned instead of an index when no row matches; being negative, it can't collide with a real
// row, which counts from 0.
constexpr long kNoRow = -9999;
constexpr int kPresentationButton = 2;

// Key filter kinds of CheckKeyAscii.
constexpr int kDigits = 2;
constexpr int kSignedDigits = 4;
constexpr int kNameCharacters = 6;

// Passes each typed character through CheckKeyAscii and writes the result back into the event's
// by-reference argument. The kind is captured by value because the handler runs long after this
// function has returned.
void Filter(forms::TextBox& box, int kind) {
    box.KeyPress.Subscribe([kind](int& KeyAscii) {
        KeyAscii = CheckKeyAscii(kind, static_cast<std::int16_t>(KeyAscii));
    });
}

}  // namespace

FMessage::FMessage()
    : Form("FMessage"),
      tabMessage(Add<forms::TabbedDialog>("tabMessage")),
      lblName(Add<forms::Label>("lblName", &tabMessage)),
      txtName(Add<forms::TextBox>("txtName", &tabMessage)),
      lblMessageClass(Add<forms::Label>("lblMessageClass", &tabMessage)),
      cmbClassID(Add<forms::ComboBox>("cmbClassID", &tabMessage)),
      lblTextID(Add<forms::Label>("lblTextID", &tabMessage)),
      txtTextID(Add<forms::TextBox>("txtTextID", &tabMessage)),
      cmdBrowseText(Add<forms::CommandButton>("cmdBrowseText", &tabMessage)),
      lblPriority(Add<forms::Label>("lblPriority", &tabMessage)),
      txtPriority(Add<forms::TextBox>("txtPriority", &tabMessage)),
      lblVarEvent(Add<forms::Label>("lblVarEvent", &tabMessage)),
      txtVarEvent(Add<forms::TextBox>("txtVarEvent", &tabMessage)),
      lblVarEventBitNo(Add<forms::Label>("lblVarEventBitNo", &tabMessage)),
      txtVarEventBitNo(Add<forms::TextBox>("txtVarEventBitNo", &tabMessage)),
      chkLowActive(Add<forms::CheckBox>("chkLowActive", &tabMessage)),
      lblComment(Add<forms::Label>("lblComment", &tabMessage)),
      txtComment(Add<forms::TextBox>("txtComment", &tabMessage)),
      lblVarState(Add<forms::Label>("lblVarState", &tabMessage)),
      txtVarState(Add<forms::TextBox>("txtVarState", &tabMessage)),
      lblVarStateBitNo(Add<forms::Label>("lblVarStateBitNo", &tabMessage)),
      txtVarStateBitNo(Add<forms::TextBox>("txtVarStateBitNo", &tabMessage)),
      lblVarAck(Add<forms::Label>("lblVarAck", &tabMessage)),
      txtVarAck(Add<forms::TextBox>("txtVarAck", &tabMessage)),
      lblVarAckBitNo(Add<forms::Label>("lblVarAckBitNo", &tabMessage)),
      txtVarAckBitNo(Add<forms::TextBox>("txtVarAckBitNo", &tabMessage)),
      lblParameter1(Add<forms::Label>("lblParameter1", &tabMessage)),
      txtParameter1(Add<forms::TextBox>("txtParameter1", &tabMessage)),
      lblParameter2(Add<forms::Label>("lblParameter2", &tabMessage)),
      txtParameter2(Add<forms::TextBox>("txtParameter2", &tabMessage)),
      tdb(Add<grid::DataGrid>("tdb", &tabMessage)),
      chkEnabled(Add<forms::CheckBox>("chkEnabled")),
      cmdOk(Add<forms::CommandButton>("cmdOk")),
      cmdCancel(Add<forms::CommandButton>("cmdCancel")),
      cmdHelp(Add<forms::CommandButton>("cmdHelp")) {
    InstallFaultReport(*this);
    Build();
    BuildGrid();
    Wire();
}

FMessage::~FMessage() = default;

forms::CommandButton& FMessage::cmdBrowse(int index) const {
    return ControlAs<forms::CommandButton>("cmdBrowse", index);
}

void FMessage::Build() {
    SetTag("C1001");
    SetHelpContextID(kHelpDialog);
    SetKeyPreview(true);
    Move(0, 0, 7800, 6540);
    tabMessage.SetTabs(3);
    tabMessage.Move(120, 120, 7455, 4935);

    // Label, box and help id of each row of the two pages.
    struct Row {
        forms::Label* label;
        forms::TextBox* box;
        const char* tag;
        int page;
        float top;
        long maxLength;
        std::int32_t help;
    };
    const Row rows[] = {
        {&lblName, &txtName, "C1002", 0, 480, 255, 20048},
        {&lblTextID, &txtTextID, "C1004", 0, 1440, 255, 20047},
        {&lblPriority, &txtPriority, "C1005", 0, 1920, 11, 20049},
        {&lblVarEvent, &txtVarEvent, "C1006", 0, 2400, 255, 20039},
        {&lblComment, &txtComment, "C1014", 0, 3360, 255, 20044},
        {&lblVarState, &txtVarState, "C1007", 1, 480, 255, 20054},
        {&lblVarAck, &txtVarAck, "C1008", 1, 1440, 255, 20052},
        {&lblParameter1, &txtParameter1, "C1009", 1, 2400, 255, 20042},
        {&lblParameter2, &txtParameter2, "C1010", 1, 2880, 11, 20033},
    };
    for (const Row& r : rows) {
        r.label->SetContainerPage(r.page);
        r.label->SetTag(r.tag);
        r.label->Move(240, r.top + 60, 2000, 255);
        r.box->SetContainerPage(r.page);
        r.box->Move(2400, r.top, 3960, 315);
        r.box->SetMaxLength(r.maxLength);
        r.box->SetHelpContextID(r.help);
    }
    txtComment.SetMultiLine(true);
    txtComment.SetHeight(1215);

    lblMessageClass.SetContainerPage(0);
    lblMessageClass.SetTag("C1003");
    lblMessageClass.Move(240, 1020, 2000, 255);
    cmbClassID.SetContainerPage(0);
    cmbClassID.SetStyle(forms::vbComboDropdownList);
    cmbClassID.Move(2400, 960, 3960, 315);
    cmbClassID.SetHelpContextID(20046);

    cmdBrowseText.SetContainerPage(0);
    cmdBrowseText.SetCaption("...");
    cmdBrowseText.Move(6480, 1410, 420, 375);
    cmdBrowseText.SetHelpContextID(20045);

    // Each bit number stands right below its variable.
    struct BitRow {
        forms::Label* label;
        forms::TextBox* box;
        int page;
        float top;
    };
    const BitRow bits[] = {{&lblVarEventBitNo, &txtVarEventBitNo, 0, 2880},
                           {&lblVarStateBitNo, &txtVarStateBitNo, 1, 960},
                           {&lblVarAckBitNo, &txtVarAckBitNo, 1, 1920}};
    for (const BitRow& b : bits) {
        b.label->SetContainerPage(b.page);
        b.label->SetTag("C1012");
        b.label->Move(240, b.top + 60, 2000, 255);
        b.box->SetContainerPage(b.page);
        b.box->Move(2400, b.top, 600, 315);
        b.box->SetMaxLength(2);
        b.box->SetHelpContextID(20035);
    }
    const std::int32_t browseHelp[] = {20039, 20054, 20051};
    forms::TextBox* browsed[] = {&txtVarEvent, &txtVarState, &txtVarAck};
    for (int i = 0; i < 3; ++i) {
        auto& b = Add<forms::CommandButton>("cmdBrowse", &tabMessage, i);
        b.SetContainerPage(i == 0 ? 0 : 1);
        b.SetCaption("...");
        b.Move(6480, browsed[i]->Top() - 30, 420, 375);
        b.SetHelpContextID(browseHelp[i]);
    }

    chkLowActive.SetContainerPage(0);
    chkLowActive.SetTag("C1011");
    chkLowActive.Move(3240, 2880, 2400, 315);
    chkLowActive.SetHelpContextID(20030);

    chkEnabled.SetTag("C1013");
    chkEnabled.Move(120, 5220, 3000, 315);
    chkEnabled.SetHelpContextID(20031);
    cmdOk.SetTag("C10");
    cmdOk.SetDefault(true);
    cmdOk.Move(3720, 5640, 1215, 375);
    cmdCancel.SetTag("C11");
    cmdCancel.SetCancel(true);
    cmdCancel.Move(5040, 5640, 1215, 375);
    cmdHelp.SetTag("C12");
    cmdHelp.Move(6360, 5640, 1215, 375);
    for (forms::CommandButton* b : {&cmdOk, &cmdCancel, &cmdHelp}) b->SetHelpContextID(kHelpDialog);
}

void FMessage::BuildGrid() {
    tdb.SetContainerPage(2);
    tdb.Move(240, 480, 6975, 4215);
    // Only name and value are shown. ChannelValues has a third column, the data type, which
    // ReadChannelCell can deliver but the grid never displays.
    const char* captions[] = {"Parameter", "Wert"};
    for (int c = 0; c < 2; ++c) {
        grid::Column& col = tdb.Columns().Add(c);
        col.SetCaption(captions[c]);
        col.SetWidth(c == 0 ? 2800 : 3800);
        col.SetVisible(true);
    }
    // Only the values are meant to be edited.
    tdb.Columns(0).SetLocked(true);
    // In this mode the grid gets its rows and cells from the Unbound events subscribed in Wire.
    tdb.SetDataMode(grid::DataGrid::Mode::Application);
}

void FMessage::Wire() {
    LoadEvent.Subscribe([this] { Form_Load(); });
    KeyDown.Subscribe([this](int& KeyCode, int& Shift) { Form_KeyDown(KeyCode, Shift); });
    cmdOk.Click.Subscribe([this] { cmdOk_Click(); });
    cmdCancel.Click.Subscribe([this] { cmdCancel_Click(); });
    cmdHelp.Click.Subscribe([this] { cmdHelp_Click(); });
    cmdBrowseText.Click.Subscribe([this] { cmdBrowseText_Click(); });
    // The callback's b is itself a reference, so capturing it by reference binds to the button and
    // not to the parameter. The handler therefore stays valid for as long as the button lives.
    WireArray<forms::CommandButton>("cmdBrowse", [this](forms::CommandButton& b) {
        b.Click.Subscribe([this, &b] { cmdBrowse_Click(b.Index()); });
    });
    txtName.Change.Subscribe([this] { txtName_Change(); });
    Filter(txtName, kNameCharacters);
    Filter(txtParameter2, kSignedDigits);
    Filter(txtPriority, kDigits);
    Filter(txtVarEventBitNo, kDigits);
    Filter(txtVarStateBitNo, kDigits);
    Filter(txtVarAckBitNo, kDigits);

    tdb.UnboundGetRelativeBookmark.Subscribe(
        [this](const core::Variant& StartLocation, long Offset, core::Variant& NewLocation, long& ApproximatePosition) {
            tdb_UnboundGetRelativeBookmark(StartLocation, Offset, NewLocation, ApproximatePosition);
        });
    tdb.UnboundColumnFetch.Subscribe([this](const core::Variant& Bookmark, int Col, core::Variant& Value) {
        tdb_UnboundColumnFetch(Bookmark, Col, Value);
    });
    tdb.UnboundColumnUpdate.Subscribe([this](const core::Variant& Bookmark, int Col, const core::Variant& Value) {
        tdb_UnboundColumnUpdate(Bookmark, Col, Value);
    });
    tdb.AfterColUpdate.Subscribe([this](int ColIndex) { tdb_AfterColUpdate(ColIndex); });
    tdb.ButtonClick.Subscribe([this](int ColIndex) { tdb_ButtonClick(ColIndex); });
    tdb.BeforeColEdit.Subscribe([this](int ColIndex, int KeyAscii, int& Cancel) {
        tdb_BeforeColEdit(ColIndex, KeyAscii, Cancel);
    });
    tdb.RowColChange.Subscribe([this](const core::Variant& LastRow, int LastCol) { tdb_RowColChange(LastRow, LastCol); });
}

// Prepares the dialog for one message and must be called after the caller has filled txtName and
// ChannelValues. If ChannelValues is no array the count stays 0, every row lookup then gives
// kNoRow, and the cell methods return before they touch the array.
void FMessage::InitForm() {
    m_ChannelRowCount = 0;
    if (ChannelValues.IsArray()) m_ChannelRowCount = ChannelValues.ArrayRef().UBound(1) + 1;
    // The row count must be set before this call, since the grid's requests for rows are checked
    // against it.
    tdb.ReBind();
    tdb.Columns(1).SetButtonPicture(EditorPicture("PicChoose"));
    Cancel = true;
    // Taken as the name before editing; filling txtName after this point would make OK treat the
    // new text as a rename.
    m_orgMessageName = txtName.Text();
    tabMessage.SetTab(0);
}

void FMessage::Form_Load() {
    tabMessage.SetTabCaption(0, GetResourceText(1020));
    tabMessage.SetTabCaption(1, GetResourceText(1021));
    tabMessage.SetTabCaption(2, GetResourceText(1022));
    LocalizeDialog(*this);
    Cancel = true;
}

// Makes Ctrl+Tab switch pages from any control. Focus goes to the tab control first, then Ctrl+Tab
// is sent again for it to handle, followed by Tab to step into the page. The repeated key does not
// loop, because by then tabMessage is the active control and the condition fails.
void FMessage::Form_KeyDown(int& KeyCode, int& Shift) {
    if (KeyCode == forms::vbKeyTab && (Shift & forms::vbCtrlMask) && ActiveControl() != &tabMessage) {
        tabMessage.SetFocus();
        forms::SendKeys("^{TAB}{TAB}");
    }
}

// Accepts the dialog if the name is unchanged or free. An unchanged name skips the lookup, since
// the message's own entry would otherwise count as a duplicate. With a taken name the dialog stays
// open, Cancel keeps its value and focus returns to the name.
void FMessage::cmdOk_Click() {
    // Ends an open cell edit first, so that text still being typed can reach ChannelValues through
    // tdb_AfterColUpdate before the caller reads it.
    if (tdb.EditActive()) tdb.SetEditActive(false);
    const std::string name = txtName.Text();
    if (name == m_orgMessageName || IsNameFree(name, kMessageNames)) {
        RenameName(m_orgMessageName, name, kMessageNames);
        Cancel = false;
        Hide();
        return;
    }
    EditorMsgBox(GetResourceText(1019), 0, "", "", 0);
    txtName.SetFocus();
}

void FMessage::cmdCancel_Click() {
    Cancel = true;
    Hide();
}

// Sends F1 instead of opening help itself, so the topic comes from the help context id, which for
// this button is the one of the whole dialog.
void FMessage::cmdHelp_Click() { forms::SendKeys("{F1}"); }

void FMessage::cmdBrowse_Click(int Index) {
    forms::TextBox* boxes[] = {&txtVarEvent, &txtVarState, &txtVarAck};
    if (Index < 0 || Index > 2) return;
    forms::TextBox& box = *boxes[Index];
    // A chooser that cannot open is shown; the dialog and what was entered in it stay.
    try {
        // The chooser works on local copies; only a non-empty result reaches the box, so an empty
        // one leaves the old variable name standing.
        std::string name = box.Text();
        long flags = studio::VariableBrowser::BitVariables;
        const std::string chosen = SharedVariableBrowser().ChooseVariable(name, flags);
        if (!chosen.empty()) box.SetText(chosen);
    } catch (const core::Error& e) {
        EditorMsgBox(e.Description, 0, "FMessage: cmdBrowse_Click", "", 0);
    }
    box.SetFocus();
}

void FMessage::cmdBrowseText_Click() {
    try {
        std::string text = txtTextID.Text();
        // Text and parameter names are edited as copies and taken over together only when
        // EditIndexText reports true. That keeps the two matching when the edit is abandoned or
        // fails.
        core::Variant names = TextParamNames;
        if (SharedVariableBrowser().EditIndexText(text, names, LCID, Font(), 0)) {
            TextParamNames = names;
            txtTextID.SetText(text);
        }
    } catch (const core::Error& e) {
        EditorMsgBox(e.Description, 0, "FMessage: cmdBrowseText_Click", "", 0);
    }
    txtTextID.SetFocus();
}

// A name made up of blanks counts as empty and disables OK.
void FMessage::txtName_Change() { cmdOk.SetEnabled(!core::Trim(txtName.Text()).empty()); }

// ---------------------------------------------------------------- the free-parameter grid

core::Variant FMessage::BookmarkFromIndex(long i) { return core::Variant(std::to_string(i)); }

// Turns a bookmark, the row index as text, plus an offset into a row index, or kNoRow outside the
// rows. Without a bookmark, positive offsets count from before the first row and negative ones
// from behind the last: with 5 rows, 1 gives row 0 and -1 gives row 4. Offset 0 then gives -1 and
// so kNoRow, which is how the cell methods turn down an empty bookmark.
long FMessage::IndexFromBookmark(const core::Variant& bookmark, long offset) const {
    double index;
    if (bookmark.IsNull() || bookmark.IsEmpty())
        index = offset >= 0 ? offset - 1 : m_ChannelRowCount + offset;
    else
        index = std::nearbyint(core::Val(core::CStr(bookmark)) + static_cast<double>(offset));
    if (index < 0 || index > m_ChannelRowCount - 1) return kNoRow;
    return static_cast<long>(index);
}

core::Variant FMessage::RelativeBookmark(const core::Variant& bookmark, long offset) const {
    const long i = IndexFromBookmark(bookmark, offset);
    return i == kNoRow ? core::Variant::Null() : BookmarkFromIndex(i);
}

// Column 0 is the parameter name, 1 its value and 2 its data type. The value is stored in database
// form and converted for display by name; without a CChannel it reads as Null. The other two
// columns do not need the converter.
core::Variant FMessage::ReadChannelCell(const core::Variant& bookmark, int col) {
    const long i = IndexFromBookmark(bookmark, 0);
    if (col < 0 || col >= 3 || i == kNoRow) return core::Variant::Null();
    const core::Array& values = ChannelValues.ArrayRef();
    const std::string name = core::CStr(values.At(i, 0));
    if (col == 0) return core::Variant(name);
    if (col == 1) return CChannel ? CChannel->ConvertFromDBFieldToView(values.At(i, 1), name) : core::Variant::Null();
    return values.At(i, 2);
}

// Stores the value exactly as given, so callers must already have converted it to database form,
// as StoreCellText does. An unknown row or column is ignored.
void FMessage::WriteChannelCell(const core::Variant& bookmark, int col, const core::Variant& value) {
    const long i = IndexFromBookmark(bookmark, 0);
    if (col < 0 || col >= 3 || i == kNoRow) return;
    core::Try([&] { ChannelValues.ArrayRef().At(i, col) = value; });
}

void FMessage::tdb_UnboundGetRelativeBookmark(const core::Variant& StartLocation, long Offset,
                                              core::Variant& NewLocation, long& ApproximatePosition) {
    NewLocation = RelativeBookmark(StartLocation, Offset);
    // The position is left untouched when the move runs past either end; the Null location already
    // tells the grid that there is no such row.
    if (!NewLocation.IsNull()) ApproximatePosition = IndexFromBookmark(NewLocation, 0);
}

void FMessage::tdb_UnboundColumnFetch(const core::Variant& Bookmark, int Col, core::Variant& Value) {
    Value = ReadChannelCell(Bookmark, Col);
}

void FMessage::tdb_UnboundColumnUpdate(const core::Variant&, int, const core::Variant&) {
    // The value is converted and kept once the column was written (tdb_AfterColUpdate).
}

void FMessage::tdb_AfterColUpdate(int ColIndex) { StoreCellText(ColIndex, tdb.Text()); }

// A button cell has no typed text, so a single blank goes through the same path as an edit. The
// converter also receives the stored value and decides what the click turns it into.
void FMessage::tdb_ButtonClick(int ColIndex) { StoreCellText(ColIndex, " "); }

// Lets the space bar press a button cell. It applies only while the whole text is selected, so a
// space typed in the middle of ordinary text still starts a normal edit. Setting Cancel to 1 keeps
// the editor from opening on top of the click.
void FMessage::tdb_BeforeColEdit(int ColIndex, int KeyAscii, int& Cancel) {
    if (KeyAscii == forms::vbKeySpace && tdb.SelLength() == core::Len(tdb.Text()) &&
        tdb.Columns(ColIndex).Items().Presentation() == kPresentationButton) {
        Cancel = 1;
        tdb_ButtonClick(ColIndex);
    }
}

// The presentation belongs to the whole value column, yet the data type differs by row, so it is
// set again whenever the current cell moves. Types 3 and 4 get the button; a missing type becomes
// -1 and gets the plain presentation.
void FMessage::tdb_RowColChange(const core::Variant&, int) {
    const core::Variant bookmark = tdb.Bookmark();
    if (bookmark.IsNull() || bookmark.IsEmpty()) return;
    const core::Variant type = ReadChannelCell(bookmark, 2);
    const long dataType = type.IsNull() || type.IsEmpty() ? -1 : core::CLng(type);
    tdb.Columns(1).Items().SetPresentation(dataType == 3 || dataType == 4 ? kPresentationButton : 0);
}

void FMessage::StoreCellText(int col, const std::string& text) {
    const core::Variant bookmark = tdb.Bookmark();
    const long i = IndexFromBookmark(bookmark, 0);
    if (i != kNoRow && CChannel) {
        std::string name;
        try {
            name = core::CStr(ReadChannelCell(bookmark, 0));
            const core::Variant stored =
                CChannel->ConvertFromViewToDBField(core::Variant(text), name, ChannelValues.ArrayRef().At(i, 1));
            WriteChannelCell(bookmark, col, stored);
        } catch (const core::Error& e) {
            // The value stays as it was; the cell shows it again below.
            EditorMsgBox(WriteFailureText(FreeParameterValueSubject(name), e), 0, "FMessage: tdb", "", 0);
        }
    }
    tdb.RefetchRow(bookmark);
}

}  // namespace pnalarm
