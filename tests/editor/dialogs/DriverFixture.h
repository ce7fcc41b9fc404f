#pragma once
#include <memory>
#include <string>

#include "DialogFixture.h"
#include "alarmdata/ADOAlarmDesigner.h"
#include "forms/Form.h"

namespace pnalarm::testing {

// DialogFixture with the sample project opened by a data environment that is the editor's
// AlarmDataEnv, and a window to own the dialogs. The sample holds the classes 1 "Alarm" and
// 2 "Warning" (signs K, KQ, G, GQ) and 3 "Info" (signs I, IQ, IG, IGQ), each with its text group
// below the -10 root, and the groups Plant (1) > Pumps (2) > Motors (3), Valves (4), each with its
// runtime-name text "grp" + name; languages 1031 and 1033.
class DriverFixture : public DialogFixture {
protected:
    DriverFixture();
    ~DriverFixture() override;

    ADOAlarmDesigner& Env() { return *m_env; }
    // Runs SQL on a second connection, as another program would.
    void Exec(const std::string& sql);
    // Every row of a query: rows joined by ",", columns by ":" (NULL for Null, \0 for the empty text).
    std::string Query(const std::string& sql);
    // Everything the dialogs may write: classes, groups, texts and text groups.
    std::string Snapshot();

    std::shared_ptr<forms::Form> owner;

private:
    std::string m_db;
    std::shared_ptr<ADOAlarmDesigner> m_env;
};

}  // namespace pnalarm::testing
