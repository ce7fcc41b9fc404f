#pragma once
#include <string>

namespace data {
class Recordset;
}
namespace forms {
class Form;
}

namespace pnalarm {

class CMessageChannels;
class FMessage;

// Edits the message that rs (the message view rstabAlaMsg) stands on in the message dialog, owned
// by frm: its fields, its text in the language LCID and the values of the free parameters in that
// language (channels: the main window's CChannels; nullptr for none). A failed fill shows
// text 1017 and the dialog all the same (prepared as far as it goes, so that it keeps the name it
// opened with; the controls of the fields it did not reach are disabled, and OK writes back only
// what it copied). On OK the message row, its text and its free-parameter
// values are written in one transaction, to the message the dialog was opened for (found again by
// its ID when rs moved): any failure, the commit of the row included, rolls all of it back, gives
// the name set its old name again, shows text 1018 (with the reason when another editor changed a
// free parameter meanwhile) and re-reads the row. The dialog is unloaded in
// every case.
void EditMessage(data::Recordset& rs, long LCID, forms::Form* frm, CMessageChannels* channels);

// Copies the current row of rs into the dialog (which loads it), fetches the free-parameter values
// and prepares the dialog (InitForm). False when an error stopped it; what came before stays copied.
bool FillMessageDialog(data::Recordset& rs, FMessage& dialog, long LCID, CMessageChannels* channels);

// Copies the fields the fill copied (dialog.FilledFields) from the dialog into the pending edit of the
// current row of rs and writes the free-parameter values. It does not store the row. False when an error stopped it.
// The free parameters go back as CMessageChannels::SetMsgDialogData writes them (only the changed
// ones); when another editor changed one meanwhile, conflict (when given) receives the reason.
bool WriteBackMessageDialog(data::Recordset& rs, FMessage& dialog, long LCID, CMessageChannels* channels,
                            std::string* conflict = nullptr);

}  // namespace pnalarm
