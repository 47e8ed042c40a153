// Relocations in a running game: what each keeps, what reaches the disk before the reload, and the new scene after it.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/LocalAdService.h"
#include "data/economy/PLData.h"
#include "data/economy/PLDataMgr.h"
#include "e2e/GameRun.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "features/renovation/Zhuangchang_GZ.h"
#include "framework/services/SceneMgr.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/SaveDataMgr.h"
#include "lines/BasePLMgr.h"
#include "lines/BaseSPLMgr.h"
#include "ui/UIManager.h"
#include "world/characters/SqpathManager.h"
#include "world/facilities/CellBed.h"
#include "world/facilities/CellMgr.h"
#include "world/facilities/GateMgr.h"

namespace prison {
namespace {

using Key = GameGamePlayerPrefsKey;

class RelocationTest : public testing::GameRun {
protected:
    // The saved prison, played for a while, the price of the relocation paid as the panel pays it.
    void PlayAndPay() {
        testing::SavedGame saved = testing::SmallPrison();
        saved.dollars = "5000";
        Boot(saved);
        driver.runFor(20.0f);
        GameDataMgr::Instance->DoAJailActivity(1);
        GameDataMgr::Instance->AddPlayerDollars(BigInteger(-1000));
        paid = GameDataMgr::Instance->GetPlayerDollars();
        old = GameDataMgr::Instance;
    }
    // Runs until the game scene has been replaced and its managers have started; the seconds taken.
    float Reload() {
        const double t0 = engine::Time::timeAsDouble();
        EXPECT_TRUE(driver.runUntil([&] { return InGame() && GameDataMgr::Instance.get() != old.get(); }, 30.0f));
        driver.steps(2);
        return static_cast<float>(engine::Time::timeAsDouble() - t0);
    }
    static GameData SavedState() {
        auto d = SaveDataMgr::getInstance()->LoadByJson<GameData>("gamedata.json");
        EXPECT_TRUE(d.has_value());
        return d.value_or(GameData{});
    }
    static std::map<int, int> SavedLines() {
        std::map<int, int> out;
        if (auto pl = SaveDataMgr::getInstance()->LoadByJson<PLData>("pldata.json"))
            for (int no = 0; no < 11; ++no)
                if (const ProductLineItem* item = pl->m_productLineDic.Find(no)) out[no] = item->NumOfLine;
        return out;
    }
    static std::map<int, int> SceneLines() {
        std::map<int, int> out;
        for (int no = 0; no < 11; ++no) {
            engine::GameObject* o = GameCtrl::Instance->baseMgrs[static_cast<size_t>(no)].get();
            int n = 0;
            if (auto* normal = o->GetComponent<BasePLMgr>()) n = normal->GetWorkCount();
            if (auto* spec = o->GetComponent<BaseSPLMgr>()) n = spec->GetWorkCount();
            if (n) out[no] = n;
        }
        return out;
    }
    static int SceneGates() { return static_cast<int>(GateMgr::Instance->gates().size()); }
    static int SceneBeds() {
        return static_cast<int>(CellMgr::Instance->gameObject()->GetComponentsInChildren<CellBed>().size());
    }

