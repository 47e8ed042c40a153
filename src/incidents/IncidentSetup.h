// What the loading scene asks of the incident mode when it starts: its tables, its save and its fight manager.
#pragma once

namespace prison {

class IncidentSetup {
public:
    // TwDataMgr.Init, TwSave.Init, FightManger.Init; runs at every start of the loading scene.
    static void InitIncidentMode();
};

} // namespace prison
