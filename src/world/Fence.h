// Marks a fence piece of the game scene: the driver removes every one under its object when a line first opens.
#pragma once

#include "engine/Component.h"

namespace prison {

// No behaviour: GameCtrl::TestDelFence looks for it.
class Fence : public engine::Component {};

} // namespace prison
