// Shared pieces of the facility panels.
#include "ui/panels/PanelParts.h"

#include "ads/MyMetaVelm.h"
#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiAnimation.h"
#include "framework/services/AudioMgr.h"
#include "ui/GuideStepHooks.h"
#include "ui/UIManager.h"
#include "ui/effects/TaskShouzhi.h"
#include "world/characters/SqpathManager.h"

namespace prison::panels {

// Gives the facility panels their common steps: choosing sprites by language, binding buttons,
// restarting effects, ending or replacing guide steps, and closing. The functions keep no state of
// their own; they look up the UI manager, tagged objects and services at each call. Most accept a
// missing object and skip the work that needs it. HandOverGuide builds on RemoveGuide, and
// RestartButtonEffect on RestartParticles.
std::string LanguageSprite(const std::vector<std::string>& sprites) {
    if (sprites.empty()) return {};
    const UIManager* ui = UIManager::Instance.get();
    const int index = ui ? ui->language : static_cast<int>(E_LANGUAGE_UDEFINE::CHINESE);
    // With two sprites the valid indexes are 0 and 1, so language 2 takes the first sprite. The
    // sign is tested before the cast, since a negative index would turn into a huge size_t.
    if (index < 0 || static_cast<size_t>(index) >= sprites.size()) return sprites.front();
    return sprites[static_cast<size_t>(index)];
}

void SetPurchaseButton(engine::Button* button, engine::Image* face, const std::vector<std::string>& enabledSprites,
                       const std::vector<std::string>& disabledSprites, bool enabled) {
    if (face) face->sprite = LanguageSprite(enabled ? enabledSprites : disabledSprites);
    if (button) button->interactable = enabled;
}

bool BindButton(engine::Component* panel, std::string_view templatePath, std::string_view child,
                std::function<void()> handler) {
    engine::GameObject* g = engine::Binder::FindChild(panel->gameObject(), child);
    engine::Button* b = g ? g->GetComponent<engine::Button>() : nullptr;
    if (!b) {
        engine::Debug::LogError(std::string(templatePath) + ": no button " + std::string(child));
        return false;
    }
    b->AddListener(std::move(handler));
    return true;
}

void RestartParticles(engine::GameObject* effect) {
    if (!effect) return;
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) {
        // Stop comes first so that an effect still playing starts over instead of just continuing.
        particles->Stop();
        particles->Play();
    }
}

void RestartButtonEffect(engine::GameObject* effect) {
    if (!effect) return;
    RestartParticles(effect);
    engine::GameObject* parent = effect->parent();
    engine::GameObject* group = parent ? parent->parent() : nullptr;
    // The climb goes effect, parent, group. A missing level or a group without an animation leaves
    // only the particles restarted.
    if (auto* animation = group ? group->GetComponent<engine::UiAnimation>() : nullptr) animation->Play();
}

bool RemoveGuide(std::string_view tag) {
    engine::GameObject* guide = engine::GameObject::FindWithTag(tag);
    if (!guide) return false;
    // Tweens are ended before the object is destroyed, so none goes on driving a step or hand that
    // is on its way out. The hooks are found by dynamic_cast because any component of the step may
    // implement them.
    for (const auto& c : guide->components())
        if (auto* step = dynamic_cast<GuideStepHooks*>(c.get())) step->killAllTweens();
    if (engine::GameObject* hand = engine::Binder::FindChild(guide, "tr_hand")) {
        // Tweens are killed for the transform and for the hand object separately, since each is a
        // target of its own.
        engine::Tweens::Kill(hand->transform());
        engine::Tweens::Kill(hand);
        if (auto* animation = hand->GetComponent<engine::UiAnimation>()) animation->Stop();
    }
    engine::GameObject::Destroy(guide);
    return true;
}

bool HandOverGuide(std::string_view tag, std::string_view nextStep) {
    // Without the old step the next one does not open, and the false result lets a caller such as
    // GatePanel::Fill deal with another guide instead.
    if (!RemoveGuide(tag)) return false;
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowPanelSync(nextStep, E_UI_Layer::System, false);
    return true;
}

void ShowBanner() { MyMetaVelm::Get().ShowBannerADS(); }

void ClosePanel(engine::Component* panel) {
    MyMetaVelm& ads = MyMetaVelm::Get();
    ads.CloseBannerADS();
    ads.TryInterstitialOnClose();
    AudioMgr::getInstance()->PlaySound("btnClicked");
    // Destruction comes last, after the ads and the sound, and is the only step that needs the
    // panel; a null panel still gets the others.
    if (panel) engine::GameObject::Destroy(panel->gameObject());
}

void CloseTaskHand() {
    // Only a manager that is already there: a panel torn down with its world must not make one.
    engine::GameObject* tool = engine::GameObject::FindIncludingInactive("NewTool");
    // An object already marked for destruction counts as absent, so the hand is not touched during
    // teardown.
    SqpathManager* sq = tool && !tool->isDestroyPending() ? tool->GetComponent<SqpathManager>() : nullptr;
    if (TaskShouzhi* hand = sq ? sq->tsz.get() : nullptr) hand->CloseForUI();
}

} // namespace prison::panels
