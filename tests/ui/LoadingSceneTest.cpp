// The loading scene: its three gates, the bar's fixed step, the tips and the restart after consent.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SaveStore.h"
#include "engine/ui/Slider.h"
#include "framework/services/TimeNetSev.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/Localization.h"
#include "incidents/model/TwDataMgr.h"
#include "support/GameTest.h"
#include "ui/LoadingScene.h"

using namespace prison;

namespace {

class LoadingSceneTest : public prison::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A refused connection: the time check fails at once and never touches the network.
        TimeNetSev::SetTimeSiteUrl("http://127.0.0.1:1/");
        TimeNetSev::SetSecondTimeSiteUrl("http://127.0.0.1:1/");
        engine::SceneManager::Register("KRVAN", [] { LoadingScene::BuildScene(); });
        engine::SceneManager::Register("Game", [this] { ++gameLoads; });
    }
    // Loads the loading scene (built at the end of a frame) and runs its start.
    LoadingScene* open() {
        engine::SceneManager::LoadScene("KRVAN");
        driver.steps(2);
        return LoadingScene::Instance.get();
    }
    void openGates(bool consent, bool time) {
        if (consent) GamePlayerPrefs::SetString("YESgoon", "1");
        TimeNetSev::Instance()->isSuccessCheckTime = time;
    }
    bool inGame() const { return engine::SceneManager::ActiveScene() == "Game"; }
    int gameLoads = 0;
};

TEST_F(LoadingSceneTest, GameLoadsInTheFrameTheBarReachesNineTenthsWithAllGatesOpen) {
    GamePlayerPrefs::SetString("YESgoon", "1");
    LoadingScene* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(GamePlayerPrefs::GetInt("ReBuild", -1), 0);
    EXPECT_EQ(engine::SaveStore::Load("INIT", 0), 1);
    EXPECT_EQ(scene->language, 1);
    openGates(true, true);
    // The preload completes at once; the bar still climbs 0.007 a frame and the game loads in
    // the 129th frame (0.903), the first at 0.9 or more.
    int updates = scene->progress() > 0 ? 1 : 0; // the frame of its start may have counted
    float before = 0;
    engine::Ref<engine::Slider> bar = scene->slider;
    ASSERT_TRUE(bar);
    while (gameLoads == 0 && updates < 400) {
        before = scene->progress();
        EXPECT_FLOAT_EQ(bar->value(), before);
        driver.step();
        ++updates;
    }
    EXPECT_EQ(updates, 129);
    EXPECT_NEAR(before, 128 * 0.007f, 1e-4f);
    EXPECT_TRUE(inGame());
    EXPECT_EQ(gameLoads, 1);
}

// The bar's fill spans the progress: a fifth of the bar at 20 %, three fifths at 60 %.
TEST_F(LoadingSceneTest, TheBarFillsWithTheProgress) {
    LoadingScene* scene = open();
    ASSERT_NE(scene, nullptr);
    auto fillShare = [&] {
        const auto bar = driver.rect("LoadingScreen/Slider");
        const auto fill = driver.rect("LoadingScreen/Slider/Fill");
        EXPECT_TRUE(bar && fill);
        if (!bar || !fill || bar->width <= 0) return -1.0f;
        EXPECT_FLOAT_EQ(fill->x, bar->x) << "the fill grows from the bar's left end";
        EXPECT_FLOAT_EQ(fill->height, bar->height);
        return fill->width / bar->width;
    };
    while (scene->progress() < 0.2f) driver.step();
    EXPECT_NEAR(fillShare(), scene->progress(), 1e-3f);
    EXPECT_LT(fillShare(), 0.21f);
    while (scene->progress() < 0.6f) driver.step();
    EXPECT_NEAR(fillShare(), scene->progress(), 1e-3f);
    EXPECT_LT(fillShare(), 0.61f);
}

TEST_F(LoadingSceneTest, WithoutTimeOrConsentTheGameNeverLoads) {
    struct Case {
        bool consent, time;
    } cases[] = {{true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        GamePlayerPrefs::DeleteKey("YESgoon");
        if (c.consent) GamePlayerPrefs::SetString("YESgoon", "1");
        LoadingScene* scene = open();
        ASSERT_NE(scene, nullptr);
        openGates(c.consent, c.time);
        driver.runFor(10.0f);
        EXPECT_FALSE(inGame()) << c.consent << c.time;
        EXPECT_FLOAT_EQ(scene->progress(), 1.0f); // the bar shows full while waiting
        EXPECT_EQ(driver.shown("securityprotocoltPanel"), !c.consent);
        // The missing gate opens: the next frame loads the game.
        openGates(true, true);
        driver.steps(2);
        EXPECT_TRUE(inGame());
    }
    EXPECT_EQ(gameLoads, 3);
}

TEST_F(LoadingSceneTest, FirstAcceptanceRestartsTheLoadingScene) {
    LoadingScene* first = open();
    ASSERT_NE(first, nullptr);
    // By id: the new scene's object may take the old one's freed memory.
    const uint64_t firstId = first->instanceId();
    GamePlayerPrefs::SetInt("ReBuild", 1);
    driver.step();
    ASSERT_TRUE(driver.click("goon_btn")) << driver.lastError();
    LoadingScene* second = LoadingScene::Instance.get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->instanceId(), firstId);
    EXPECT_EQ(GamePlayerPrefs::GetInt("ReBuild", -1), 0); // cleared again
    driver.step();                                        // its start
    EXPECT_FALSE(driver.shown("securityprotocoltPanel"));
    EXPECT_EQ(TwDataMgr::Inse()->cellDic.size(), 8u) << "the incident tables are set up at every start";
    TimeNetSev::Instance()->isSuccessCheckTime = true;
    EXPECT_TRUE(driver.runUntil([&] { return inGame(); }, 6.0f));
}

TEST_F(LoadingSceneTest, TipsRunOnFromTheDrawnOneAndWrapToZeroAfterSeven) {
    LoadingScene* scene = open();
    ASSERT_NE(scene, nullptr);
    for (int k = 0; k <= 7; ++k) EXPECT_FALSE(Localization::Get("LoadingSecne_Tips" + std::to_string(k)).empty()) << k;
    const int start = scene->tipIndex();
    EXPECT_GE(start, 1);
    EXPECT_LE(start, 7);
    EXPECT_EQ(driver.text("loadingTips_tt"), Localization::Get("LoadingSecne_Tips" + std::to_string(start)));
    engine::GameObject* tips = engine::GameObject::Find("loadingTips_tt");
    ASSERT_NE(tips, nullptr);
    const float y0 = tips->transform()->localPosition().y;
    driver.runFor(1.0f);
    EXPECT_GT(tips->transform()->localPosition().y, y0); // rising while it fades
    int expected = start;
    for (int turn = 0; turn < 9; ++turn) {
        driver.runFor(2.0f);
        expected = expected == 7 ? 0 : expected + 1;
        EXPECT_EQ(scene->tipIndex(), expected) << turn;
        EXPECT_EQ(driver.text("loadingTips_tt"), Localization::Get("LoadingSecne_Tips" + std::to_string(expected)));
    }
}

} // namespace
