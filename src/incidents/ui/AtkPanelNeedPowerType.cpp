// A required-specialty slot's icon and tick.
#include "incidents/ui/AtkPanelNeedPowerType.h"

#include "engine/ui/Image.h"

namespace prison {

namespace {
// Shows one required specialty as an icon and a tick, and keeps the slot's state in the active
// flags of those two child objects instead of in fields. Awake looks both up by name among the
// direct children, SetShow and the tick methods switch them, and GetOk reads them back to tell
// whether the slot still lacks a guard.
engine::GameObject* child(engine::GameObject* root, std::string_view name) {
    for (engine::GameObject* c : root->children())
        if (c->name() == name) return c;
    return nullptr;
}
} // namespace

void AtkPanelNeedPowerType::Awake() {
    images = engine::Ref<engine::GameObject>(child(gameObject(), "images"));
    gou = engine::Ref<engine::GameObject>(child(gameObject(), "gou"));
}

void AtkPanelNeedPowerType::SetShow(const std::shared_ptr<const engine::Sprite>& sprite) {
    engine::GameObject* icon = images.get();
    if (!icon) return;
    // A null sprite leaves the old picture in place, yet the icon is still shown below, so the
    // slot counts as required either way.
    if (auto* img = icon->GetComponent<engine::Image>(); img && sprite) img->SetSprite(sprite);
    icon->SetActive(true);
}

void AtkPanelNeedPowerType::SetShowOpen() {
    if (engine::GameObject* g = gou.get()) g->SetActive(true);
}

void AtkPanelNeedPowerType::SetShowClose() {
    if (engine::GameObject* g = gou.get()) g->SetActive(false);
}

bool AtkPanelNeedPowerType::GetOk() const {
    const engine::GameObject* icon = images.get();
    return !icon || !icon->activeSelf() || GetGouOK();
}

bool AtkPanelNeedPowerType::GetGouOK() const {
    const engine::GameObject* g = gou.get();
    return g && g->activeSelf();
}

void AtkPanelNeedPowerType::Init() {
    if (engine::GameObject* icon = images.get()) icon->SetActive(false);
    SetShowClose();
}

} // namespace prison
