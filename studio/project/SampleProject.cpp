/*
 * Writes a small fixed project through ProjectBuilder, in one transaction on a database that
 * CreateProjectDatabase has just made. The IDs returned by earlier calls link the later rows, so
 * parents, classes, channels and structures come before whatever uses them.
 */
#include "studio/project/SampleProject.h"

#include "data/Connection.h"
#include "studio/project/ProjectBuilder.h"
#include "studio/project/ProjectDatabase.h"

namespace studio {

void CreateSampleProject(const std::string& path) {
    CreateProjectDatabase(path, {1031, 1033});
    data::Connection cnn;
    cnn.OpenFile(path);
    cnn.BeginTrans();
    // The languages must be those the database was created with. Their order also decides the
    // order of each pair of texts below: German for 1031, then English for 1033.
    ProjectBuilder b(cnn, {1031, 1033});
    long info = b.AddClass("Info", 16776960, 0, {"I", "IQ", "IG", "IGQ"});
    // IDs follow the order of insertion, so moving these four calls would change the group IDs 1
    // to 4 that the header promises.
    long plant = b.AddGroup(0, "Plant", {"Anlage", "Plant"});
    long pumps = b.AddGroup(plant, "Pumps", {"Pumpen", "Pumps"});
    long motors = b.AddGroup(pumps, "Motors", {"Motoren", "Motors"});
    long valves = b.AddGroup(0, "Valves", {"Ventile", "Valves"});
    long start = b.AddMessage(plant, "PlantStart", info, {"Anlage gestartet", "Plant started"});
    b.AddMessage(plant, "PlantStop", info, {"Anlage gestoppt", "Plant stopped"});
    long fault1 = b.AddMessage(pumps, "Pump1Fault", 1, {"Pumpe 1 Störung", "Pump 1 fault"});
    long fault2 = b.AddMessage(pumps, "Pump2Fault", 1, {"Pumpe 2 Störung", "Pump 2 fault"});
    b.AddMessage(pumps, "PumpPressureLow", 2, {"Druck zu niedrig", "Pressure low"});
    b.AddMessage(motors, "MotorOverheat", 1, {"Motor überhitzt", "Motor overheated"});
    b.AddMessage(valves, "Valve1Open", 2, {"Ventil 1 offen", "Valve 1 open"});
    b.AddMessage(valves, "Valve1Closed", info, {"Ventil 1 geschlossen", "Valve 1 closed"});

    // The second argument is the data type, and the values set below must have its stored form:
    // LongValue for 0, DoubleValue for 1, TextValue for 2, plain bytes for 3.
    long pressure = b.AddChannel("Pressure", 0);
    long factor = b.AddChannel("Factor", 1);
    long note = b.AddChannel("Note", 2);
    long manual = b.AddChannel("Manual", 3);
    b.AddChannel("Symbol", 4);
    b.SetOutput(fault1, pressure, {ProjectBuilder::LongValue(12), ProjectBuilder::LongValue(12)});
    // Null leaves 1033 without a value, so the sample also holds a parameter filled in for one
    // language only.
    b.SetOutput(fault2, pressure, {ProjectBuilder::LongValue(-1), core::Variant::Null()});
    b.SetOutput(fault1, factor, {ProjectBuilder::DoubleValue(1.5), ProjectBuilder::DoubleValue(1.5)});
    b.SetOutput(fault1, note, {ProjectBuilder::TextValue("Lager prüfen"), ProjectBuilder::TextValue("Check bearing")});
    b.SetOutput(start, manual, {core::Bytes{'P', 'D', 'F', '1'}, core::Variant::Null()});

    long pump = b.AddStruct("Pump");
    b.AddVariable("Pump1.Running", "BOOL", pump);
    b.AddVariable("Pump1.Fault", "BOOL", pump);
    b.AddVariable("Pump1.Pressure", "REAL", pump);
    b.AddVariable("Plant.Priority", "INT", 0);
    b.AddVariable("Valve1.Open", "BOOL", 0);
    // The alarm names its variable by text, so this must stay the same as the name added above.
    b.AddValueAlarm(pumps, "PressureHigh", "Pump1.Pressure", 8.5);
    cnn.CommitTrans();
    cnn.Close();
}

}  // namespace studio
