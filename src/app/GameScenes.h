// The two scenes of the game, assembled from their managers: the loading scene and the game scene.
#pragma once

namespace prison {

inline constexpr const char* kLoadingSceneName = "KRVAN";
inline constexpr const char* kGameSceneName = "Game";

// Registers the builders of "KRVAN" and "Game" with the engine's scene registry.
void RegisterGameScenes();

} // namespace prison
