/*
 * Finds a project's database, reads its languages and project language, and lets ConfigurationForm
 * show them modally. The connection stays open during the dialog, and a changed language is
 * written through it after OK.
 */
#include "studio/services/ConfigurationObject.h"

#include <vector>

#include "core/Convert.h"
#include "core/Error.h"
#include "core/Text.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "forms/ModalDriver.h"
#include "studio/services/ConfigurationForm.h"
#include "studio/services/OwnerForm.h"
#include "win32/Registry.h"

namespace studio {

std::string ConfigurationObject::ProjectDatabase(const std::string& project) {
    const std::string trimmed = core::RTrim(project);
    if (trimmed.empty())
        throw core::Error(core::err::InvalidProcedureCall, "No project given", "ConfigurationDialog");
    // The ending is compared in lower case, so "Plant.PNS" is taken as a path too.
    if (core::LCase(core::Right(trimmed, 4)) == ".pns") return project;
    auto folder = win32::Registry().GetString("HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane\\Pelnova\\4.0\\Projects\\" + project,
                                              "Path");
    if (!folder || folder->empty())
        throw core::Error(core::err::InvalidProcedureCall, "The project \"" + project + "\" is not registered",
                          "ConfigurationDialog");
    // A project "Plant" registered with the folder "/data" gives "/data/Plant.pns".
    return *folder + "/" + project + ".pns";
}

long ConfigurationObject::ShowConfiguration(long ownerWindow, const std::string& project, const std::string&,
                                            const core::Variant&) {
    const std::string database = ProjectDatabase(project);
    data::Connection cnn;
    cnn.OpenFile(database);
    std::vector<long> languages;
    auto rs = cnn.Execute("SELECT LCID FROM TcfgLanguages ORDER BY ID");
    for (; !rs->EOF(); rs->MoveNext()) languages.push_back(core::CLng(rs->Fields("LCID").Value()));
    rs->Close();
    long current = 0;
    // Older or foreign databases need not have TcfgSettings, and selecting from a missing table
    // would raise an error.
    rs = cnn.Execute("SELECT COUNT(*) AS N FROM sqlite_master WHERE type = 'table' AND name = 'TcfgSettings'");
    const bool hasSettings = core::CLng(rs->Fields("N").Value()) > 0;
    rs->Close();
    if (hasSettings) {
        rs = cnn.Execute("SELECT Value FROM TcfgSettings WHERE Section = ? AND Name = ?",
                         {core::Variant("Global"), core::Variant("LCID")});
        // Without a row, or with Null in it, current stays 0 and the form preselects the first
        // language.
        if (!rs->EOF() && !rs->Fields("Value").Value().IsNull()) current = core::CLng(rs->Fields("Value").Value());
        rs->Close();
    }

    auto form = forms::New<ConfigurationForm>(project, database, languages, current);
    form->Show(1, OwnerForm(ownerWindow));
    // Cancel leaves before anything is written.
    if (!form->Confirmed()) return forms::vbCancel;
    const long chosen = form->ProjectLanguage();
    // 0 means the project has no languages. If none was stored before, OK saves even the
    // preselected one, as 1031 differs from 0.
    if (chosen != 0 && chosen != current) {
        // TcfgSettings has no unique key, so the old row is deleted before the new one goes in;
        // otherwise two values would stand side by side. The transaction keeps other readers from
        // seeing the setting missing in between.
        cnn.BeginTrans();
        cnn.Execute("CREATE TABLE IF NOT EXISTS TcfgSettings (Section TEXT, Name TEXT, Value)");
        cnn.Execute("DELETE FROM TcfgSettings WHERE Section = ? AND Name = ?",
                    {core::Variant("Global"), core::Variant("LCID")});
        cnn.Execute("INSERT INTO TcfgSettings (Section, Name, Value) VALUES (?, ?, ?)",
                    {core::Variant("Global"), core::Variant("LCID"), core::Variant(chosen)});
        cnn.CommitTrans();
    }
    cnn.Close();
    return forms::vbOK;
}

}  // namespace studio
