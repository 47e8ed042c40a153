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
    // Read by the layout pass (the draw lists keep which widgets take hits): set through the setters.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { set(blocksRaycasts_, on); }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on) { set(ignoreParentGroups_, on); }

    CanvasGroup() { markLayoutInput(); }

    // The chain from `object` up to the canvas (disabled groups do not count).
    static float EffectiveAlpha(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool BlocksRaycasts(const GameObject* object);

private:
    void set(bool& field, bool on) {
        if (field == on) return;
        field = on;
        noteLayoutInputChange();
    }
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace engine
