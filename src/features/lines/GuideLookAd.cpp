// The watch-for-diamonds offer: the gift, the rewarded video and its payout.
#include "features/lines/GuideLookAd.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "ads/MyMetaVelm.h"
#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/TemplateProperties.h"
#include "engine/WorldLocal.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/services/AudioMgr.h"
#include "framework/text/Localization.h"
#include "ui/effects/UIEffect.h"
#include "ui/panels/PanelParts.h"

namespace prison {

// Runs an offer of diamonds for watching a video, from the template's sprite list to the payout.
// Awake binds the widgets and wires the two buttons, OnEnable sets the localized texts, and Start
// fixes the gift and shows it. A click on the watch button asks for a video, whose callback pays
// the amount held in diamond and closes the offer.
void GuideLookAd::ReadTemplateProperties(GuideLookAd& g, const nlohmann::json& p, const engine::TemplateContext&) {
    engine::ReadProperty(p, "sure_btn_img", g.sure_btn_img);
}

// Two lines and a draw of 7 give 1.2 x 7 = 8.4, cut to 8. With draws of 5 to 15 the result runs
// from 5 (no line or one) to 45 (eleven lines or more).
int GuideLookAd::Gift(int linesBuilt, int r) {
    // A damaged line file (or the guard roster's use of the offer) can leave no line built.
    const int n = std::clamp(linesBuilt, 1, static_cast<int>(zxishu.size()));
    const float gift = zxishu[static_cast<size_t>(n - 1)] * static_cast<float>(r);
    return static_cast<int>(gift);
}

std::function<int()>& GuideLookAd::Draw() {
    struct Slot {
        // Range leaves out its upper bound, hence the + 1 that lets 15 be drawn.
        std::function<int()> draw = [] { return engine::Random::Range(kMinDraw, kMaxDraw + 1); };
    };
    static engine::WorldLocal<Slot> slot;
    return slot.get().draw;
}

void GuideLookAd::Awake() {
    engine::Ref<engine::Button> look, close;
    engine::Binder bind(this, "UI/GuideLookAd");
    bind.Required("Txt_diamond", "Txt_diamond", Txt_diamond)
        .Required("title", "title", title)
        .Required("head", "head", head)
        .Required("btn_look", "btn_look", look)
        .Optional("btn_img", "btn_look", btn_img)
        .Required("btn_close", "btn_close", close);
    // The listeners hold a Ref instead of a raw this, so a click that comes after the offer is
    // gone finds null and does nothing.
    const engine::Ref<GuideLookAd> self(this);
    if (engine::Button* b = look.get())
        b->AddListener([self] {
            if (GuideLookAd* offer = self.get()) offer->OnLookAdBtnClick();
        });
    if (engine::Button* b = close.get())
        b->AddListener([self] {
            if (GuideLookAd* offer = self.get()) offer->CloseUI();
        });
}

void GuideLookAd::OnEnable() {
    if (engine::Text* t = title.get()) t->setText(Localization::Get("GuideLookAd_1"));
    if (engine::Text* t = head.get()) t->setText(Localization::Get("GuideLookAd_2"));
}

void GuideLookAd::Start() {
    const PLDataMgr* lines = PLDataMgr::Instance.get();
    const auto built = lines ? lines->GetLinesAlreadyBuild() : std::nullopt;
    const auto& draw = Draw();
    // A missing line manager or list counts as 0 lines, and an emptied draw function falls back to
    // 5. The result is stored, so the amount paid is the amount shown.
    diamond = Gift(built ? static_cast<int>(built->size()) : 0, draw ? draw() : kMinDraw);
    if (engine::Text* t = Txt_diamond.get()) t->setText(std::to_string(diamond));
    if (engine::Image* i = btn_img.get()) i->sprite = panels::LanguageSprite(sure_btn_img);
}

void GuideLookAd::OnLookAdBtnClick() {
    AudioMgr::getInstance()->PlaySound("adsClicked");
    MyMetaVelm& ads = MyMetaVelm::Get();
    // Without a video the offer stays open after the tip, so the player can try again for the same
    // gift.
    if (!ads.CheckHasVideo(VTYPE::VIDEO)) {
        if (UIEffect* fx = UIEffect::Instance.get()) fx->ShowTip(panels::LanguageSprite(adsTips));
        return;
    }
    ads.ShowVideo(VTYPE::VIDEO, MyMetaVelm::Bound(this, [this](bool completed) { OnAdsWatchedCallback(completed); }),
                  OmbraAndroidSdkParam::AD_Double);
}

// A video broken off pays nothing and leaves the offer open. Otherwise the diamonds are added
// before AdsWatched is sent, and CloseUI comes last because it destroys the object that holds the
// amount.
void GuideLookAd::OnAdsWatchedCallback(bool completed) {
    if (!completed) return;
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->AddPlayerDiamonds(diamond);
    AudioMgr::getInstance()->PlaySound("diamondFetch");
    if (UIEffect* fx = UIEffect::Instance.get()) fx->PlayBombDiamondEffect();
    EventCenter::Send<EventDefine::AdsWatched>();
    CloseUI();
}

void GuideLookAd::CloseUI() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    engine::GameObject::Destroy(gameObject());
}

} // namespace prison
