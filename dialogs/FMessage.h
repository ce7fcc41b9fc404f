#pragma once
#include <string>
#include <vector>

#include "core/Variant.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/TabbedDialog.h"
#include "forms/TextBox.h"
#include "grid/DataGrid.h"

namespace pnalarm {

class CMessageChannels;

// Edits one message: name, class, text in the edited language, priority, variables with their bit
// numbers and switches on the first two pages, the values of all free parameters on the third.
// The driver fills the controls, TextParamNames, LCID, CChannel and ChannelValues, calls InitForm,
// shows the dialog modally and reads it back when Cancel is False. The free-parameter grid keeps no
// data: its rows are the rows of ChannelValues; an edited value is converted through CChannel and
// stored there, and nothing reaches the database before the driver's write-back. OK checks the name
// against the message name set and renames it there.
class FMessage : public forms::Form {
public:
    FMessage();
    ~FMessage() override;

    bool Cancel = true;
    core::Variant TextParamNames;
    long LCID = 0;
    CMessageChannels* CChannel = nullptr;  // the main window's; not owned
    core::Variant ChannelValues;
    // ChannelValues as the fill read them: the write-back stores what differs from these.
    core::Variant ChannelValuesAsRead;
    // The fields of the message row that the fill copied into the dialog, in its order; the
    // write-back writes these and no other.
    std::vector<std::string> FilledFields;

    // Prepares the free-parameter page (rows of ChannelValues) and the dialog flags.
    void InitForm();
    const std::string& orgMessageName() const { return m_orgMessageName; }
    long ChannelRowCount() const { return m_ChannelRowCount; }

    forms::TabbedDialog& tabMessage;
    // page 0
    forms::Label& lblName;
    forms::TextBox& txtName;
    forms::Label& lblMessageClass;
    forms::ComboBox& cmbClassID;
    forms::Label& lblTextID;
    forms::TextBox& txtTextID;
    forms::CommandButton& cmdBrowseText;
    forms::Label& lblPriority;
    forms::TextBox& txtPriority;
    forms::Label& lblVarEvent;
    forms::TextBox& txtVarEvent;
    forms::Label& lblVarEventBitNo;
    forms::TextBox& txtVarEventBitNo;
    forms::CheckBox& chkLowActive;
    forms::Label& lblComment;
    forms::TextBox& txtComment;
    // page 1
    forms::Label& lblVarState;
    forms::TextBox& txtVarState;
    forms::Label& lblVarStateBitNo;
    forms::TextBox& txtVarStateBitNo;
    forms::Label& lblVarAck;
    forms::TextBox& txtVarAck;
    forms::Label& lblVarAckBitNo;
    forms::TextBox& txtVarAckBitNo;
    forms::Label& lblParameter1;
    forms::TextBox& txtParameter1;
    forms::Label& lblParameter2;
    forms::TextBox& txtParameter2;
    // page 2: column 0 the free parameter's name (read-only), column 1 its value
    grid::DataGrid& tdb;
    // below the pages
    forms::CheckBox& chkEnabled;
    forms::CommandButton& cmdOk;
    forms::CommandButton& cmdCancel;
    forms::CommandButton& cmdHelp;
    // cmdBrowse(0) event, (1) state, (2) acknowledge variable
    forms::CommandButton& cmdBrowse(int index) const;

private:
    void Build();
    void BuildGrid();
    void Wire();

    void Form_Load();
    void Form_KeyDown(int& KeyCode, int& Shift);
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdBrowse_Click(int Index);
    void cmdBrowseText_Click();
    void txtName_Change();

    void tdb_UnboundGetRelativeBookmark(const core::Variant& StartLocation, long Offset, core::Variant& NewLocation,
                                        long& ApproximatePosition);
    void tdb_UnboundColumnFetch(const core::Variant& Bookmark, int Col, core::Variant& Value);
    void tdb_UnboundColumnUpdate(const core::Variant& Bookmark, int Col, const core::Variant& Value);
    void tdb_AfterColUpdate(int ColIndex);
    void tdb_ButtonClick(int ColIndex);
    void tdb_BeforeColEdit(int ColIndex, int KeyAscii, int& Cancel);
    void tdb_RowColChange(const core::Variant& LastRow, int LastCol);

    // Converts text into the stored form of the free parameter of the current row and keeps it in
    // ChannelValues. A conversion that fails is shown and the old value stays.
    void StoreCellText(int col, const std::string& text);

    static core::Variant BookmarkFromIndex(long i);
    long IndexFromBookmark(const core::Variant& bookmark, long offset) const;
    core::Variant RelativeBookmark(const core::Variant& bookmark, long offset) const;
    core::Variant ReadChannelCell(const core::Variant& bookmark, int col);
    void WriteChannelCell(const core::Variant& bookmark, int col, const core::Variant& value);

    std::string m_orgMessageName;
    long m_ChannelRowCount = 0;
};

}  // namespace pnalarm
