// The roster panel's achievement bonus.
#include "incidents/ui/JailerOrAchievementPanel.h"

namespace prison {

float JailerOrAchievementPanel::GetChanXianJiaCheng(int id) const {
    if (id < 2 || id > 9 || completeList.empty()) return 0.0f;
    const auto it = completeList.find(id - 1);
    if (it == completeList.end()) return 0.0f;
    return it->second.realEarnings * 100.0f;
}

} // namespace prison
