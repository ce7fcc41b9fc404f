/*
 * Puts a sample project behind the editor's shared data environment and lets tests change or
 * inspect the same database file through separate connections. A test can take a Snapshot, drive a
 * dialog and compare with a second Snapshot to see whether anything was written.
 */
#include "DriverFixture.h"

#include "alarmdata/MAlarmDB.h"
#include "core/Convert.h"
#include "data/Connection.h"
#include "data/Recordset.h"
#include "studio/project/SampleProject.h"

namespace pnalarm::testing {

DriverFixture::DriverFixture() : owner(forms::New<forms::Form>("frmtabGrid")) {
    m_db = File("Plant.pns");
    studio::CreateSampleProject(m_db);
    m_env = std::make_shared<ADOAlarmDesigner>();
    m_env->Alarme().OpenFile(m_db);
    SetAlarmDataEnv(m_env);
}

DriverFixture::~DriverFixture() {
    // The shared environment is cleared before the project is closed, so it no longer refers to
    // this one while it is torn down.
    SetAlarmDataEnv(nullptr);
    m_env->Alarme().Close();
    m_env.reset();
    owner->Unload();
}

void DriverFixture::Exec(const std::string& sql) {
    data::Connection cnn;
    cnn.OpenFile(m_db);
    cnn.Execute(sql);
    cnn.Close();
}

// Two rows (1, Plant, Null) and (2, Pumps, 1) give "1:Plant:NULL,2:Pumps:1". A blob shows only its
// length: 12 bytes read as "blob12" whatever they contain.
std::string DriverFixture::Query(const std::string& sql) {
    data::Connection cnn;
    cnn.OpenFile(m_db, false, true);
    auto rs = cnn.Execute(sql);
    std::string out;
    for (; !rs->EOF(); rs->MoveNext()) {
        if (!out.empty()) out += ",";
        for (long c = 0; c < rs->FieldCount(); ++c) {
            if (c) out += ":";
            const core::Variant v = rs->Fields(c).Value();
            if (v.IsNull()) out += "NULL";
            else if (v.Type() == core::VarType::Bytes) out += "blob" + std::to_string(v.BytesRef().size());
            else if (core::CStr(v) == std::string(1, '\0')) out += "\\0";
            else out += core::CStr(v);
        }
    }
    rs->Close();
    cnn.Close();
    return out;
}

std::string DriverFixture::Snapshot() {
    return Query("SELECT * FROM TalaMessageClasses ORDER BY ID") + "\n" + Query("SELECT * FROM TalaGroups ORDER BY ID") +
           "\n" + Query("SELECT * FROM TidxTexts ORDER BY ID") + "\n" + Query("SELECT * FROM TidxGroups ORDER BY ID");
}

}  // namespace pnalarm::testing
