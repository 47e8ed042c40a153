// The renovation pages: their four looks, the two renovation buttons and the delayed payment.
#include "features/renovation/RebuildItemGrid.h"

#include <nlohmann/json.hpp>

#include "ads/MyMetaVelm.h"
#include "data/state/GameDataMgr.h"
#include "data/tables/JailConfig.h"
#include "engine/Log.h"
#include "engine/TemplateProperties.h"
#include "engine/WorldLocal.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/renovation/RebuildPanel.h"
#include "framework/services/AudioMgr.h"
#include "framework/text/BigData.h"
#include "framework/text/Localization.h"
#include "ui/PriceText.h"
#include "ui/effects/UIEffect.h"
#include "ui/panels/PanelParts.h"

namespace prison {
namespace {

// Runs one page of the renovation panel: it picks the page's look from the current renovation
// level, keeps its buttons in step with the wallet and carries out the payment. A tap on the plain
// button, or a video watched to the end, goes through PayLater, which waits, checks that the
// renovation is still due, takes the money and tells the owning panel. The frozen flag stops
// repeated taps on a page, while RenovatedScene, shared by all pages, allows one payment per
// loaded scene.
constexpr int kClosingPage = 6;

void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}

void Show(const engine::Ref<engine::Button>& b, bool on) {
    if (engine::Button* o = b.get()) o->gameObject()->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->setText(s);
}

int RenovationLevel() {
    const GameDataMgr* data = GameDataMgr::Instance.get();
    // With no game data the level counts as 0, so page 1 is the one on offer.
    return data ? data->GetJailConstructLv() : 0;
}

const JailReConstructConfig* Level(int i) {
    const auto& table = JailConfig::reConstructConfig();
    // An index outside the table gives null, and each caller tests for it.
    return i >= 0 && i < static_cast<int>(table.size()) ? &table[static_cast<size_t>(i)] : nullptr;
}

// The game state of the scene in which a renovation was paid: a reload brings a new one.
engine::Ref<GameDataMgr>& RenovatedScene() {
    static engine::WorldLocal<engine::Ref<GameDataMgr>> scene;
    return scene.get();
}

} // namespace

bool RebuildItemGrid::RenovationBegun() {
    const GameDataMgr* now = GameDataMgr::Instance.get();
    // The test of now comes first because both sides can be null, and two nulls would otherwise
    // count as a renovation begun. After a reload the current game state is another object, so the
    // answer turns false without any reset.
    return now && RenovatedScene().get() == now;
}

void RebuildItemGrid::ReadTemplateProperties(RebuildItemGrid& g, const nlohmann::json& p,
                                             const engine::TemplateContext&) {
    engine::ReadProperty(p, "jailSprArr", g.jailSprArr);
}

void RebuildItemGrid::Awake() {
    // These three captions are set once here and not touched again, so they need no fields.
    engine::Ref<engine::Text> banqian, baoliu, chongtou;
    engine::Binder bind(this, "UI/RebuildItemGrid");
    bind.Required("jailImage", "jailImage", jailImage)
        .Required("txt_title", "txt_title", txt_title)
        .Required("txt_detail", "txt_detail", txt_detail)
        .Required("go_shouyi", "go_shouyi", go_shouyi)
        .Required("txt_shouyi", "txt_shouyi", txt_shouyi)
        .Required("costads_tt", "costads_tt", costads_tt)
        .Required("go_complete", "go_complete", go_complete)
        .Required("seeAds", "seeAds", seeAds)
        .Required("normalsj", "normalsj", normalsj)
        .Required("go_btn_jz", "btn_jz", go_btn_jz)
        .Optional("go_jail_sj_circle_light", "go_jail_sj_circle_light", go_jail_sj_circle_light)
        .Required("Tw_Rebulid_banqian", "Tw_Rebulid_banqian", banqian)
        .Required("TW_Rebulid_baoliu", "TW_Rebulid_baoliu", baoliu)
        .Required("Tw_Rebuild_chongtou", "Tw_Rebuild_chongtou", chongtou);
    SetText(banqian, Localization::Get("Tw_Rebulid_banqian"));
    SetText(baoliu, Localization::Get("TW_Rebulid_baoliu"));
    SetText(chongtou, Localization::Get("Tw_Rebuild_chongtou"));
    Show(seeAds, true);
    Show(normalsj, true);
    Show(go_btn_jz, false);
    // The listeners hold a reference and not the bare pointer, so a click that arrives after the
    // page is gone finds null and does nothing.
    const engine::Ref<RebuildItemGrid> self(this);
    if (engine::Button* b = normalsj.get())
        b->AddListener([self] {
            if (RebuildItemGrid* page = self.get()) page->OnJzButtonClicked();
        });
    if (engine::Button* b = seeAds.get())
        b->AddListener([self] {
            if (RebuildItemGrid* page = self.get()) page->OnAdsButtonClicked();
        });
    subscriptions_.Listen<EventDefine::PlayerDollarsChange>(this, &RebuildItemGrid::OnPlayerDollarsChange);
}

// The wallet subscription calls back into this page, so it has to end with it.
void RebuildItemGrid::OnDestroy() { subscriptions_.Clear(); }

