// A guard card: selection, ticks, the cooldown and its video.
#include "incidents/ui/AtkYuJinInfoPanel.h"

#include <cmath>

#include "ads/MyMetaVelm.h"
#include "framework/services/AudioMgr.h"
#include "framework/text/Localization.h"
#include "incidents/ChildLookup.h"
#include "incidents/model/TwDataMgr.h"
#include "incidents/model/TwSceneTimeSev.h"
#include "incidents/ui/AtkPanel.h"
#include "incidents/ui/AtkPanelNeedPowerType.h"
#include "incidents/ui/NewUIManger.h"
#include "ui/UIManager.h"
#include "ui/effects/UIEffect.h"

namespace prison {

using incidents::ComponentBelow;
using incidents::FindBelow;

namespace {
// Runs one guard card, which is either available or cooling down, with the active face "yes" or
// "no" as the record of that state. A tap is passed on to the dispatch panel, which in turn uses
// the card's selection, power and slot ticks. A cooldown starts in coolFor, is counted down by a
// shared timer that Update copies to the label and to the panel's record, and ends either when the
// timer runs out or after a video; both ends go through becomeAvailable.
std::string pad(int64_t v) { return (v <= 9 ? "0" : "") + std::to_string(v); }
} // namespace

void AtkYuJinInfoPanel::Awake() {
    engine::GameObject* root = gameObject();
    thisButton = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    clearCDButton = ComponentBelow<engine::Button>(root, "clearCD_btn");
    FighterNumText = ComponentBelow<engine::Text>(root, "power_tt");
    timeText = ComponentBelow<engine::Text>(root, "time_tt");
    image = ComponentBelow<engine::Image>(root, "icon_img");
    teChangImage = ComponentBelow<engine::Image>(root, "techang_img");
    yes = engine::Ref<engine::GameObject>(FindBelow(root, "yes_Ct"));
    no = engine::Ref<engine::GameObject>(FindBelow(root, "no_Ct"));
    outline = engine::Ref<engine::GameObject>(FindBelow(root, "outline_img"));
    if (engine::GameObject* n = no.get()) n->SetActive(false);
    if (engine::GameObject* y = yes.get()) y->SetActive(true);
}

void AtkYuJinInfoPanel::OnEnable() {
    // OnEnable runs again whenever the card is reactivated. Without this flag the listeners would
    // pile up and a single tap would reach the panel several times, toggling the selection back
    // and forth.
    if (!bound_) {
        bound_ = true;
        engine::Ref<AtkYuJinInfoPanel> self(this);
        if (engine::Button* b = clearCDButton.get())
            b->AddListener([self] {
                if (AtkYuJinInfoPanel* c = self.get()) c->ClearCD();
            });
        if (engine::Button* b = thisButton.get())
            b->AddListener([self] {
                AtkYuJinInfoPanel* c = self.get();
                if (!c) return;
                AudioMgr::getInstance()->PlaySound("btnClicked");
                if (AtkPanel* p = c->atkPanel.get()) p->OnCardClick(c);
            });
    }
    // Each activation starts unselected. This changes the outline alone; the panel's list of
    // selected guards is not touched here.
    SetSelected(false);
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        const std::string key = "Tw_AtkYuJinInfoPanel_t" + n;
        if (auto t = ComponentBelow<engine::Text>(gameObject(), "t" + n + "_tt"); t) t->setText(Localization::Get(key));
    }
}

bool AtkYuJinInfoPanel::Selected() const {
    const engine::GameObject* o = outline.get();
    return o && o->activeSelf();
}

void AtkYuJinInfoPanel::SetSelected(bool on) {
    if (engine::GameObject* o = outline.get()) o->SetActive(on);
}

bool AtkYuJinInfoPanel::Available() const {
    const engine::GameObject* y = yes.get();
    return y && y->activeSelf();
}

void AtkYuJinInfoPanel::SetPowerText(float power) {
    shownPower = power;
    if (engine::Text* t = FighterNumText.get()) {
        // A whole number prints without decimals, so 120.0 becomes "120", while 112.5 goes through
        // the localized format and keeps its fraction.
        const bool whole = std::floor(power) == power;
        t->setText(whole ? std::to_string(static_cast<int64_t>(power)) : Localization::Format("{0}", power));
    }
}

std::vector<int> AtkYuJinInfoPanel::Specialties() const {
    // Ids outside 1 to 6 have no specialties, so such a card neither ticks nor clears a slot.
    if (id < 1 || id > 6) return {};
    const std::vector<int>* t = TwDataMgr::Inse()->GetHeroEvtType(id, level);
    return t ? *t : std::vector<int>{};
}

void AtkYuJinInfoPanel::SetShowOpen() {
    AtkPanel* p = atkPanel.get();
    if (!p) return;
    // Specialty 6 works as a wildcard that ticks every slot; another type ticks the slots whose id
    // equals it. With slots 2 and 4, a guard of type 4 ticks one and a guard of type 6 ticks both.
    for (int type : Specialties())
        for (const auto& r : p->curEventNeedImages)
            if (AtkPanelNeedPowerType* s = r.get(); s && (type == 6 || s->id == type)) s->SetShowOpen();
}

