// Whole start-up: loading scene, consent, network time, preload, then the game scene.
#include <gtest/gtest.h>

#include "data/state/GameDataMgr.h"
#include "data/economy/PLDataMgr.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/Localization.h"
#include "framework/services/TimeNetSev.h"
#include "support/GameTest.h"
#include "support/HttpTestServer.h"
#include "app/GameScenes.h"
#include "ui/LoadingScene.h"

using namespace prison;

namespace {

// Drives the start-up from the loading scene with simulated frames and checks what holds the game
// scene back. One test starts without consent and presses the panel's button; the other stores the
// consent first and lets the first time request fail, so that the retry button is what leads on.
// Both register the scenes in SetUp before loading one by name, and set the time source before the
// loading scene starts.
class StartupTest : public prison::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        RegisterGameScenes();
    }
    // Both halves are needed: the scene's name alone does not show that its data manager exists,
    // and the tests read the wallet through that instance.
    bool inGame() const { return engine::SceneManager::ActiveScene() == kGameSceneName && GameDataMgr::Instance; }
};

TEST_F(StartupTest, ConsentAndNetworkTimeLeadToTheGameScene) {
    ASSERT_FALSE(TimeNetSev::StartLoopbackDateSource().empty());
    engine::SceneManager::LoadScene(kLoadingSceneName);
    driver.runFor(2.0f);
    ASSERT_TRUE(LoadingScene::Instance);
    // Without consent the panel shows and the bar waits at 0.9.
    EXPECT_NE(engine::GameObject::Find("securityprotocoltPanel"), nullptr);
    // Its texts come from the language table.
    EXPECT_FALSE(driver.text("goon_tt").empty());
    EXPECT_EQ(driver.text("goon_tt"), Localization::Get("securityprotocoltPanel_goOn"));
    driver.runFor(6.0f);
    EXPECT_FLOAT_EQ(LoadingScene::Instance->progress(), 1.0f);
    EXPECT_FALSE(inGame());

    ASSERT_TRUE(driver.click("goon_btn")) << driver.lastError();
    ASSERT_TRUE(driver.runUntil([&] { return inGame(); }, 30.0f));
    driver.step(); // the game scene's managers start
    EXPECT_EQ(GamePlayerPrefs::GetString("YESgoon"), "1");
    EXPECT_EQ(GameDataMgr::Instance->GetPlayerDollars().ToString(), "800");
    EXPECT_TRUE(PLDataMgr::Instance);
    EXPECT_TRUE(TimeNetSev::Instance()->isSuccessCheckTime);
    EXPECT_FALSE(Localization::Get("ReConnectPanel_btn").empty()); // the language table was loaded
}

TEST_F(StartupTest, AFailedTimeCheckShowsTheRetryOverlayAndARetryGoesOn) {
    // The same key and value the first test finds after its press, so this run needs no click on
    // the consent button.
    GamePlayerPrefs::SetString("YESgoon", "1");
    prison::testing::HttpTestServer server;
    // Atomic because httplib answers requests on its own threads while the test thread reads the
    // count.
    std::atomic<int> requests{0};
    server.server().Get("/", [&](const httplib::Request&, httplib::Response& res) {
        // The post-increment compares the old count: request one sees 0 and gets 503, request two
        // sees 1 and gets the date.
        if (requests++ == 0) {
            res.status = 503; // the first check fails
            return;
        }
        res.set_header("Date", "Thu, 01 Jan 2026 00:00:00 GMT");
        res.set_content("ok", "text/plain");
    });
    TimeNetSev::SetTimeSiteUrl(server.url("/"));
    engine::SceneManager::LoadScene(kLoadingSceneName);
    ASSERT_TRUE(prison::testing::PumpUntil(driver, [] { return engine::GameObject::Find("retry_btn") != nullptr; }));
    driver.runFor(5.0f);
    EXPECT_FALSE(inGame());
    EXPECT_FLOAT_EQ(LoadingScene::Instance->progress(), 1.0f); // full, but waiting for the time

    EXPECT_FALSE(driver.text("retry_tt").empty());
    EXPECT_EQ(driver.text("retry_tt"), Localization::Get("ReConnectPanel_btn"));
    ASSERT_TRUE(driver.click("retry_btn")) << driver.lastError();
    EXPECT_TRUE(prison::testing::PumpUntil(driver, [&] { return inGame(); }));
    // Exactly two, the failed check and the pressed retry: a repeat during the five seconds of
    // waiting would make it three.
    EXPECT_EQ(requests.load(), 2);
}

} // namespace
