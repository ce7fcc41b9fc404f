#pragma once
#include <string>

namespace data {
class Recordset;
}
namespace forms {
class Form;
}

namespace pnalarm {

class FClass;

// Edits the message class that classes (rsALAMsgCls of AlarmDataEnv) stands on in the class dialog,
// showing and writing the archive signs of the language languageId (an LCID). A dialog whose fill
// failed is not shown (text 421). On OK the class row, its sign texts and the names of its text group
// and sign texts are written in one transaction: a failure rolls all of it back, shows text 422 and
// re-reads the class row. The dialog is unloaded in every case.
void EditMessageClass(data::Recordset& classes, long languageId, forms::Form* owner);

// Copies the current class row and its sign texts in languageId into the dialog (which loads it).
// False when an error stopped the copy; the fields before the failing one were copied.
bool FillClassDialog(data::Recordset& classes, FClass& dialog, long languageId);

// Copies the dialog into the pending edit of the current class row, and stores the sign texts in
// languageId and the renamed texts (RenameClassTexts). It does not store the class row. False when an
// error stopped it, a sign text that could not be stored included.
bool WriteBackClassDialog(data::Recordset& classes, FClass& dialog, long languageId);

// Gives the text group of the class oldName (below the Type -10 root) the name newName, and the four
// sign texts of the current row of rsALAMsgCls the names newName + " " + the state texts of the
// user-interface language. A class without its text group keeps the old text names. Errors reach
// the caller.
void RenameClassTexts(const std::string& oldName, const std::string& newName);

}  // namespace pnalarm
