// The gate boost's pointing hand.
#include "ads/boosts/Shouzhi.h"

#include <string>

#include "ads/boosts/TransportPrisonerTime.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/TimeRealSev.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/ProjectTools.h"

namespace prison {

namespace {

// Keeps a pointing hand on its target and decides each frame whether it may be seen. Visibility is
// done through the canvas group's alpha, not by deactivating the object, so Update keeps running
// while the hand is hidden. A layer that was not found counts as empty. SetOut and SetIn move the
// hand between the UI root and its home parent, and the stored gate trial flag ends its life
// through OnEnable and OnDisable.
bool empty(const engine::Ref<engine::GameObject>& layer) {
    engine::GameObject* g = layer.get();
    return !g || g->children().empty();
}

} // namespace

bool Shouzhi::GateTrialUsed() { return GamePlayerPrefs::GetInt(GameGamePlayerPrefsKey::adsAccelerGate, 0) != 0; }

void Shouzhi::Awake() {
    // Remembers the home target before the gate button replaces Target with the trial button;
    // SetIn restores it from here.
    yindao1tr = Target;
    if (engine::GameObject* root = engine::GameObject::FindIncludingInactive("Canvas")) {
        canvas = engine::Ref<engine::GameObject>(root);
        if (engine::Transform* t = ProjectTools::FindChildByName(root->transform(), "mid"))
            mid = engine::Ref<engine::GameObject>(t->gameObject());
        if (engine::Transform* t = ProjectTools::FindChildByName(root->transform(), "system"))
            system = engine::Ref<engine::GameObject>(t->gameObject());
    }
    cg = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
}

void Shouzhi::OnEnable() {
    if (GateTrialUsed()) {
        // Switching off leads to OnDisable, which sees the same flag and destroys the object.
        gameObject()->SetActive(false);
        return;
    }
    TimeRealSev::Instance()->AddTimer(
        this,
        [self = engine::Ref<Shouzhi>(this)] {
            if (Shouzhi* hand = self.get()) hand->gameObject()->SetActive(true);
        },
        kShowDelayMs, TimeUnit::MilliSecond, 1);
}

void Shouzhi::OnDisable() {
    if (GateTrialUsed()) engine::GameObject::Destroy(gameObject());
    // Cleared on every disable, whether or not the hand is being destroyed.
    if (TransportPrisonerTime* cycle = tp.get()) cycle->isShouzhi = false;
}

void Shouzhi::SetIn() {
    Target = yindao1tr;
    if (engine::Transform* home = yindao1.get()) gameObject()->SetParent(home->gameObject());
    transform()->SetAsLastSibling();
}

void Shouzhi::SetOut() {
    if (engine::GameObject* root = canvas.get()) gameObject()->SetParent(root);
    transform()->SetAsLastSibling();
}

void Shouzhi::Update() {
    engine::Transform* target = Target.get();
    // Every frame: the rectangles are found without a cast (the type is final).
    auto* to = target ? engine::RectTransform::Of(target->gameObject()) : nullptr;
    if (auto* own = engine::RectTransform::Of(gameObject()); own && to) own->SetScreenPositionOf(*to);
    engine::CanvasGroup* group = cg.get();
    if (!group) return;
    const bool bothEmpty = empty(mid) && empty(system);
    // Showing is stricter than staying: a hidden hand needs both layers empty, while a visible one
    // also survives the gate trial panel. So a hand already shown stays when that panel opens, but
    // one hidden by another panel waits until both layers are empty again.
    if (!isshow) {
        if (bothEmpty) {
            isshow = true;
            group->alpha = 1;
        }
        return;
    }
    // A layer that is not empty is known to exist, so mid can be used directly. Only its first
    // child is examined.
    engine::GameObject* first = empty(mid) ? nullptr : mid->children().front();
    // A substring match, so an object name with something added around the panel's name still
    // counts.
    const bool overGateTrial = empty(system) && first && first->name().find("AdsAccelerGateTrail") != std::string::npos;
    if (!bothEmpty && !overGateTrial) {
        isshow = false;
        group->alpha = 0;
    }
}

} // namespace prison
