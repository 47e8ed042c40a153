// The boost offer panels.
#include "ads/offers/BoostOfferPanel.h"

#include "ads/MyMetaVelm.h"
#include "ads/boosts/BoostGrant.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/services/AudioMgr.h"
#include "framework/text/Localization.h"
#include "ui/CameraCtrl.h"
#include "ui/UIManager.h"
#include "ui/effects/UIEffect.h"
#include "ui/panels/PanelParts.h"

namespace prison {

namespace {

constexpr float kTipHeight = 450.0f;

// A null key leaves the text as it is, which is how a row marks a text that is not set by key.
void setText(const engine::Ref<engine::Text>& text, const char* key) {
    if (engine::Text* t = text.get(); t && key) t->setText(Localization::Get(key));
}

// Does nothing when the tag is null, when no object is found or when the object has no Text.
void setTaggedText(const char* tag, const std::string& value) {
    engine::GameObject* g = tag ? engine::GameObject::FindWithTag(tag) : nullptr;
    if (engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr) t->setText(value);
}

int uiLanguage() {
    UIManager* ui = UIManager::Instance.get();
    // With no UIManager the CHINESE index is passed on to pick.
    return ui ? ui->language : static_cast<int>(E_LANGUAGE_UDEFINE::CHINESE);
}

// Entry 0 English, entry 1 Chinese; any other index shows entry 0.
const std::string& pick(const std::vector<std::string>& pair) {
    const int i = uiLanguage();
    return pair[i == 1 ? 1 : 0];
}

} // namespace

void BoostOfferPanel::Awake() {
    const BoostOfferRow& r = row();
    engine::Binder bind(this, r.templatePath);
    bind.Required("btn_ads", "btn_ads", btn_ads)
        .Required("btn_turnoff", "btn_turnoff", btn_turnoff)
        .Optional("ads", "btn_ads", ads)
        .Optional("turnoff", "btn_turnoff", turnoff)
        .Optional("txt_title", "txt_title", txt_title)
        .Optional("txt_ints", "txt_ints", txt_ints)
        .Optional("txt_ints1", "txt_ints1", txt_ints1)
        .Optional("txt_xiaoguo", "txt_xiaoguo", txt_xiaoguo)
        .Optional("panel", "panel", panel)
        .Optional("Mask", "Mask", Mask);
    // If a required button is missing, no listener is added. The lines below use both buttons
    // without a test and rely on this return.
    if (!bind.ok()) return;
    // The listeners hold a Ref, so a click that arrives after the panel is gone does nothing.
    engine::Ref<BoostOfferPanel> self(this);
    btn_ads->AddListener([self] {
        if (BoostOfferPanel* p = self.get()) p->OnAdsButtonClicked();
    });
    btn_turnoff->AddListener([self] {
        if (BoostOfferPanel* p = self.get()) p->OnBtn_turnoffButtonClicked();
    });
}

void BoostOfferPanel::Start() {
    if (engine::Image* img = turnoff.get()) img->sprite = panels::LanguageSprite(turnoffs);
    if (engine::Image* img = ads.get()) img->sprite = panels::LanguageSprite(adss);
    // setTexts is virtual: the transport panel adds its built-in texts, the other two use their
    // row's keys alone.
    setTexts();
}

void BoostOfferPanel::setTexts() {
    const BoostOfferRow& r = row();
    setText(txt_xiaoguo, r.xiaoguo);
    setText(txt_title, r.title);
    setText(txt_ints, r.ints);
    setText(txt_ints1, r.ints1);
    // The text below the turn-down is found by tag rather than bound as a child, and is left alone
    // when the row has no key for it.
    if (r.turnoffLaterKey) setTaggedText(r.turnoffLaterTag, Localization::Get(r.turnoffLaterKey));
}

std::string BoostOfferPanel::noAdvertTip() const { return Localization::Get("SalePanel_name2"); }

void BoostOfferPanel::OnDestroy() {
    // glideAndGrant sets this flag and destroys the panel when the camera arrives, so the flag is
    // cleared here. Closing such a panel by the turn-down passes here too.
    if (row().glide) boosts::SetGuideFlag(false);
}

void BoostOfferPanel::OnAdsButtonClicked() {
    AudioMgr::getInstance()->PlaySound("adsClicked");
    MyMetaVelm& facade = MyMetaVelm::Get();
    // Without a video the panel stays open and the cycle is not written, so the player can press
    // again or turn the offer down.
    if (!facade.CheckHasVideo(VTYPE::VIDEO)) {
        if (UIEffect* fx = UIEffect::Instance.get()) fx->ShowTip(noAdvertTip(), false, 0, kTipHeight);
        return;
    }
    facade.ShowVideo(VTYPE::VIDEO, MyMetaVelm::Bound(this, [this](bool done) { OnBtn_adsButtonClicked(done); }),
                     *row().placement);
}

void BoostOfferPanel::OnBtn_adsButtonClicked(bool isTrue) {
    // After an unfinished video the panel remains and the offer still stands.
    if (!isTrue) return;
    const BoostOfferRow& r = row();
    if (!r.glide) {
        boosts::SendStart(r.boost);
        // Writing stay is what starts the countdown: the button's next tick turns it into stay_now
        // and sets realdoubleTime. The start event itself does not touch the cycle.
        boosts::WriteCycle(r.boost, TransportPrisoner_Type::stay);
        engine::GameObject::Destroy(gameObject());
        EventCenter::Send<EventDefine::AdsWatched>();
        return;
    }
    glideAndGrant();
}

void BoostOfferPanel::glideAndGrant() {
    // The glide's callback keeps a reference to this row and may outlive the panel. That works
    // because every row() returns a function-local static; a row stored in the panel would dangle.
    const BoostOfferRow& r = row();
    boosts::SetGuideFlag(true);
    // The body and the mask are made invisible so that the camera's move can be seen, while the
    // panel object itself lives on until the glide ends.
    if (engine::GameObject* body = panel.get()) body->SetActive(false);
    if (engine::Image* mask = Mask.get()) mask->setAlpha(0);
    // The move belongs to the camera: it ends (and grants) even when this panel is gone by then.
    boosts::Glide(r.point, [&r, self = engine::Ref<BoostOfferPanel>(this)] {
        if (CameraCtrl* ctrl = CameraCtrl::Instance.get()) ctrl->CameraOffset(r.point);
        boosts::SendStart(r.boost);
        boosts::WriteCycle(r.boost, TransportPrisoner_Type::stay);
        // The panel may already be gone or marked for destruction when the camera arrives, and
        // then there is nothing left to destroy.
        if (BoostOfferPanel* p = self.get(); p && !p->gameObject()->isDestroyPending())
            engine::GameObject::Destroy(p->gameObject());
    });
    // Sent once the glide has been started, without waiting for its end, because the video has
    // already been watched.
    EventCenter::Send<EventDefine::AdsWatched>();
}

void BoostOfferPanel::OnBtn_turnoffButtonClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    // On its next tick the button's cycle hides it and returns to start, and the tick after that
    // begins a full wait of circulateTime.
    boosts::WriteCycle(row().boost, TransportPrisoner_Type::end);
    engine::GameObject::Destroy(gameObject());
}

