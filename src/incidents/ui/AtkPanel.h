// The incident mode's dispatch panel: the guards' cool-downs and their saving.
#pragma once

#include <vector>

#include "incidents/ui/NewUIBase.h"
#include "incidents/model/PlCD.h"

namespace prison {

class AtkPanel : public NewUIBase {
public:
    // One record per guard card, seconds of cool-down left (0 = none).
    std::vector<PlCD> plcdList;

    // Writes the cool-downs as absolute game-clock ends under the save-store key "PlCD";
    // nothing during the incident tutorial ("NewGameGruide" 0) or without records.
    void SaveDataCD();
};

} // namespace prison
