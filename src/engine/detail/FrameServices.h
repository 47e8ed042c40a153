// Internal: the per-frame entry points of the engine's services, called by World::Step by name.
#pragma once

namespace engine::detail {

// Runs this frame's share of the pending asynchronous resource loads (Resources.cpp).
void RunResourceLoads();
// Moves the asynchronous scene loads on; a load ready to switch asks for it (Scene.cpp).
void RunSceneLoads();

} // namespace engine::detail
