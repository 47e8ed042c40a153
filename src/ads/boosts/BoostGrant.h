// What every boost offer does to start a boost: the start event, the button's cycle, the camera.
#pragma once

#include <functional>

#include "ads/boosts/TransportPrisonerTime.h"
#include "engine/Math.h"

namespace prison {

namespace boosts {

constexpr float kGlideSeconds = 1.0f;

// PrisonCountRaise (96), GameSpeedUp (92) or GateSpeedUp (94); nothing for Null.
void SendStart(function_Type type);
// The state of the cycle on the HUD's button of that type (found by its object path); a missing
// button is logged.
void WriteCycle(function_Type type, TransportPrisoner_Type state);
// GameDataMgr.bInNonForceGuideStage (the camera controller then leaves the camera alone).
void SetGuideFlag(bool on);
// The main camera glides to `point` in 1 s at constant speed and `arrived` runs when it is there.
// The move belongs to the camera: it ends (and `arrived` runs) whatever happens to the caller
// meanwhile; without a camera `arrived` runs at once.
void Glide(engine::Vector3 point, std::function<void()> arrived);
// The grant of the boost buttons and their trials: the flag raised, the glide; at its end the
// camera controller's offset at the point, the flag lowered, the start event, the cycle `stay`,
// then `afterwards`.
void Grant(function_Type type, engine::Vector3 point, std::function<void()> afterwards = {});

} // namespace boosts

} // namespace prison
