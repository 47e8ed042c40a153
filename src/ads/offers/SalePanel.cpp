// The salesman's offer, drawn once, and its video.
#include "ads/offers/SalePanel.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "ads/MyMetaVelm.h"
#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TemplateProperties.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/services/AudioMgr.h"
#include "framework/text/BigData.h"
#include "ui/MainPanel.h"
#include "ui/effects/UIEffect.h"
#include "ui/panels/PanelParts.h"

namespace prison {
namespace {

// Draws one offer when the panel starts, shows it, and pays it out once a video has been watched
// to the end. Awake finds the widgets and binds the buttons; Start makes the random draws and
// hands them to DrawOffer, which uses no random source of its own. The result stays in type,
// awardDiamond and awardDollar, so the video's callback pays what the text showed. Refusing the
// offer or breaking off the video sets the salesman's time to 30, a completed video to 60, and the
// close button leaves it alone.
int BuiltLines() {
    const PLDataMgr* lines = PLDataMgr::Instance.get();
    const auto built = lines ? lines->GetLinesAlreadyBuild() : std::nullopt;
    return built ? static_cast<int>(built->size()) : 0;
}

void ResetSalesman(int seconds) {
    if (MainPanel* hud = MainPanel::Instance.get()) hud->ResetSaleAdsTime(seconds);
}

} // namespace

void SalePanel::ReadTemplateProperties(SalePanel& c, const nlohmann::json& p, const engine::TemplateContext&) {
    engine::ReadProperty(p, "spr_diamond", c.spr_diamond);
    engine::ReadProperty(p, "sprs_no", c.sprs_no);
    engine::ReadProperty(p, "sprs_yes", c.sprs_yes);
}

// Diamonds need five lines and a chance of 4; any other draw gives money. The cast drops the
// fraction: 5 lines and r = 7 give 1.8 * 7 = 12.6, paid as 12 diamonds. With 4 lines and a
// tenMinutes of 1000, the money is 1000 * 2.0 = 2000.
SalePanel::Offer SalePanel::DrawOffer(int lines, int chance, int r, double tenMinutes) {
    // The tables start at one line: a damaged line file (none built) must not read before them.
    const size_t at = static_cast<size_t>(std::clamp(lines, 1, static_cast<int>(zxishu.size())) - 1);
    Offer o;
    if (lines >= 5 && chance == 4) {
        o.type = 1;
        o.awardDiamond = static_cast<int>(zxishu[at] * static_cast<float>(r));
    } else {
        o.awardDollar = tenMinutes * static_cast<double>(mxishu[at]);
    }
    return o;
}

void SalePanel::Awake() {
    engine::Ref<engine::GameObject> tipObject;
    engine::Binder bind(this, "UI/SalePanel");
    bind.Required("txt_award", "txt_award", txt_award)
        .Required("img_award", "img_award", img_award)
        .Optional("img_no", "img_no", img_no)
        .Optional("img_yes", "img_yes", img_yes)
        .Optional("adsTip", "adsTip", tipObject);
    tip.adsTip = tipObject;
    panels::BindButton(this, "UI/SalePanel", "btn_no", &SalePanel::OnNoButtonClicked);
    panels::BindButton(this, "UI/SalePanel", "btn_close", &SalePanel::OnCloseButtonClicked);
    panels::BindButton(this, "UI/SalePanel", "btn_ads", &SalePanel::OnAdsButtonClicked);
}

void SalePanel::Start() {
    if (engine::Image* i = img_no.get()) i->sprite = panels::LanguageSprite(sprs_no);
    if (engine::Image* i = img_yes.get()) i->sprite = panels::LanguageSprite(sprs_yes);
    const int lines = BuiltLines();
    // Below five lines chance stays 0, which DrawOffer takes as money. r is drawn only when the
    // diamonds have come up, so the other cases use up no extra random number.
    const int chance = lines >= 5 ? engine::Random::Range(1, 5) : 0;
    const int r = chance == 4 ? engine::Random::Range(5, 16) : 0;
    const PLDataMgr* economy = PLDataMgr::Instance.get();
    // Without an economy the offer is worth 0 but the panel still opens.
    const double tenMinutes = economy ? economy->GetAllLinesProfitForAWhile(kMoneySeconds, true) : 0.0;
    const Offer o = DrawOffer(lines, chance, r, tenMinutes);
    type = o.type;
    awardDiamond = o.awardDiamond;
    awardDollar = o.awardDollar;
    if (engine::Text* t = txt_award.get())
        t->setText(type == 1 ? std::to_string(awardDiamond)
                             : BigData::FormatBigInteger(BigInteger::FromDouble(awardDollar), true));
    // Only the diamond offer changes the picture; for money the one already on img_award stays.
    // The native size is set after the sprite because it is taken from it.
    if (type == 1)
        if (engine::Image* img = img_award.get()) {
            img->sprite = spr_diamond;
            img->SetNativeSize();
        }
    tip.Prepare(tip.adsTip.get());
}

void SalePanel::OnDestroy() { tip.Kill(); }

void SalePanel::OnNoButtonClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    engine::GameObject::Destroy(gameObject());
    ResetSalesman(30);
}

void SalePanel::OnCloseButtonClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    engine::GameObject::Destroy(gameObject());
}

void SalePanel::OnAdsButtonClicked() {
    AudioMgr::getInstance()->PlaySound("adsClicked");
    MyMetaVelm& ads = MyMetaVelm::Get();
    // With no video ready the panel stays open behind the tip, so the player can press again.
    if (!ads.CheckHasVideo(VTYPE::VIDEO)) {
        showTip();
        return;
    }
    AudioMgr::getInstance()->PauseAllSound();
    // The callback reaches the panel through a Ref and tests it first, since the panel may be gone
    // by the time the video ends.
    ads.ShowVideo(
        VTYPE::VIDEO,
        [self = engine::Ref<SalePanel>(this)](bool complete) {
            if (SalePanel* p = self.get()) p->OnAdsWatchedCallback(complete);
        },
        OmbraAndroidSdkParam::AD_SALESMAN);
}

void SalePanel::OnAdsWatchedCallback(bool complete) {
    AudioMgr::getInstance()->ResumeAllSound();
    if (complete) {
        GameDataMgr* data = GameDataMgr::Instance.get();
        UIEffect* fx = UIEffect::Instance.get();
        if (type == 1) {
            if (data) data->AddPlayerDiamonds(awardDiamond);
            if (fx) fx->PlayBombDiamondEffect();
        } else {
            if (data) data->AddPlayerDollars(BigInteger::FromDouble(awardDollar));
            if (fx) fx->PlayBombDollarsEffect();
        }
        ResetSalesman(60);
        EventCenter::Send<EventDefine::AdsWatched>();
    } else {
        ResetSalesman(30);
    }
    // The panel goes whether or not the video was completed, and last, because the award is read
    // from its fields above.
    engine::GameObject::Destroy(gameObject());
}

} // namespace prison
