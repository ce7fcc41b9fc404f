// The add-in library PNAlarmEditor.so: its one creatable class and the four module exports.
#include "com/Module.h"
#include "shell/Connect.h"

PN_COM_MODULE("PNAlarmEditor", "{5AA38E7F-E358-4BC0-ACC9-9500776A43EA}", "PelnovaStudio Alarm-Editor",
              com::Module::Class<pnalarm::Connect>("PNAlarmEditor.Connect", "{ECB0EC91-5BC7-487E-BBAF-E53244DEEB18}",
                                                   "PelnovaStudio Alarm-Editor"))
