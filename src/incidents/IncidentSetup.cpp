// The incident mode's set-up at the loading scene's start.
#include "incidents/IncidentSetup.h"

#include "incidents/fight/FightManger.h"
#include "incidents/model/TwDataMgr.h"
#include "incidents/model/TwSave.h"

namespace prison {

void IncidentSetup::InitIncidentMode() {
    TwDataMgr::Inse()->Init();
    TwSave::Inse()->Init();
    FightManger::Instance()->Init();
}

} // namespace prison
