// The UI manager's shortcuts, guide triggers and the renovation banner after a reload.
#include <algorithm>
#include <string>

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataLinks.h"
#include "data/state/GameDataMgr.h"
#include "data/tables/JailConfig.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animate.h"
#include "engine/ui/Text.h"
#include "features/lines/PLPanelMgr.h"
#include "features/renovation/TwEffectForJz.h"
#include "framework/services/TimeNetSev.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/storage/PrefIntReader.h"
#include "framework/events/EventCenter.h"
#include "framework/text/Localization.h"
#include "ui/CameraCtrl.h"
#include "ui/GuideStepHooks.h"
#include "ui/MainPanel.h"
#include "ui/UIManager.h"
#include "ui/effects/UIEffect.h"
#include "world/prisoners/Prisoner.h"

namespace prison {
namespace {

using Key = GameGamePlayerPrefsKey;

// True only when the data manager exists and reports a panel. Without a manager the answer is
// false, so callers still have to test the manager themselves before using it.
bool panelOpen() {
    GameDataMgr* data = GameDataMgr::Instance.get();
    return data && data->IsUIPanelExist();
}

// Asked at every money change: kept between changes of the store.
constinit PrefIntReader userGuideComplete{Key::UserGuideComplete, 0};
// These three are asked only whether the key exists, so any stored value marks the guide as shown.
constinit PrefKeyReader shownActivityGuide{Key::HasShowGuideActivity};
constinit PrefKeyReader shownLine2Guide{Key::HasShowGuidePLine2Build};
constinit PrefKeyReader shownRenovateGuide{Key::HasShowGuideRenovate};

// A missing key reads as 0, and only the stored value 1 counts as done.
bool tutorialDone() { return userGuideComplete.Get() == 1; }

int64_t gameClockNow() { return TimeNetSev::Instance()->GetTimeFrom1971(); }

// A double threshold meets the wallet as a big integer, truncated.
bool walletCovers(const BigInteger& wallet, double threshold) { return wallet.CompareWhole(threshold) >= 0; }

} // namespace

void UIManager::ShowGreenTip(const std::string& text) {
    if (UIEffect* effect = UIEffect::Instance.get())
        effect->ShowGreenTip(text);
    else
        engine::Debug::Log("green tip: " + text); // no HUD in this scene
}

// The preference carries the request across the scene load. It is reset before the banner is
// shown, so one request gives one banner and the next start finds 0.
void UIManager::Start() {
    if (engine::PlayerPrefs::GetInt(Key::Reconstruct, 0) != 0) {
        engine::PlayerPrefs::SetInt(Key::Reconstruct, 0);
        showReConstructTip();
    }
}

// ---- shortcuts ----

engine::GameObject* UIManager::ShowProductLineMgrPanel() {
    // This and the next two shortcuts open the same JailCenter panel and differ only in the number
    // they pass: 0, 1 or 2.
    return ShowPanelGo2Task<BasePanel>("JailCenter", 0, {}, E_UI_Layer::Mid);
}

engine::GameObject* UIManager::ShowJiJianPanel() {
    return ShowPanelGo2Task<BasePanel>("JailCenter", 1, {}, E_UI_Layer::Mid);
}

void UIManager::ShowYinShouPanel() {
    if (MainPanel* hud = MainPanel::Instance.get()) MainPanel::TagHongDian(hud->PLBuildIcon, false);
    ShowPanel<BasePanel>("JailCenter", 2, {}, E_UI_Layer::Mid);
}

// Valid lines are 0 to 10, the same range as UIResMgr::kLineCount. For -1 or 11 it logs a warning
// and returns null, so callers must check the result.
engine::GameObject* UIManager::ShowProductLineDetailPanel(int lineNo) {
    if (lineNo < 0 || lineNo > 10) {
        engine::Debug::LogWarning("没有这条生产线: " + std::to_string(lineNo));
        return nullptr;
    }
    return PLPanelMgr::getInstance()->CreatePLPanel(lineNo);
}

engine::GameObject* UIManager::ShowJailCeilPanel() { return ShowPanelSync("CeilPanel", E_UI_Layer::Mid, false); }
engine::GameObject* UIManager::ShowGatePanel() { return ShowPanelSync("GatePanel", E_UI_Layer::Mid, false); }
void UIManager::ShowJailCanteenPanel() { ShowPanelSync("canteenPanel", E_UI_Layer::Mid, false); }
void UIManager::ShowMedicalRoomPanel() { ShowPanelSync("MedicalRoomPanel", E_UI_Layer::Mid, false); }
void UIManager::ShowPrisonIdlePanel() { ShowPanelSync("Guide/GuidePrisonIdle", E_UI_Layer::Mid, false); }
void UIManager::ShowJailAllowancePanel() { ShowPanelSync("Guide/GuideJailAllowance", E_UI_Layer::Mid, false); }

// Opens at most once per stored preference: the key is written before the panel is requested, so a
// call made while it opens already finds the key.
void UIManager::ShowGuidePermanetPanel() {
    if (engine::PlayerPrefs::HasKey(Key::HasShowGuidePermanent)) return;
    engine::PlayerPrefs::SetInt(Key::HasShowGuidePermanent, 1);
    ShowPanelSync("Guide/GuidePermanent1", E_UI_Layer::Mid, false);
}

void UIManager::SkipNewUserGuide() {
    GameDataLinks::SetUserGuideComplete(1);
    if (PLDataMgr* lines = PLDataMgr::Instance.get()) lines->BuildAProductLine(0);
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->bInGuideUIStage = false;
    // The holds of the tutorial go with it: the first prisoner passes the gate and goes straight to
    // work on line 0 (whose first work cycle starts the vans), the camera stays where the player
    // leaves it, and the whole HUD shows.
    GamePlayerPrefs::SetInt(Key::Guide_first_wait_forCell, 1);
    GamePlayerPrefs::SetInt(Key::FirstPrisonerArrivePosition, 1);
    // Sent after both preferences are written, so a listener that reads them while handling the
    // event sees the new values.
    EventCenter::Send<EventDefine::GuideResumeGate>();
    if (CameraCtrl* cam = CameraCtrl::Instance.get()) cam->StopFollow();
    if (MainPanel* hud = MainPanel::Instance.get()) {
        hud->ShowTopIcons();
        hud->ShowOtherIcons();
    }
}

void UIManager::SetImageTitleState(bool show) {
    for (const auto& title : image_ch_titles)
        if (engine::GameObject* g = title.get()) g->SetActive(show);
}

// ---- events ----

void UIManager::OnLanguageSettingChange() {
    // The title images show for CHINESE only and are hidden for every other language. `language`
    // must already hold the new setting when this runs.
    SetImageTitleState(language == static_cast<int>(E_LANGUAGE_UDEFINE::CHINESE));
}

// Keeps the prisoner at once but delays the panel by 1.5 s. The camera goes on as it was until
// then.
void UIManager::OnGuideFirstWaitForCell(Prisoner* p) {
    prisoner = engine::Ref<engine::Component>(p);
    Invoke(
        [this] {
            ShowPanelSync("Guide/GuideCeilUpgrade1", E_UI_Layer::Mid, false);
            if (CameraCtrl* cam = CameraCtrl::Instance.get()) {
                cam->StopFollow();
                // Taken when the panel opens and after the follow has stopped, so it is the offset
                // at that moment and not the one at the event.
                cameraOffset = cam->CameraOffset();
            }
        },
        1.5f);
}

void UIManager::OnGuideFirstRelease(engine::Transform* prisonerTransform) {
    engine::GameObject* guide = ShowPanelSync("Guide/GuideReleasePrison", E_UI_Layer::Mid, false);
    if (!guide) return;
    // Each component of the panel that implements GuideStepHooks receives the transform, so a
    // panel with several steps has them all initialised.
    for (const auto& c : guide->components())
        if (auto* step = dynamic_cast<GuideStepHooks*>(c.get())) step->Init(prisonerTransform);
}

// Opens at most one guide per call, tried in a fixed order: activity, second line, renovation,
// then crowding. Each branch that opens something returns. The amount passed in is ignored, and
// the wallet is read from the data manager instead.
void UIManager::OnPlayerDollarsChange(const BigInteger& /*dollars*/) {
    if (!moneyTriggersOn_ || panelOpen() || !tutorialDone()) return;
    GameDataMgr* data = GameDataMgr::Instance.get();
    if (!data) return;
    const BigInteger& wallet = data->GetPlayerDollars();

    // Needs one and a half times the cost of activity 0: at a cost of 1000 the guide waits for
    // 1500. It also holds off until the engine clock reaches 2 s.
    if (!shownActivityGuide.Has() && engine::Time::time() >= 2.0f &&
        walletCovers(wallet, 1.5 * data->GetJailActivityCost(0))) {
        engine::PlayerPrefs::SetInt(Key::HasShowGuideActivity, 1);
        ShowPanelSync("Guide/GuideJailActivity1", E_UI_Layer::Mid, false);
        return;
    }
    PLDataMgr* lines = PLDataMgr::Instance.get();
    // A missing line manager is treated like a missing list. In both cases, and for an empty list,
    // the second-line guide is passed over and the renovation test still runs.
    const auto built = lines ? lines->GetLinesAlreadyBuild() : std::nullopt;
    if (built && !built->empty()) {
        // A player who already has two lines no longer needs this guide, so it is marked as shown
        // without opening.
        if (built->size() > 1) engine::PlayerPrefs::SetInt(Key::HasShowGuidePLine2Build, 1);
        // Row 1 is the second line, with a margin of a tenth on its price. A price of 15 gives
        // 16.5, which is compared as 16.
        if (!shownLine2Guide.Has() && walletCovers(wallet, 1.1 * ProductLineConfig::lines()[1].unlockCoin)) {
            engine::PlayerPrefs::SetInt(Key::HasShowGuidePLine2Build, 1);
            ShowPanelSync("Guide/GuidePLine2Build1", E_UI_Layer::Mid, false);
            return;
        }
    }
    // Compared with the plain cost in row 1, without a margin.
    if (!shownRenovateGuide.Has() && walletCovers(wallet, JailConfig::reConstructConfig()[1].reConstructCost)) {
        engine::PlayerPrefs::SetInt(Key::HasShowGuideRenovate, 1);
        ShowPanelSync("Guide/GuideRenovate1", E_UI_Layer::Mid, false);
        // Also ends the crowding checks made from here, though both can still be called directly.
        moneyTriggersOn_ = false; // until the scene is loaded anew
        return;
    }
    if (CheckShowCeilCrowedGuide()) return;
    CheckShowGateCrowedGuide();
}

// ---- crowding ----

bool UIManager::CheckShowCeilCrowedGuide() { return crowdingCheck(true); }
bool UIManager::CheckShowGateCrowedGuide() { return crowdingCheck(false); }

// `lineUp` says who is waiting: 2 for the cells, 1 for the gate, 0 once handled. Returns true when
// a guide or a tip was asked for. A refusal leaves `lineUp` as it is, so a later call can try
// again.
bool UIManager::crowdingCheck(bool cells) {
    // The queue flag first: the tests before it only read, and a money change asks twice.
    if (lineUp != (cells ? 2 : 1)) return false;
    GameDataMgr* data = GameDataMgr::Instance.get();
    if (!data) return false;
    // With the cells at their top level there is no upgrade left to point to.
    if (cells && data->GetLvOfCeil() >= data->maxCeilLv) return false;
    if (panelOpen() || !tutorialDone() || data->bInNonForceGuideStage) return false;
    const int64_t now = gameClockNow();
    // The gap must exceed 4: after a message at 100, a call at 104 is refused and one at 105
    // passes.
    if (now - lastshowGreenTipTime <= 4) return false; // one guide or tip per 4 s, both kinds together
    lastshowGreenTipTime = now;
    // The request is used up only here, after every refusal has been ruled out.
    lineUp = 0;
    const std::string_view key = cells ? Key::HasShowCeilCrowedGuide : Key::HasShowGateCrowedGuide;
    // The full panel is for the first time at construction level 0; otherwise a short tip is
    // enough. The tip does not write the key, and cells and gate have separate keys.
    if (engine::PlayerPrefs::HasKey(key) || data->GetJailConstructLv() > 0) {
        ShowGreenTip(cells ? Localization::Get("GuidePanel1_tips16") : Localization::Get("NewAddTipS_name30"));
    } else {
        ShowPanelSync(cells ? "Guide/GuideCeilCrowed" : "Guide/GuideGateCrowed", E_UI_Layer::Mid, false);
        engine::PlayerPrefs::SetInt(key, 1);
    }
    return true;
}

// ---- renovation banner ----

void UIManager::showReConstructTip() {
    const auto& rows = JailConfig::reConstructConfig();
    const int lv = GameDataMgr::Instance ? GameDataMgr::Instance->GetJailConstructLv() : 0;
    // The level is held inside the table: with 5 rows, level 7 uses row 4 and a negative level
    // uses row 0. The table must have at least one row.
    const auto& row = rows[static_cast<size_t>(std::clamp(lv, 0, static_cast<int>(rows.size()) - 1))];
    if (engine::Text* t = txt_rtip1.get())
        t->setText("<color=#fffffd>" + Localization::Get("NewAddTipS_name1") + " </color>" +
                   Localization::Get(row.title) + "\n<color=#fffffd><size=100>" +
                   Localization::Get("NewAddTipS_name2") + "</size></color>");
    if (engine::Text* t = txt_rtip2.get()) t->setText("x" + std::to_string(row.rewardAdditionRatio));
    engine::GameObject* tip = ReConstructTip.get();
    if (!tip) return;
    tip->SetActive(true);
    engine::Transform* found = tip->transform()->Find("Tips");
    engine::GameObject* tips = found ? found->gameObject() : nullptr;
    // Without a Tips child there is nothing to animate, so the banner is hidden after 1 s.
    if (!tips) {
        Invoke([this] { HideReConstructTip(); }, 1.0f);
        return;
    }
    // Here the 1 s wait begins when the shake completes. The callback holds a reference and checks
    // it, because the manager may be gone by then.
    engine::Animate::ShakeScale(tips->transform(), 1.0f, 1.0f, 10, 90.0f, true)
        .OnComplete([self = engine::Ref<UIManager>(this)] {
            if (UIManager* m = self.get()) m->Invoke([m] { m->HideReConstructTip(); }, 1.0f);
        });
}

// Swaps the banner and its first two texts for the third text, then passes that text and the
// hidden banner to the effect. If the effect is not found, the swap still stands and only a
// warning is logged.
void UIManager::HideReConstructTip() {
    if (engine::GameObject* tip = ReConstructTip.get()) tip->SetActive(false);
    if (engine::Text* t = txt_rtip1.get()) t->gameObject()->SetActive(false);
    if (engine::Text* t = txt_rtip2.get()) t->gameObject()->SetActive(false);
    if (engine::Text* t = txt_rtip3.get()) t->gameObject()->SetActive(true);
    engine::GameObject* effect = engine::GameObject::Find("UpJzEffect");
    TwEffectForJz* jz = effect ? effect->GetComponent<TwEffectForJz>() : nullptr;
    if (jz)
        jz->Init(txt_rtip3.get(), ReConstructTip.get());
    else
        engine::Debug::LogWarning("the relocation effect is missing: no UpJzEffect in the scene");
}

} // namespace prison
