// What the HUD asks of the boost buttons and the incident
// tutorial: one call each, filled in by those features when they land.
#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace prison::hud {

// circulateTime of the boost button's cycle (TransportPrisonerTime) on `button`.
void SetCirculateTime(engine::GameObject* button, int seconds);
// GuideJailerUI1.HollowOutMove_4 on the incident tutorial's overlay.
void HollowOutMove_4(engine::GameObject* guideJail);

// The calls above made so far in this world, as "<operation> <object name>[ <value>]", while their
// features are missing.
std::vector<std::string>& requests();

} // namespace prison::hud
