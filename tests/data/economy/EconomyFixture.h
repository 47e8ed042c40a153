// Fixture of the line-economy tests: a game scene with the game state and the line economy.
#pragma once

#include <string>

#include "data/state/GameDataMgr.h"
#include "data/economy/PLDataMgr.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "support/GameTest.h"

namespace prison::testing {

class EconomyTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::UserGuideComplete, 1);
    }

    // Makes both managers (their Awake runs at once) and, when `start`, runs the first frame.
    void MakeScene(bool start = true) {
        engine::GameObject* host = engine::GameObject::Create("GameMgr");
        gd = host->AddComponent<GameDataMgr>();
        pl = host->AddComponent<PLDataMgr>();
        if (start) driver.step();
    }

    // Builds lines 0..last in order with a wallet that covers them.
    void BuildUpTo(int last) {
        gd->SetMoney(BigInteger::FromDouble(1e300));
        for (int no = 0; no <= last; ++no) {
            if (!pl->IsProductLineAlreadyBuild(no)) { ASSERT_TRUE(pl->BuildAProductLine(no)) << no; }
        }
        gd->SetMoney(BigInteger(0));
    }

    void SetLine(int lineNo, int lv, int timeLv, int stations) {
        ProductLineItem* item = pl->GetProductLineItem(lineNo);
        ASSERT_NE(item, nullptr);
        item->LineLv = lv;
        item->TimeLv = timeLv;
        item->NumOfLine = stations;
        pl->refreshProfitForLine(lineNo);
    }

    double Wallet() const { return std::stod(gd->GetPlayerDollars().ToString()); }

    static void AdvanceClock(double seconds) {
        engine::DeviceClock::SetUtcNowSeconds(engine::DeviceClock::UtcNowSeconds() + seconds);
    }

    GameDataMgr* gd = nullptr;
    PLDataMgr* pl = nullptr;
};

} // namespace prison::testing
