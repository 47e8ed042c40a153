// The relocation to the next site: the two resets, their saves, the transition and the reload of the game scene.
#include <algorithm>

#include "ads/MyMetaVelm.h"
#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataLinks.h"
#include "data/state/GameDataMgr.h"
#include "engine/Log.h"
#include "framework/events/EventCenter.h"
#include "framework/services/SceneMgr.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "ui/UIManager.h"
#include "world/characters/SqpathManager.h"

namespace prison {
namespace {

constexpr const char* kReBuild = "ReBuild";
constexpr const char* kGameScene = "Game";

// The transition plays on the System layer; without its template the relocation goes on.
void showTransition() {
    UIManager* ui = UIManager::Instance.get();
    if (!ui || !ui->ShowPanelSync(GameDataMgr::kTransitionEffect, E_UI_Layer::System, true))
        engine::Debug::LogWarning(std::string("GameDataMgr: no transition effect ") + GameDataMgr::kTransitionEffect +
                                  ", the relocation goes on");
}

void focusLossSaves(GameDataMgr& state) {
    state.OnApplicationFocus(false);
    if (PLDataMgr* economy = PLDataMgr::Instance.get()) economy->OnApplicationFocus(false);
}

// Both files as the reset left them, whatever the tutorial state: the reload reads them.
void saveReset(GameDataMgr& state) {
    state.SaveGamedataFile();
    if (PLDataMgr* economy = PLDataMgr::Instance.get()) economy->SavePldataFile();
}

} // namespace

void GameDataMgr::JailConstructUpgrade() {
    // At the top level there is no next site: nothing is raised, so nothing may be reset either.
    if (GetJailConstructLv() >= kMaxJailConstructLv) {
        engine::Debug::LogWarning("GameDataMgr: renovation level " + std::to_string(kMaxJailConstructLv) +
                                  " is the highest: the relocation is refused, nothing reset");
        return;
    }
    SqpathManager& sq = *SqpathManager::Instance();
    sq.isJz = true;
    sq.adsjzPlData.reset();
    GamePlayerPrefs::SetInt(kReBuild, 1);
    isinUpgrade = true;
    const int oldLv = GetJailConstructLv();
    MyMetaVelm::Get().FinishLevel(oldLv);
    MyMetaVelm::Get().StartLevel(std::min(oldLv + 1, kMaxJailConstructLv));
    RaiseJailConstructLv();
    if (PLDataMgr* economy = PLDataMgr::Instance.get()) economy->OnJailReConstruct(GetJailConstructLv());
    EventCenter::Send<EventDefine::JailReconstruct>(GetJailConstructLv());
    focusLossSaves(*this);
    GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::Reconstruct, 1);
    showTransition();
    sq.SetSaveMoney(playerDollars);
    ReconstructJailResetData();
    saveReset(*this);
    Invoke([this] { ReloadSceneAsync(); }, kReloadDelay);
}

void GameDataMgr::JailConstructUpgradeOnAdsEnd() {
    SqpathManager& sq = *SqpathManager::Instance();
    sq.isJz = true;
    sq.isOnAdsPlayJz = true;
    GamePlayerPrefs::SetInt(kReBuild, 1);
    isinUpgrade = true;
    RaiseJailConstructLv();
    sq.SetData(PLDataMgr::Instance ? &PLDataMgr::Instance->GetPLData() : nullptr);
    GameDataLinks::SaveFile(fileName, data);
    focusLossSaves(*this);
    GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::Reconstruct, 1);
    showTransition();
    NewReconstructJailResetData();
    saveReset(*this);
    Invoke([this] { ReloadSceneAsync(); }, kReloadDelay);
}

void GameDataMgr::ReconstructJailResetData() {
    const int diamonds = data.playerItem.playerDiamonds;
    const int constructLv = data.jailItem.jailConstructLv;
    data.playerItem = PlayerItem{};
    SetPlayerDiamonds(diamonds);
    data.jailItem = JailItem{};
    data.jailItem.jailConstructLv = constructLv;
    data.gateDic.clear();
    BuildANewGate(false);
    data.ceilLv = 0;
    SetMoney(BigInteger(kNewSiteDollars));
}

void GameDataMgr::NewReconstructJailResetData() {
    const int diamonds = data.playerItem.playerDiamonds;
    JailItem kept;
    kept.jailConstructLv = data.jailItem.jailConstructLv;
    kept.jailLv = data.jailItem.jailLv;
    data.playerItem = PlayerItem{};
    data.jailItem = kept;
    SetPlayerDiamonds(diamonds);
    SetMoney(BigInteger(kNewSiteDollars));
}

void GameDataMgr::ReloadSceneAsync() {
    // The completion comes after this scene is gone: it reaches the manager of the new scene.
    SceneMgr::getInstance()->LoadSceneAsync(kGameScene, [] {
        if (GameDataMgr* state = GameDataMgr::Instance.get())
            state->SetMoney(BigInteger(kNewSiteDollars));
        else
            engine::Debug::LogError("GameDataMgr: the reloaded game scene has no game-state manager");
    });
}

} // namespace prison
