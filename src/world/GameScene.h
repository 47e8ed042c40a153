// Builds the game scene from its scene template: "Scenes/Game", or the compact test layout.
#pragma once

#include <string_view>

namespace prison {

inline constexpr std::string_view kGameScenePath = "Scenes/Game";
// The same objects at short distances, so walks in tests take small known times.
inline constexpr std::string_view kCompactScenePath = "Scenes/GameCompact";

class GameScene {
public:
    // Instantiates the scene template and makes its top nodes the scene's top objects, in the
    // template's order, which is the order of creation (the economy before the line managers).
    // Node paths in properties are resolved while the whole tree is in place. False (and a log
    // line) when the template is missing.
    static bool Build(std::string_view scenePath = kGameScenePath);
};

} // namespace prison
