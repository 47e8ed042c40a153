// The game scene's owner of the player's state: wallet, diamonds, prison, gates, cells, tasks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/state/GameData.h"
#include "data/tasks/JailTask.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/events/EventCenter.h"
#include "framework/text/BigInteger.h"

namespace prison {

// One per game scene. Sets `Instance` when it is created (Awake) and loads "gamedata.json"
// there; other managers use it from their Start on. Every change of the state goes through
// an operation below, which broadcasts it on the event bus.
//
// Buying: the caller checks price and limit, pays with AddPlayerDollars(-price) and then
// calls the mutator. The mutators take no money; they do refuse to pass a table's maximum
// (no change, no event), so a caller that checks first sees no difference.
class GameDataMgr : public engine::Component {
public:
    // The live manager; empty before the game scene's manager is created and after it is gone.
    static inline engine::Ref<GameDataMgr> Instance;

    static constexpr int MaxTaskCoop = GameData::kMaxTaskCoop;
    static constexpr int kMaxJailConstructLv = 5; // renovation levels in play: 0..5
    static constexpr int kMaxGates = 6;           // gate numbers 0..5
    static constexpr int kDesignWidth = 1080;
    static constexpr int kDesignHeight = 2160;

    int maxJailLv = 10;
    int maxCeilLv = 31;
    int maxGateLv = 49;

    GameData data;
    std::string fileName = "gamedata.json";
    BigInteger playerDollars; // the wallet; the only live copy of the balance

    bool bFetchState = false;           // latched result of CheckTaskFetchState
    bool bInNonForceGuideStage = false; // a non-forced guide or scripted camera move runs
    bool bInGuideUIStage = false;       // a guide step shows its own interface
    bool bInJiasuShengchan = false;     // production speed-up running
    bool bInJiasuTongdao = false;       // gate speed-up running
    int scaleWidth = 0;                 // resolution chosen by setDesignContentScale; 0 = none
    int scaleHeight = 0;
    bool isinUpgrade = false; // a relocation is under way: the wallet ignores additions

    // Lifecycle.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Wallet and diamonds.
    const BigInteger& GetPlayerDollars() const { return playerDollars; }
    const BigInteger& GetMoney() const { return playerDollars; }
    // Adds (negative to pay), floors at 0, broadcasts PlayerDollarsChange and returns the
    // balance (the wallet itself: copy it to keep it); during a relocation returns 0 and changes
    // nothing.
    const BigInteger& AddPlayerDollars(const BigInteger& add);
    // Sets the wallet (floored at 0) unless a relocation is under way; broadcasts.
    void SetPlayerDollars(const BigInteger& dollars);
    // Sets the wallet (floored at 0) always; broadcasts.
    void SetMoney(const BigInteger& dollars);
    int GetPlayerDiamonds() const { return data.playerItem.playerDiamonds; }
    // Adds (negative to spend), floors at 0, saturates at INT_MAX, broadcasts PlayerDiamondsChange.
    int AddPlayerDiamonds(int add);
    // Stores the count as given (no floor) and broadcasts PlayerDiamondsChange.
    void SetPlayerDiamonds(int diamonds);

    // Prison.
    int GetJailConstructLv() const { return data.jailItem.jailConstructLv; }
    float GetRewardAddtionRatioForConstruct() const;
    int GetLvOfJail() const { return data.jailItem.jailLv; }
    double GetJailUpgradeCost() const;
    // Prison level + 1, JailUpgrade with the new level, task icon refresh; refused at maxJailLv.
    void UpgradeJailLv();
    int GetPrisonerComeInSpeed(bool considerActivity);
    // Renovation level + 1 for the relocation; refused at kMaxJailConstructLv. No event (the
    // relocation broadcasts its own). True when raised.
    bool RaiseJailConstructLv();

    // Marketing activities (ids 0..3 of JailConfig::activitiesConfig).
    void DoAJailActivity(int acid);
    void FinishAJailActivity();
    int GetJailActivityId();
    int64_t GetJailActivityLeftTime();
    int64_t GetJailActivityTime(int acid) const;
    double GetJailActivityCost(int acid) const;
    std::string GetJailActivityName(int acid) const;
    int GetJailActivityPromt(int acid) const;

