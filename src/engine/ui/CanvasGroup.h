// Group transparency: alpha, interactable and blocks-raycasts for a node and everything under it.
#pragma once

#include "engine/Component.h"

namespace engine {

class GameObject;

// Groups nest: alphas multiply, and a group that is not interactable (or does not block raycasts)
// switches that off for everything below it, unless a lower group sets ignoreParentGroups.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The chain from `object` up to the canvas (disabled groups do not count).
    static float EffectiveAlpha(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool BlocksRaycasts(const GameObject* object);
};

} // namespace engine
