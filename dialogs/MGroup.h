#pragma once
#include <functional>

namespace data {
class Recordset;
}
namespace forms {
class Form;
}

namespace pnalarm {

class FGroup;

// Edits the message group rs (rsALAGrp of AlarmDataEnv) stands on in the group dialog, with its
// runtime name in the language LCID. A fill that fails shows text 716 and no dialog. On OK the group
// row and its runtime-name text are stored in one transaction; a failure rolls both back, shows
// text 717 and re-reads both rows. The caller has filled the name set "Grp" with the siblings.
// alongside, when given, runs in the same transaction once the group row is stored (rs standing on
// it): what the caller writes with the group lands with it or not at all.
void EditMessageGroup(data::Recordset& rs, long LCID, forms::Form* frm,
                      const std::function<void()>& alongside = {});

// Copies the current group row and its runtime-name text into the dialog and takes the dialog's
// names. A TextID that points to no text shows text 715 and leaves the runtime name empty. False when
// an error stopped the fill.
bool FillGroupDialog(data::Recordset& rs, FGroup& dialog, long LCID);

// Copies the dialog into the pending edits of the group row and of the text row the dialog was
// filled from (found again by its ID). Stores nothing. False when an error stopped it, that text row
// being gone included.
bool WriteBackGroupDialog(data::Recordset& rs, FGroup& dialog, long LCID);

}  // namespace pnalarm