// ---- the family ----

const BoostOfferRow& TransportPrisoner::row() const {
    // The values are matched to BoostOfferRow by position, so a field added or moved there must be
    // changed in all three rows. The null keys for ints1 and the turn-down text are filled by
    // setTexts below; with no glide the point is unused.
    static const BoostOfferRow r{"UI/transportPrisoner",
                                 function_Type::yunshuqiufan,
                                 "NewAddTipS_name13",
                                 "NewAddTipS_name11",
                                 nullptr,
                                 nullptr,
                                 "TurnoffLaterText",
                                 nullptr,
                                 &OmbraAndroidSdkParam::AD_ADDPRISONER,
                                 false,
                                 {}};
    return r;
}

void TransportPrisoner::setTexts() {
    // The base call fills the title and txt_ints from their keys. The two texts whose keys are
    // null follow from the built-in pairs.
    BoostOfferPanel::setTexts();
    if (engine::Text* t = txt_ints1.get()) t->setText(pick(str_ints1));
    setTaggedText(row().turnoffLaterTag, pick(str_turnofflater));
}

std::string TransportPrisoner::noAdvertTip() const { return pick(adsTips); }

const BoostOfferRow& JiasushengchanScript::row() const {
    // Here every text has a key, so the base setTexts is enough. When the video is completed, the
    // camera glides to the point in the last entry before the boost starts.
    static const BoostOfferRow r{"UI/Jiasushengchan",
                                 function_Type::jiasushengchan,
                                 "MainSence_Main_Name11",
                                 "AdsPanel_Name2",
                                 "AdsPanel_Name3",
                                 "AdsPanel_Name6",
                                 "TurnoffLaterTextTwo",
                                 "AdsPanel_Name5",
                                 &OmbraAndroidSdkParam::AD_MADEFASTER,
                                 true,
                                 {139.3f, 122.4f, 120.37f}};
    return r;
}

const BoostOfferRow& JiasutongdaoPanel::row() const {
    // Shares its placement and its xiaoguo key with the production row; the boost type, the tag
    // and the glide's point are its own.
    static const BoostOfferRow r{"UI/Jiasutongdao",
                                 function_Type::jiasutongdao,
                                 "MainSence_Main_Name12",
                                 "AdsPanel_Tip_Name1",
                                 "AdsPanel_Tip_Name2",
                                 "AdsPanel_Name6",
                                 "TurnoffLaterTextThree",
                                 "GuidePanel1_tips24",
                                 &OmbraAndroidSdkParam::AD_MADEFASTER,
                                 true,
                                 {165.7f, 122.4f, 99.3f}};
    return r;
}

} // namespace prison
