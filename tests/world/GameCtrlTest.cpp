// The driver's boost flag, its relocation handler and the scene hooks the lines call on their first builds.
#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "support/LayoutTest.h"
#include "world/Fence.h"
#include "world/GameCtrl.h"

namespace prison {
namespace {

// Counts MoveWall events at file level, because the listener is a plain function with no fixture
// to write to. Being a named function, it also lets the test build an equal CallBack again when it
// removes the listener.
int moveWallEvents = 0;
void onMoveWall() { ++moveWallEvents; }

// Each test starts from a newly built layout and works on its driver through the raw pointer g,
// which must not be used once a test has destroyed that object.
class GameCtrlTest : public testing::LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        BuildLayout();
        g = GameCtrl::Instance.get();
        ASSERT_NE(g, nullptr);
        // The counter outlives the fixture, so it starts from zero for each test.
        moveWallEvents = 0;
    }
    static float x(const engine::Ref<engine::GameObject>& o) { return o->transform()->position().x; }
    GameCtrl* g = nullptr;
};

TEST_F(GameCtrlTest, BoostFlagFollowsTheBusAndRelocationResetsTheBuildCounts) {
    EXPECT_FALSE(GameCtrl::IsUpSpeed());
    EventCenter::Send<EventDefine::GameSpeedUp>();
    EXPECT_TRUE(GameCtrl::IsUpSpeed());
    EventCenter::Send<EventDefine::GameSpeedNor>();
    EXPECT_FALSE(GameCtrl::IsUpSpeed());

    // Both counts start away from 1, so reading 1 after the event shows that the handler wrote
    // them.
    GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::GateCount, 5);
    GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::CellBuildCount, 9);
    EventCenter::Send<EventDefine::JailReconstruct>(2);
    EXPECT_EQ(GamePlayerPrefs::GetInt(GameGamePlayerPrefsKey::GateCount), 1);
    EXPECT_EQ(GamePlayerPrefs::GetInt(GameGamePlayerPrefsKey::CellBuildCount), 1);

    // Gone with its object: no handler of a destroyed driver stays registered.
    const size_t listeners = EventCenter::ListenerCount(EventDefine::GameSpeedUp);
    engine::GameObject::Destroy(g->gameObject());
    driver.step();
    EXPECT_EQ(GameCtrl::Instance.get(), nullptr);
    EXPECT_EQ(EventCenter::ListenerCount(EventDefine::GameSpeedUp), listeners - 1);
    // The flag was last set to false, so a handler left behind would turn it true here.
    EventCenter::Send<EventDefine::GameSpeedUp>();
    EXPECT_FALSE(GameCtrl::IsUpSpeed());
}

TEST_F(GameCtrlTest, WallsMoveAsideOncePerHookAndAnnounceIt) {
    EventCenter::AddListener(EventDefine::MoveWall, CallBack<>(&onMoveWall));
    std::vector<float> start;
    // Positions are taken before the first call, since the expected shift is measured from them.
    for (const auto& w : g->moveWalls) start.push_back(x(w));
    for (int i = 0; i < 3; ++i) g->TestMoveWall();
    // Three calls add up to 48.51 to the left, an average of 16.17 a call.
    for (size_t i = 0; i < start.size(); ++i) EXPECT_NEAR(x(g->moveWalls[i]), start[i] - 48.51f, 1e-3f);
    EXPECT_EQ(moveWallEvents, 3);
    EventCenter::RemoveListener(EventDefine::MoveWall, CallBack<>(&onMoveWall));
}

TEST_F(GameCtrlTest, HooksRemoveAndSwitchOnTheirObjects) {
    // Copies of the handles, so the checks below do not depend on what the hooks leave in the
    // driver's own fields.
    auto cactus1 = g->DelCactus1, cactus3 = g->DelCactus3, basket = g->BasketObj;
    g->TestDelCactus1();
    g->TestDelCactus3();
    g->TestDelBasket();
    g->ActiveCook2();
    driver.step();
    EXPECT_FALSE(cactus1);
    EXPECT_FALSE(cactus3);
    EXPECT_FALSE(basket);
    // Hooks 1 and 3 must leave the second cactus standing.
    EXPECT_TRUE(g->DelCactus2);
    EXPECT_TRUE(g->cook2->activeSelf());
    EXPECT_FALSE(g->cook3->activeSelf());
    g->ActiveCook3();
    EXPECT_TRUE(g->cook3->activeSelf());
    // A second call finds nothing to remove.
    g->TestDelCactus1();
    g->TestDelBasket();
}

TEST_F(GameCtrlTest, FencesGoAndNothingElseUnderTheDriver) {
    const size_t children = g->gameObject()->children().size();
    g->TestDelFence();
    driver.step();
    EXPECT_TRUE(g->gameObject()->GetComponentsInChildren<Fence>(true).empty());
    // Exactly three direct children go; a hook that cleared more would fail here or on
    // ReleasedPoint below.
    EXPECT_EQ(g->gameObject()->children().size(), children - 3);
    EXPECT_NE(g->gameObject()->transform()->Find("ReleasedPoint"), nullptr);
    g->TestDelFence(); // the later lines of the same group find none left
}

TEST_F(GameCtrlTest, RoomsMoveForTheFirstTwoSpecialLinesThenGo) {
    const float r1 = x(g->moveRoom1), r2 = x(g->moveRoom2);
    g->TestMoveTwoRoom();
    g->TestMoveTwoRoom();
    // Two calls at 14 each give 28.
    EXPECT_NEAR(x(g->moveRoom1), r1 - 28, 1e-4f);
    EXPECT_NEAR(x(g->moveRoom2), r2 - 28, 1e-4f);
    auto room1 = g->moveRoom1;
    g->TestDelRoom1();
    driver.step();
    EXPECT_FALSE(room1);
    g->TestMoveTwoRoom(); // a line built out of order: the remaining room still moves
    // The third call brings the total to 3 x 14 = 42, though the first room no longer exists.
    EXPECT_NEAR(x(g->moveRoom2), r2 - 42, 1e-4f);
}

} // namespace
} // namespace prison
