// The line economy hears a level-up before the line managers, whichever object was made first.
#include <gtest/gtest.h>

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "framework/events/EventCenter.h"
#include "framework/singletons/PoolMgr.h"
#include "framework/text/BigInteger.h"
#include "lines/ProLine1Mgr.h"
#include "support/GameTest.h"

namespace prison {
namespace {

// Leaves one finished cycle unpaid on a line, sends a level-up and checks that the wallet grows by
// the new level's revenue. Both the economy and the line react to that event, and the line's
// rebuild releases the pending payment, so the economy has to reprice first.
class LevelUpOrderTest : public testing::GameTest {};

TEST_F(LevelUpOrderTest, ATeardownPaymentIsPricedAtTheNewLevelEvenWithTheLineMadeFirst) {
    using engine::GameObject;
    GameObject::Create("PoolMgr")->AddComponent<PoolMgr>();
    // The line is made before PLDataMgr on purpose: if creation order decided who hears the event
    // first, the payment would go out at the old revenue.
    ProLine1Mgr* line = GameObject::Create("ProLine1Mgr")->AddComponent<ProLine1Mgr>();
    GameObject::Create("GameDataMgr")->AddComponent<GameDataMgr>();
    GameObject::Create("PLDataMgr")->AddComponent<PLDataMgr>();
    driver.step();
    PLDataMgr* economy = PLDataMgr::Instance.get();
    ASSERT_NE(economy, nullptr);
    if (!economy->IsProductLineAlreadyBuild(0)) economy->BuildAProductLine(0);
    if (line->GetWorkCount() == 0) line->CreateProLine(true);
    ASSERT_EQ(line->GetWorkCount(), 1);
    economy->GetProductLineItem(0)->LineLv = 23;
    economy->refreshProfitForLine(0);
    const double at23 = economy->GetPLRevenuePerRound(0);
    line->GetStations().front()->AfterFinishWork(); // a finished cycle, payment pending
    // Read after the cycle finishes but before the event, so the difference at the end is what the
    // level-up released.
    const BigInteger before = GameDataMgr::Instance->GetPlayerDollars();

    EventCenter::Send<EventDefine::PLLineLvUp>(0, 24);
    const double at24 = economy->GetPLRevenuePerRound(0);
    // If both revenues gave the same text, the wallet check could not tell the old price from the
    // new one, so the test stops here.
    ASSERT_NE(BigInteger::FromDouble(at23).ToString(), BigInteger::FromDouble(at24).ToString());
    BigInteger expected = before;
    expected += BigInteger::FromDouble(at24);
    EXPECT_EQ(GameDataMgr::Instance->GetPlayerDollars().ToString(), expected.ToString());
    EXPECT_EQ(line->GetStations().front()->gameObject()->name(), "Prefabs/Building/ProLine1/proLine1_lv2");
}

} // namespace
} // namespace prison