    BigInteger paid;
    engine::Ref<GameDataMgr> old;
};

// Start over: the files hold the whole reset before the reload; income in the transition is
// dropped; the new site has one gate, one cell block, line 0, 800 and the old diamonds.
TEST_F(RelocationTest, StartingOverResetsThePrisonAndKeepsTheDiamonds) {
    PlayAndPay();
    const double calledAt = engine::Time::timeAsDouble();
    GameDataMgr::Instance->JailConstructUpgrade();
    EXPECT_EQ(LocalAdService::Get().Count("FinishLevel 0"), 1);
    EXPECT_EQ(LocalAdService::Get().Count("StartLevel 1"), 1);
    ASSERT_NE(UIManager::Instance.get(), nullptr); // the transition covers the screen until the reload
    EXPECT_TRUE(std::ranges::any_of(UIManager::Instance->system->children(), [](engine::GameObject* g) {
        return g->GetComponent<Zhuangchang_GZ>() != nullptr;
    }));
    EXPECT_EQ(SqpathManager::Instance()->playerMoney, paid);
    EXPECT_TRUE(SqpathManager::Instance()->isJz);

    const GameData onDisk = SavedState();
    EXPECT_EQ(onDisk.jailItem.jailConstructLv, 1);
    EXPECT_EQ(onDisk.jailItem.jailLv, 0);
    EXPECT_EQ(onDisk.jailItem.jailAcId, -1);
    EXPECT_EQ(onDisk.gateDic.size(), 1u);
    EXPECT_EQ(onDisk.gateDic.at("0").gateLv, 0);
    EXPECT_EQ(onDisk.ceilLv, 0);
    EXPECT_EQ(onDisk.playerItem.playerDollars, "800");
    EXPECT_EQ(onDisk.playerItem.playerDiamonds, 50);
    EXPECT_EQ(SavedLines(), (std::map<int, int>{{0, 1}}));

    // The transition: what the lines and gates pay is dropped.
    EXPECT_EQ(GameDataMgr::Instance->AddPlayerDollars(BigInteger(1000)), BigInteger(0));
    driver.runFor(2.0f);
    EXPECT_EQ(Wallet(), "800");

    Reload();
    EXPECT_GE(engine::Time::timeAsDouble() - calledAt, GameDataMgr::kReloadDelay);
    EXPECT_FALSE(old);
    GameDataMgr& now = *GameDataMgr::Instance;
    EXPECT_EQ(now.GetJailConstructLv(), 1);
    EXPECT_EQ(now.GetLvOfJail(), 0);
    EXPECT_EQ(now.GetLvOfCeil(), 0);
    EXPECT_EQ(now.GetJailActivityId(), -1);
    EXPECT_EQ(now.GetPlayerDiamonds(), 50);
    EXPECT_EQ(Wallet(), "800");
    EXPECT_EQ(SceneGates(), 1);
    EXPECT_EQ(SceneBeds(), 1);
    EXPECT_EQ(SceneLines(), (std::map<int, int>{{0, 1}}));
    EXPECT_TRUE(GameCtrl::Instance->upgradeModels[1]->activeSelf());
    EXPECT_FALSE(GameCtrl::Instance->upgradeModels[0]->activeSelf());
    EXPECT_EQ(LocalAdService::Get().Count("StartLevel 1"), 2); // the relocation and the new scene's start
    EXPECT_EQ(GamePlayerPrefs::GetInt(Key::Reconstruct), 0);   // the new level's tip was shown
    EXPECT_FALSE(now.isinUpgrade);
    now.AddPlayerDollars(BigInteger(5));
    EXPECT_EQ(Wallet(), "805");
}

// Keep the lines: only the wallet and the running activity are lost, on disk before the reload
// and in the new scene, which lays out the same prison on the next site.
TEST_F(RelocationTest, KeepingTheLinesLosesOnlyTheWalletAndTheActivity) {
    PlayAndPay();
    const GameData before = GameDataMgr::Instance->data;
    const std::map<int, int> lines = SceneLines();
    const int gates = SceneGates(), beds = SceneBeds();
    ASSERT_EQ(GameDataMgr::Instance->GetJailActivityId(), 1);
    GameDataMgr::Instance->JailConstructUpgradeOnAdsEnd();
    EXPECT_EQ(LocalAdService::Get().Count("FinishLevel 0"), 0);
    EXPECT_TRUE(SqpathManager::Instance()->isOnAdsPlayJz);
    ASSERT_TRUE(SqpathManager::Instance()->adsjzPlData.has_value());

    const GameData onDisk = SavedState();
    EXPECT_EQ(onDisk.jailItem.jailConstructLv, 1);
    EXPECT_EQ(onDisk.jailItem.jailLv, before.jailItem.jailLv);
    EXPECT_EQ(onDisk.jailItem.jailAcId, -1);
    EXPECT_EQ(onDisk.gateDic, before.gateDic);
    EXPECT_EQ(onDisk.ceilLv, before.ceilLv);
    EXPECT_EQ(onDisk.taskLinquList, before.taskLinquList);
    EXPECT_EQ(onDisk.playerItem.playerDollars, "800");
    EXPECT_EQ(onDisk.playerItem.playerDiamonds, 50);
    EXPECT_EQ(SavedLines(), lines);

    Reload();
    GameDataMgr& now = *GameDataMgr::Instance;
    EXPECT_EQ(now.GetJailConstructLv(), 1);
    EXPECT_EQ(now.GetLvOfJail(), before.jailItem.jailLv);
    EXPECT_EQ(now.GetLvOfCeil(), before.ceilLv);
    EXPECT_EQ(now.GetJailActivityId(), -1);
    EXPECT_EQ(now.GetLvOfGate(0), 2);
    EXPECT_EQ(Wallet(), "800");
    EXPECT_EQ(SceneGates(), gates);
    EXPECT_EQ(SceneBeds(), beds);
    EXPECT_EQ(SceneLines(), lines);
}

// The reload's completion comes after the old scene is gone: the wallet it sets is the new
// manager's (here the file holds another amount and the relocation flag is off).
TEST_F(RelocationTest, TheReloadCompletionReachesTheNewScenesManager) {
    testing::SavedGame saved = testing::SmallPrison();
    saved.dollars = "5000";
    Boot(saved);
    old = GameDataMgr::Instance;
    old->ReloadSceneAsync();
    Reload();
    EXPECT_FALSE(old);
    EXPECT_EQ(Wallet(), "800");
}

// Listener, delayed-call and routine counts at the same moment after two reloads of a played
// scene: whatever the old scene started is gone with it.
TEST_F(RelocationTest, NothingOfTheOldSceneSurvivesAReload) {
    Boot(testing::SmallPrison());
    struct Snapshot {
        std::vector<size_t> listeners;
        size_t routines = 0, delayedCalls = 0;
        bool operator==(const Snapshot&) const = default;
    };
    auto snapshot = [] {
        Snapshot s;
        for (int e = 0; e <= static_cast<int>(EventDefine::GuiMainfeiBanqian); ++e)
            s.listeners.push_back(EventCenter::ListenerCount(static_cast<EventDefine>(e)));
        s.routines = engine::World::Get().liveRoutineCount();
        s.delayedCalls = engine::World::Get().liveDelayedCallCount();
        return s;
    };
    auto playAndReload = [&] {
        driver.runFor(60.0f);
        old = GameDataMgr::Instance;
        engine::Random::InitState(7); // the same rebuild draws at both reloads
        SceneMgr::getInstance()->LoadSceneAsync(kGameSceneName);
        Reload();
        return snapshot();
    };
    const Snapshot first = playAndReload();
    const Snapshot second = playAndReload();
    for (size_t e = 0; e < first.listeners.size(); ++e)
        EXPECT_EQ(second.listeners[e], first.listeners[e]) << "listeners of event " << e;
    EXPECT_EQ(second.routines, first.routines);
    EXPECT_EQ(second.delayedCalls, first.delayedCalls);
    EXPECT_GT(first.routines + first.delayedCalls, 0u);
}

} // namespace
} // namespace prison
