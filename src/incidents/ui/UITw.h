// Kinds of the incident mode's panels and cells.
#pragma once

namespace prison {

enum class UITw : int {
    CamMove = 0,
    TwTaskPanel = 1,
    TaskCell = 2,
    JailerOrAchievementPanel = 3,
    AtkYuJinInfoPanel = 4,
    AtkPanel = 5,
    AchievementPanel = 6,
    TwFightingPanel = 7,
    CombatEndPanel = 8,
    CombatEndDatePanel = 9,
    TaoPaoPanel = 10,
    GuideJailerUI1 = 11,
    RelocationEndPanel = 12,
    IconCell = 13,
    DebuffAdsPanel = 14,
    DeBuffCell = 15,
    EvtClick = 16,
};

} // namespace prison
