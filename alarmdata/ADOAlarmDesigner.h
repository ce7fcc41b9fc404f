#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Variant.h"
#include "data/DataEnvironment.h"

namespace pnalarm {

// The editor's data environment: the connection "Alarme" to the project database and one command
// per table or view the editor works on, each with its recordset "rs" + command name. Deleting a
// group through rsALAGrp or a message through rsALAMsg also deletes its index text.
class ADOAlarmDesigner : public data::DataEnvironment {
public:
    ADOAlarmDesigner();
    ~ADOAlarmDesigner() override;
    std::string TypeName() const override { return "ADOAlarmDesigner"; }

    data::Connection& Alarme() { return Connection(); }

    data::Recordset& rsALAGrp() { return Rs("ALAGrp"); }
    data::Recordset& rsALAMsgCls() { return Rs("ALAMsgCls"); }
    data::Recordset& rsIsIn() { return Rs("IsIn"); }
    data::Recordset& rsALAVal() { return Rs("ALAVal"); }
    data::Recordset& rsALAMsg() { return Rs("ALAMsg"); }
    data::Recordset& rsALAMsgTxt() { return Rs("ALAMsgTxt"); }
    data::Recordset& rsALAMsgTxtGrp() { return Rs("ALAMsgTxtGrp"); }
    data::Recordset& rstabAlaMsg() { return Rs("tabAlaMsg"); }
    data::Recordset& rsTLanguages() { return Rs("TLanguages"); }
    // One index-text row in an updatable recordset of its own, so that a command that reads or
    // writes a text never loads the text table: OpenTextRow stands it on a row by its ID.
    data::Recordset& rsTextRow() { return *m_textRow; }

    // Runs a command by name; IsIn and tabAlaMsg take the group ID as text ("0", "12").
    data::Recordset& Run(const std::string& command, const std::string& param = {});

    // The columns of the index texts (those of rsALAMsgTxt, the languages among them) without their
    // rows: a read-only recordset of its own.
    std::shared_ptr<data::Recordset> TextColumns();
    // The text of the index-text row textId in the language lcid, read from the table alone (the
    // value as stored, Null among them); Empty when there is no such row.
    core::Variant IndexText(long textId, long lcid);
    // Stands rsTextRow on the text textId; on Null or Empty, on no row at all, ready for new texts
    // (added rows stay in it). Nothing is read when it already stands there; else a pending edit
    // is stored first and only that one row is read. True when it stands on a row.
    bool OpenTextRow(const core::Variant& textId);
    // The texts with these IDs were changed or deleted by statements of their own: rsALAMsgTxt,
    // when something holds it open, and rsTextRow read those rows again (what the keys touch).
    void TextsChanged(const std::vector<core::Variant>& textIds);

private:
    data::Recordset& Rs(const char* command) { return *Commands(command).Recordset(); }

    // The text of a row goes only once the row itself is gone: the event before the delete notes
    // the row's TextID, the row-deleted notice removes the text.
    struct PendingTextDelete {
        core::Variant Bookmark;
        long TextID = 0;
    };
    void WillChangeRecord(long reason, data::Recordset& rs, std::optional<PendingTextDelete>& pending);
    void RowDeleted(std::optional<PendingTextDelete>& pending);
    void DeleteText(long textId);

    std::shared_ptr<data::Recordset> m_textRow;
    std::optional<PendingTextDelete> m_grpPending;
    std::optional<PendingTextDelete> m_msgPending;
};

}  // namespace pnalarm
