// What the HUD asks of the boost buttons and the incident tutorial: one call each, filled in by those
// features when they register.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace prison::hud {

// circulateTime of the boost button's cycle (TransportPrisonerTime) on `button`: through the
// setter the boost folder fills in when it registers its types (recorded below as well).
void SetCirculateTime(engine::GameObject* button, int seconds);
using CirculateTimeSetter = std::function<void(engine::GameObject* button, int seconds)>;
void SetCirculateTimeSetter(CirculateTimeSetter setter);
// GuideJailerUI1.HollowOutMove_4 on the incident tutorial's overlay: through the step the guides fill in
// when they register their types (recorded below as well).
void HollowOutMove_4(engine::GameObject* guideJail);
void SetHollowOutMove4(std::function<void()> step);

// The calls above made so far in this world, as "<operation> <object name>[ <value>]".
std::vector<std::string>& requests();

} // namespace prison::hud