void AtkYuJinInfoPanel::SetShowClose() {
    AtkPanel* p = atkPanel.get();
    if (!p) return;
    for (int type : Specialties())
        for (const auto& r : p->curEventNeedImages)
            if (AtkPanelNeedPowerType* s = r.get(); s && (type == 6 || s->id == type)) s->SetShowClose();
}

// The table value is in seconds and the timer runs in milliseconds, so 90 becomes 90000.
void AtkYuJinInfoPanel::StartplCD() { coolFor(static_cast<double>(TwDataMgr::Inse()->GetPLcd(id)) * 1000.0); }

void AtkYuJinInfoPanel::StartplCD(float seconds) { coolFor(static_cast<double>(seconds) * 1000.0); }

// Switches the card to its cooling face and starts the timer. The face change is what makes
// Available return false, so it takes effect at once and not at the next Update.
void AtkYuJinInfoPanel::coolFor(double ms) {
    if (engine::GameObject* n = no.get()) n->SetActive(true);
    if (engine::GameObject* y = yes.get()) y->SetActive(false);
    TwSceneTimeSev* sev = TwSceneTimeSev::Instance();
    engine::Ref<AtkYuJinInfoPanel> self(this);
    sev->AddTimer(
        curTimer,
        [self] {
            // The callback goes through the reference and checks it, since the timer service can
            // outlive the card. The card keeps curTimer after the end, which is why Update also
            // tests isStoped.
            if (AtkYuJinInfoPanel* c = self.get()) {
                c->becomeAvailable();
                TwSceneTimeSev::Instance()->RemoveHeroColdTimer(c->curTimer);
            }
        },
        static_cast<float>(ms), TimeUnit::MilliSecond, 1);
    sev->AddHeroColdTimer(curTimer);
}

void AtkYuJinInfoPanel::becomeAvailable() {
    if (engine::GameObject* y = yes.get()) y->SetActive(true);
    if (engine::GameObject* n = no.get()) n->SetActive(false);
}

void AtkYuJinInfoPanel::Update() {
    // A hidden card updates neither its label nor its record, so timeCD in the panel's list can
    // lag behind the timer until the card is shown again.
    if (!curTimer || curTimer->isStoped || !gameObject()->activeInHierarchy()) return;
    // Milliseconds are cut down to whole seconds: 125900 gives 125. From that follow h = 0, m = 2
    // and s = 5, shown as "02:05".
    const int64_t t = static_cast<int64_t>(curTimer->leftTime * 0.001);
    if (AtkPanel* p = atkPanel.get())
        if (PlCD* cd = p->GetAtkYuJinInfoPanelInplcdList(this)) cd->timeCD = t;
    const int64_t h = t / 3600;
    const int64_t m = static_cast<int64_t>(std::floor(static_cast<double>(t) / 60.0 - static_cast<double>(h) * 60.0));
    const int64_t s = t - m * 60 - h * 3600;
    if (engine::Text* txt = timeText.get()) txt->setText(pad(m) + ":" + (s < 10 ? "0" : "") + std::to_string(s));
}

void AtkYuJinInfoPanel::ClearCD() {
    AudioMgr::getInstance()->PlaySound("adsClicked");
    MyMetaVelm* ads = &MyMetaVelm::Get();
    if (!ads->CheckHasVideo(VTYPE::VIDEO)) {
        // Without a UI manager the language falls back to 1, which picks the second tip.
        const int lang = UIManager::Instance ? UIManager::Instance->language : 1;
        if (UIEffect* fx = UIEffect::Instance.get()) fx->ShowTip(adsTips[lang == 0 ? 0 : 1]);
        return;
    }
    TwSceneTimeSev::Instance()->OnAdsPlayOffSetTime();
    ads->ShowVideo(VTYPE::VIDEO, MyMetaVelm::Bound(this, [this](bool complete) { OnAdsWatchedCallback(complete); }),
                   OmbraAndroidSdkParam::D_WELCOMBACK);
}

void AtkYuJinInfoPanel::OnAdsWatchedCallback(bool complete) {
    // The facade reports false only for a video that failed to play: no reward then.
    if (!complete) return;
    TwSceneTimeSev* sev = TwSceneTimeSev::Instance();
    if (curTimer) {
        // The timer must leave both lists before the reset, because its id and pointer are needed
        // to remove it. Left running, it would still fire its callback later.
        sev->RemoveTimer(curTimer->timerId);
        sev->RemoveHeroColdTimer(curTimer);
        curTimer.reset();
    }
    if (AtkPanel* p = atkPanel.get())
        if (PlCD* cd = p->GetAtkYuJinInfoPanelInplcdList(this)) cd->timeCD = 0;
    becomeAvailable();
    if (UIEffect* fx = UIEffect::Instance.get()) fx->PlayBombDollarsEffect();
}

} // namespace prison