    // Gates.
    int GetNumOfGates() const { return static_cast<int>(data.gateDic.size()); }
    // Adds gate number GetNumOfGates() at level 0 (GateBuild when sendMsg); refused at kMaxGates.
    void BuildANewGate(bool sendMsg);
    int GetLvOfGate(int gateNo) const;
    // Gate level + 1, GateLvUp (gate id, new level), task icon refresh; refused at maxGateLv
    // and for a gate that is not built. `gateLv` is not used.
    void UpgradeGateLv(int gateNo, int gateLv);
    float GetGateTimeOfOnePrison(int gateNo) const;
    float GetImprisonmentProfit() const;

    // Cells.
    int GetLvOfCeil() const { return data.ceilLv; }
    // Cell level + 1, JailCeilUpgrade with the new level, task icon refresh; refused at maxCeilLv.
    void JailCeilUpgrade();

    // Relocation to the next site (the renovation panel has taken the price). Both raise the
    // renovation level, freeze the wallet, save, show the transition and reload "Game" after
    // kReloadDelay seconds. Start over: lines, prison level, gates, cells, activity and wallet
    // are reset (the paid-out wallet is handed to the special-character manager). Keep the
    // lines: only the wallet and the running activity are lost. Each writes both save files once
    // its reset is done, so the reload reads the whole reset and never a part of it.
    static constexpr float kReloadDelay = 4.6f;
    static constexpr int kNewSiteDollars = 800;
    static constexpr const char* kTransitionEffect = "FX/Prefab/UI/fx_ui_zhuanchang_GZ";
    void JailConstructUpgrade();
    void JailConstructUpgradeOnAdsEnd();
    // Start over: diamonds and the renovation level kept; prison level 0, no activity, gate 0
    // at level 0 only, cell level 0, wallet 800. Tasks untouched.
    void ReconstructJailResetData();
    // Keep the lines: diamonds, renovation and prison level kept; no activity, wallet 800.
    void NewReconstructJailResetData();
    // Loads "Game" asynchronously; when it is in place the wallet of the scene's manager then
    // (the new one) is set to 800.
    void ReloadSceneAsync();

    // Saving.
    void SaveGamedataFile();
    void SaveData(); // only once the tutorial is complete

    // Other.
    bool IsUIPanelExist() const;
    void setDesignContentScale();

    // New game and tasks.
    void InitGameData();
    void InitTaskData();
    // Whether a current task is complete; latches true in bFetchState until a claim.
    bool CheckTaskFetchState();
    bool IsTaskDone() const;
    std::vector<int> DealTaskData() const;
    // The progress value of a current task as the task screens show it: 1/0 for a built line,
    // the stored level for levels, counts otherwise, the counted share for types 7 and 9.
    int GetTaskProgress(const JailTask& task) const;
    // The completion test of the task's type against the live state (false for other types).
    bool IsTaskComplete(const JailTask& task) const;
    // Claims a complete current task: pays its award, settles the shared counters, records
    // the claim, frees its slot, clears bFetchState, issues the next task and broadcasts
    // OneTaskAwardFetched. Refused (false, nothing changed) for an id that is not current,
    // already claimed or not complete. `issuedId` gets the issued id or -1.
    bool ClaimTaskAward(int taskId, int* issuedId = nullptr);
    // Issues the next task into the first free slot; -1 when nothing can be issued. A task
    // that is current or already claimed is never issued.
    int IssueNextTask();
    // Drops the current (and claimed) ids from unfinishedTaskList, as the task list does when it opens.
    void DropIssuedFromUnfinished();

    // Bus handlers.
    void OnAdsWatched();
    void OnVendFetched();
    void OnGameSpeedUp() { bInJiasuShengchan = true; }
    void OnGameSpeedNor() { bInJiasuShengchan = false; }
    void OnGateSpeedUp() { bInJiasuTongdao = true; }
    void OnGateSpeedNor() { bInJiasuTongdao = false; }

    // The counted share of a type-7 or type-9 task: the counter less the targets of the
    // current same-type tasks of lower id before it, floored at 0.
    int GetTaskShare(const JailTask& task) const;

private:
    EventCenter::Subscriptions subscriptions_;
    void LoadGameData();
    void CheckLoadedData();
    void RefillUnfinishedTasks();
    void FillFreeTaskSlots();
    void RefreshTaskIcon();
    bool isTaskClaimed(int taskId) const;
    bool isTaskCurrent(int taskId) const;
    void addTargetOf(int taskId, int sign);
};

} // namespace prison