void RebuildItemGrid::InitItem(int i, RebuildPanel* owner) {
    index = i;
    panel = engine::Ref<RebuildPanel>(owner);
    const int level = RenovationLevel();
    // Only the page right after the current level can be bought. At level 2, pages 0 to 2 are
    // complete, page 3 is on offer, and page 4 onwards borrow the picture and texts of entry 6.
    const bool beyond = i > level + 1;
    const JailReConstructConfig* texts = Level(beyond ? kClosingPage : i);
    const size_t sprite = static_cast<size_t>(beyond ? kClosingPage : i);
    // If the template lists too few sprites, the image keeps the one it has.
    if (engine::Image* image = jailImage.get(); image && sprite < jailSprArr.size()) image->sprite = jailSprArr[sprite];
    if (i <= level) {
        Show(go_complete, true);
        Show(seeAds, false);
        Show(normalsj, false);
    } else if (i == kClosingPage || beyond) {
        // A page too far ahead shows neither badge, buttons nor earnings. The closing page gets
        // the same look even when it is next in turn: at level 5, page 6 offers no purchase.
        Show(go_complete, false);
        Show(seeAds, false);
        Show(normalsj, false);
        Show(go_shouyi, false);
    } else {
        Show(go_complete, false);
        Show(seeAds, true);
        Show(normalsj, true);
        const JailReConstructConfig* next = Level(i);
        // The price is stored before RefreshButtons, which compares the wallet with it; PayLater
        // later takes this same amount. Pages not on offer leave cost untouched.
        cost = next ? next->reConstructCost : 0;
        RefreshButtons();
    }
    if (texts) {
        SetText(txt_title, Localization::Get(texts->title));
        SetText(txt_detail, Localization::Get(texts->detail));
    }
    // The multiplier and price come from the page's own row, even where title and detail were
    // borrowed from the closing entry. The closing page itself gets neither.
    if (i != kClosingPage)
        if (const JailReConstructConfig* own = Level(i)) {
            SetText(txt_shouyi, "X" + std::to_string(own->rewardAdditionRatio));
            SetText(costads_tt, BigData::FormatBigInteger(BigInteger::FromDouble(own->reConstructCost), true));
        }
}

void RebuildItemGrid::RefreshButtons() {
    // The video does not replace the price: both buttons need the wallet to cover the cost, and
    // both routes pay it.
    const bool affordable = !PriceText::WalletBelow(cost);
    for (const auto& b : {seeAds, normalsj})
        if (engine::Button* button = b.get()) button->interactable = affordable;
}

// The amount passed in is ignored, since RefreshButtons checks the wallet itself.
void RebuildItemGrid::OnPlayerDollarsChange(const BigInteger&) { RefreshButtons(); }

void RebuildItemGrid::PlayRing() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    panels::RestartButtonEffect(go_jail_sj_circle_light.get());
}

void RebuildItemGrid::PayLater(bool keepLines) {
    Invoke(
        [this, keepLines] {
            // Everything is checked when the delay ends and not at the tap, because the state may
            // have changed meanwhile. Page 3, for example, pays only if the level is still 2.
            GameDataMgr* data = GameDataMgr::Instance.get();
            // One renovation per scene, and only the one this page was offering.
            if (!data || RenovationBegun() || data->GetJailConstructLv() != index - 1) {
                engine::Debug::LogWarning("RebuildItemGrid: renovation to level " + std::to_string(index) +
                                          " no longer due: nothing paid");
                return;
            }
            // Marked before the money is taken, so a second payment still waiting in this scene,
            // from this page or another, finds the renovation begun and stops.
            RenovatedScene() = engine::Ref<GameDataMgr>(data);
            PriceText::Pay(cost);
            if (RebuildPanel* owner = panel.get()) {
                // The level is not raised here; the owner is told which route was taken, with
                // keepLines true after a video.
                if (keepLines)
                    owner->OnJzAdsEnd();
                else
                    owner->OnJz();
            }
        },
        kPayDelay);
}

void RebuildItemGrid::OnJzButtonClicked() {
    // Both buttons share this flag, so after one is accepted neither can start a second payment
    // during the delay. Nothing in these methods clears it.
    if (frozen) return;
    frozen = true;
    PlayRing();
    PayLater(false);
}

void RebuildItemGrid::OnAdsButtonClicked() {
    if (frozen) return;
    AudioMgr::getInstance()->PlaySound("adsClicked");
    MyMetaVelm& ads = MyMetaVelm::Get();
    // With no video ready the page is not frozen, so the player can try again or use the other
    // button.
    if (!ads.CheckHasVideo(VTYPE::VIDEO)) {
        if (UIEffect* fx = UIEffect::Instance.get()) fx->ShowTip(panels::LanguageSprite(adsTips));
        return;
    }
    // Set before the video is requested, so another tap cannot ask for a second one while the
    // first is pending.
    frozen = true;
    AudioMgr::getInstance()->PauseAllSound();
    ads.ShowVideo(VTYPE::VIDEO, MyMetaVelm::Bound(this, [this](bool complete) { OnAdsWatchedCallback(complete); }),
                  OmbraAndroidSdkParam::prestige_plus);
}

void RebuildItemGrid::OnAdsWatchedCallback(bool complete) {
    // A video that failed to play gives the sound back; the page stays inert until reopened.
    AudioMgr::getInstance()->ResumeAllSound();
    if (!complete) return;
    MyMetaVelm& ads = MyMetaVelm::Get();
    // The page on offer is one above the current level, so page 3 finishes level 2 and starts
    // level 3. Both calls are made as soon as the video completes, ahead of the delayed payment.
    ads.FinishLevel(index - 1);
    ads.StartLevel(index);
    PlayRing();
    PayLater(true);
}

void RebuildItemGrid::OnAdsWatchedCallback() {
    // Joins the video route after the watching, without the sound or level calls. It sets frozen
    // but does not test it, so the check inside PayLater is what keeps a repeated call from paying
    // twice.
    frozen = true;
    PlayRing();
    PayLater(true);
}

} // namespace prison
