// The free-trial panels of the boost buttons.
#include "ads/boosts/AdsAccelerTrail.h"

#include "ads/boosts/BoostGrant.h"
#include "ads/boosts/Shouzhi.h"
#include "engine/GameObject.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/services/AudioMgr.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/Localization.h"
#include "ui/panels/PanelParts.h"

namespace prison {

// Runs a free trial from its panel: the press marks the trial used, hides the panel's body and
// starts the boost, while the object itself lives on until the tips are done. Listeners are added
// only when the required children were found. The camera point and flag key come from the matching
// HUD button's row, so panel and button share one set of values. Subclasses supply the boost type,
// the template path and the texts, and end their press in destroyLater.
void AdsAccelerTrail::Awake() {
    engine::Binder bind(this, templatePath());
    bind.Required("btn_Trail", "btn_trail", btn_Trail)
        .Optional("trail", "btn_trail", trail)
        .Optional("txt_title", "txt_title", txt_title)
        .Optional("txt_ints", "txt_ints", txt_ints)
        .Optional("txt_ints1", "txt_ints1", txt_ints1)
        .Optional("txt_ints2", "txt_ints2", txt_ints2)
        .Optional("txt_xiaoguo", "txt_xiaoguo", txt_xiaoguo)
        .Required("content", "content", content)
        .Required("Mask", "Mask", Mask);
    if (!bind.ok()) return;
    engine::Ref<AdsAccelerTrail> self(this);
    btn_Trail->AddListener([self] {
        if (AdsAccelerTrail* p = self.get()) p->OnTrailButtonClicked();
    });
    if (auto* catcher = Mask->GetComponent<engine::Button>())
        catcher->AddListener([self] {
            if (AdsAccelerTrail* p = self.get()) p->OnScreenTouched();
        });
}

void AdsAccelerTrail::Start() {
    if (engine::Image* img = trail.get()) img->sprite = panels::LanguageSprite(sprtrails);
    setTexts();
}

// The pointer stays valid after the button is gone, because rows are function-local statics.
const AdsAccelerRow* AdsAccelerTrail::buttonRow() const {
    AdsAcceler* button = AdsAcceler::Of(boost());
    return button ? &button->row() : nullptr;
}

void AdsAccelerTrail::OnTrailButtonClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    const AdsAccelerRow* r = buttonRow();
    // Without the HUD button there is no row; leaving before the flag is written keeps the trial
    // available.
    if (!r) return;
    // Written before the hand is switched off, because Shouzhi::OnDisable reads the gate's flag to
    // decide whether to destroy the hand.
    GamePlayerPrefs::SetInt(r->flagKey, 1);
    if (Shouzhi* hand = shouzhi.get()) hand->gameObject()->SetActive(false);
    // Only the body and the mask's alpha go now, so the panel object stays active during the
    // glide.
    if (engine::GameObject* body = content.get()) body->SetActive(false);
    if (engine::Image* mask = Mask.get()) mask->setAlpha(0);
    // The glide's end refreshes the button and switches this panel off, if it is still there.
    boosts::Grant(r->boost, r->trialPoint, [type = r->boost, self = engine::Ref<AdsAccelerTrail>(this)] {
        if (AdsAcceler* button = AdsAcceler::Of(type)) button->RefreshState();
        if (AdsAccelerTrail* panel = self.get()) panel->gameObject()->SetActive(false);
    });
    EventCenter::Send<EventDefine::AdsWatched>();
    afterTips();
}

void AdsAccelerTrail::destroyLater(std::string first, std::string second) {
    // The Ref covers a panel that was already destroyed by a touch on the mask; the second tip
    // still appears.
    ShowAfterTips(first, second, AdsAcceler::kSecondTipMs, [self = engine::Ref<AdsAccelerTrail>(this)] {
        if (AdsAccelerTrail* panel = self.get()) engine::GameObject::Destroy(panel->gameObject());
    });
}

void AdsAccelerTrail::OnScreenTouched() {
    Shouzhi* hand = shouzhi.get();
    // While the gate trial is unused the hand returns to its button, as its current target is
    // about to be destroyed with this panel.
    if (hand && !Shouzhi::GateTrialUsed()) hand->SetIn();
    AudioMgr::getInstance()->PlaySound("btnClicked");
    engine::GameObject::Destroy(gameObject());
}

// ---- the family ----

void AdsAccelerGateTrail::afterTips() {
    // The second tip joins two localized strings into one line.
    destroyLater(Localization::Get("GuidePanel1_tips24"),
                 Localization::Get("AdsPanel_Name6") + Localization::Get("AdsPanel_Tip_Name3"));
}

void AdsAccelerPrisonerTrail::setTexts() {
    auto set = [](const engine::Ref<engine::Text>& t, const char* key) {
        if (engine::Text* text = t.get()) text->setText(Localization::Get(key));
    };
    set(txt_title, "NewAddTipS_name13");
    set(txt_ints, "NewAddTipS_name11");
    set(txt_ints1, "NewAddTipS_name12");
    set(txt_ints2, "NewAddTipS_name10");
}

void AdsAccelerPrisonerTrail::afterTips() {
    destroyLater(Localization::Get("NewAddTipS_name9"), Localization::Get("NewAddTipS_name12"));
}

// Shows no tips; the call is still needed for the delayed destruction.
void AdsAccelerProduceTrail::afterTips() { destroyLater({}, {}); }

} // namespace prison
