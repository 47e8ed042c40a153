// The group chain: alphas multiply, interaction and raycasts switch off for everything below.
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine {
namespace {

// Works out a node's alpha, interaction or raycast state by climbing from it through its parents
// and visiting the enabled groups, until the visitor returns false or a visited group ignores its
// parents.
template <class F>
void walkGroups(const GameObject* object, F&& visit) {
    for (const GameObject* g = object; g; g = g->parent()) {
        for (auto* group : g->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!visit(*group) || group->ignoreParentGroups()) return;
        }
    }
}

} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float a = 1.0f;
    walkGroups(object, [&](const CanvasGroup& g) {
        // Two groups of 0.5 on the way give 0.25; with none it stays 1.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool ok = true;
    // The assigned value is also returned, so the first group that refuses ends the climb.
    walkGroups(object, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* object) {
    bool ok = true;
    walkGroups(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts(); });
    return ok;
}

} // namespace engine
