#pragma once
#include <string>

namespace studio {

// A small project for the first run and for tests, with languages 1031 and 1033:
//   Plant (ID 1)            messages PlantStart, PlantStop
//     Pumps (2)             messages Pump1Fault, Pump2Fault, PumpPressureLow
//       Motors (3)          message MotorOverheat
//   Valves (4)              messages Valve1Open, Valve1Closed
// the system classes 1 "Alarm" and 2 "Warning" and the user class 3 "Info"; one free parameter of
// each data type (Pressure Long, Factor Double, Note Text, Manual File, Symbol Picture), the first
// four with values; process variables for the variable browser; one value alarm.
void CreateSampleProject(const std::string& path);

}  // namespace studio
