// The incident mode's roster panel: the achievements and the revenue bonus they give the lines.
#pragma once

#include <map>

#include "incidents/model/AchievementMode.h"
#include "incidents/ui/NewUIBase.h"

namespace prison {

class JailerOrAchievementPanel : public NewUIBase {
public:
    // Achievement records by id (1..8); empty until the panel has loaded them.
    std::map<int, AchievementMode> completeList;

    // Revenue bonus in percent of line slot `id` (a line's economy number + 1): for ids 2..9,
    // 100 x realEarnings of achievement id - 1, in single precision; 0 for any other id, an
    // empty list or an achievement not in it.
    float GetChanXianJiaCheng(int id) const;
};

} // namespace prison
