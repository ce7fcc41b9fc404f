#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "alarmdata/ADOAlarmDesigner.h"

// The sample project in a fresh folder, opened by a data environment that is also the editor's
// AlarmDataEnv:
//   Plant (1): PlantStart, PlantStop;  Pumps (2): Pump1Fault, Pump2Fault, PumpPressureLow;
//   Motors (3): MotorOverheat;  Valves (4): Valve1Open, Valve1Closed.
class DesignerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    pnalarm::ADOAlarmDesigner& Env() { return *m_env; }
    // Runs SQL on a second connection to the same file, as another program would.
    void Exec(const std::string& sql);
    // Every row of a query: rows joined by ",", columns by ":" (NULL for Null).
    std::string Query(const std::string& sql);
    long Count(const std::string& table, const std::string& where = "1");
    // "ID:Name" of every row, in ID order.
    std::string Rows(const std::string& table, const std::string& where = "1");

    std::string m_dir;
    std::string m_db;
    std::shared_ptr<pnalarm::ADOAlarmDesigner> m_env;
};
