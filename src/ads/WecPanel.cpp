// The welcome-back panel's offer and payment.
#include "ads/WecPanel.h"

#include <nlohmann/json.hpp>

#include "ads/MyMetaVelm.h"
#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateProperties.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/services/AudioMgr.h"
#include "framework/text/BigData.h"
#include "ui/effects/UIEffect.h"
#include "ui/panels/PanelParts.h"

namespace prison {

// Shows the income offered for time away and pays it out a single time. initPanel fixes the amount
// and its label, and the two buttons then lead to the same exit, payAndClose: the close button
// directly with the plain amount, the video button through ShowVideo and OnAdsWatchedCallback with
// double. The paid_ flag is shared by both paths, so whichever arrives first settles the offer and
// a later one changes nothing.
void WecPanel::ReadTemplateProperties(WecPanel& c, const nlohmann::json& p, const engine::TemplateContext&) {
    engine::ReadProperty(p, "sprs_ads", c.sprs_ads);
}

void WecPanel::Awake() {
    engine::Ref<engine::GameObject> tipObject;
    engine::Binder bind(this, "UI/WecPanel");
    bind.Optional("txt_income", "txt_income", txt_income)
        .Optional("img_ads", "img_ads", img_ads)
        .Optional("adsTip", "adsTip", tipObject);
    // Without a txt_income child the label falls back to a Text on the panel's own object;
    // initPanel copes when that is missing too.
    if (!txt_income) txt_income = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    tip.adsTip = tipObject;
    if (engine::Binder::FindChild(gameObject(), "btn_close"))
        panels::BindButton(this, "UI/WecPanel", "btn_close", &WecPanel::OnCloseButtonClicked);
    if (engine::Binder::FindChild(gameObject(), "btn_ads"))
        panels::BindButton(this, "UI/WecPanel", "btn_ads", &WecPanel::OnAdsButtonClicked);
}

void WecPanel::Start() {
    if (engine::Image* img = img_ads.get()) img->sprite = panels::LanguageSprite(sprs_ads);
    tip.Prepare(tip.adsTip.get());
}

void WecPanel::OnDestroy() { tip.Kill(); }

void WecPanel::initPanel(double profitValue) {
    // The checked figure is stored, so the label and both payments start from the same number.
    // With 500 stored, closing asks for 500 and a completed video for 1000.
    profit = PLDataMgr::SafeOffer(profitValue, "离线收益");
    profitText = BigData::FormatBigInteger(BigInteger::FromDouble(profit), true);
    if (engine::Text* label = txt_income.get()) label->setText(profitText);
}

void WecPanel::OnCloseButtonClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    payAndClose(profit);
}

void WecPanel::OnAdsButtonClicked() {
    AudioMgr::getInstance()->PlaySound("adsClicked");
    MyMetaVelm& ads = MyMetaVelm::Get();
    if (!ads.CheckHasVideo(VTYPE::VIDEO)) {
        showTip();
        return;
    }
    ads.ShowVideo(
        VTYPE::VIDEO,
        [self = engine::Ref<WecPanel>(this)](bool complete) {
            if (WecPanel* p = self.get()) p->OnAdsWatchedCallback(complete);
        },
        OmbraAndroidSdkParam::offlinex2);
}

void WecPanel::OnAdsWatchedCallback(bool complete) {
    // A video that failed to play must not throw the earnings away: the offer stays open.
    if (!complete || paid_) return;
    payAndClose(profit * 2.0);
    EventCenter::Send<EventDefine::AdsWatched>();
}

void WecPanel::payAndClose(double amount) {
    if (paid_) return;
    // Set before the payout and the teardown, so no second call can get past the check above.
    paid_ = true;
    if (GameDataMgr* gd = GameDataMgr::Instance.get())
        gd->AddPlayerDollars(BigInteger::FromDouble(PLDataMgr::SafeOffer(amount, "离线收益")));
    else
        engine::Debug::LogError("WecPanel: 没有 GameDataMgr，离线收益未发放");
    if (PLDataMgr* pl = PLDataMgr::Instance.get()) {
        // The entry is cleared only if it still refers to this panel, leaving a newer one
        // registered.
        if (pl->wecPanel == this) pl->wecPanel.reset();
        if (engine::GameObject* research = pl->GoResearchPanel.get()) research->SetActive(true);
        pl->GoResearchPanel.reset();
    }
    engine::GameObject::Destroy(gameObject());
    if (UIEffect* fx = UIEffect::Instance.get()) fx->PlayBombDollarsEffect();
}

} // namespace prison
