// Loading through ResMgr and switching scenes through SceneMgr.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "framework/events/EventCenter.h"
#include "framework/services/ResMgr.h"
#include "framework/services/SceneMgr.h"
#include "support/EventRecorder.h"
#include "support/GameTest.h"

using namespace prison;

namespace {

// Loads assets and scenes through the two managers from a small resource tree built in the test's
// data directory. Direct loads call back before they return, while asynchronous ones need driver
// steps to get there. Failure differs as well: a missing object gives no callback in a direct load
// but a null in an asynchronous one, and an unknown scene name gives none either way.
class ResMgrTest : public prison::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        root_ = dataDir() / "res";
        std::filesystem::create_directories(root_ / "Sprites");
        // The content is no real image; loading the sprite needs no more than a file at this path.
        std::ofstream(root_ / "Sprites" / "icon.png") << "x";
        engine::Resources::SetRoot(root_.string());
        engine::TemplateNode node;
        node.name = "PrisonResearch";
        // The panel comes from a template registered in memory, so it needs no file under the
        // root.
        engine::Resources::AddTemplate("UI/PrisonResearch",
                                       std::make_shared<engine::Template>("UI/PrisonResearch", node));
    }
    std::filesystem::path root_;
};

TEST_F(ResMgrTest, LoadHandsTheNewInstanceOrTheAssetToTheCallback) {
    ResMgr* res = ResMgr::getInstance();
    std::vector<engine::GameObject*> placed;
    // For an object the callback gets the new instance, the same pointer that is returned; for a
    // sprite both share one asset.
    engine::GameObject* panel =
        res->Load<engine::GameObject>("UI/PrisonResearch", [&](engine::GameObject* g) { placed.push_back(g); });
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "PrisonResearch");
    EXPECT_EQ(placed, std::vector<engine::GameObject*>{panel});

    std::shared_ptr<const engine::Sprite> got;
    // The path is given without its extension; the file on disk is icon.png.
    auto sprite = res->Load<engine::Sprite>("Sprites/icon", [&](std::shared_ptr<const engine::Sprite> s) { got = s; });
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(got, sprite);

    bool called = false;
    EXPECT_EQ(res->Load<engine::GameObject>("UI/Missing", [&](engine::GameObject*) { called = true; }), nullptr);
    EXPECT_FALSE(called);
    EXPECT_EQ(loggedCount("UI/Missing"), 1);
}

TEST_F(ResMgrTest, LoadAsyncCallsBackOnALaterFrame) {
    std::vector<engine::GameObject*> got;
    int missingCalls = 0;
    ResMgr::getInstance()->LoadAsync<engine::GameObject>("UI/PrisonResearch",
                                                         [&](engine::GameObject* g) { got.push_back(g); });
    // A missing template still calls back, once and with null, so callers of the asynchronous form
    // must check the pointer.
    ResMgr::getInstance()->LoadAsync<engine::GameObject>("UI/Missing", [&](engine::GameObject* g) {
        ++missingCalls;
        EXPECT_EQ(g, nullptr);
    });
    driver.step();
    // One step is not enough: the result comes on a later frame, never inside the call.
    EXPECT_TRUE(got.empty());
    ASSERT_TRUE(driver.runUntil([&] { return !got.empty(); }, 1.0f));
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0]->name(), "PrisonResearch");
    // More frames must not deliver the same result again.
    driver.steps(3);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(missingCalls, 1);
}

TEST_F(ResMgrTest, LoadAllAsyncReportsProgressEveryFrameThenOneOnce) {
    std::vector<float> progress;
    ResMgr::getInstance()->LoadAllAsync("", [&](float p) { progress.push_back(p); });
    EXPECT_EQ(progress, std::vector<float>{0.0f}); // the first step runs at once
    driver.steps(5);
    ASSERT_GE(progress.size(), 2u);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // Exactly one report of 1.0, so code waiting for completion runs once; the values before it do
    // not go down.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0f), 1);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST_F(ResMgrTest, LoadSceneSwitchesAtTheEndOfTheFrameAfterTheCallback) {
    engine::SceneManager::Register("Game", [] { engine::GameObject::Create("GameRoot"); });
    engine::GameObject::Create("LoadingRoot");
    bool calledBeforeSwitch = false;
    // The callback runs inside the call, while the old scene is still there. It therefore cannot
    // find objects of the new scene.
    SceneMgr::getInstance()->LoadScene("Game",
                                       [&] { calledBeforeSwitch = engine::GameObject::Find("GameRoot") == nullptr; });
    EXPECT_TRUE(calledBeforeSwitch);
    EXPECT_NE(engine::GameObject::Find("LoadingRoot"), nullptr);
    // The switch happens in this step: the old root goes and the builder of "Game" creates the new
    // one.
    driver.step();
    EXPECT_EQ(engine::GameObject::Find("LoadingRoot"), nullptr);
    EXPECT_NE(engine::GameObject::Find("GameRoot"), nullptr);

    bool unknownCalled = false;
    // Both forms refuse an unknown name with one log line each, which gives the count of 2, and
    // neither runs its callback.
    SceneMgr::getInstance()->LoadScene("Nowhere", [&] { unknownCalled = true; });
    SceneMgr::getInstance()->LoadSceneAsync("Nowhere", [&] { unknownCalled = true; });
    driver.steps(3);
    EXPECT_FALSE(unknownCalled);
    EXPECT_EQ(loggedCount("no scene named Nowhere"), 2);
}

TEST_F(ResMgrTest, LoadSceneAsyncBroadcastsProgressUntilDone) {
    engine::SceneManager::Register("Game", [] { engine::GameObject::Create("GameRoot"); });
    prison::testing::EventRecorder rec;
    rec.Record<EventDefine::SceneLoadProcess>();
    bool done = false;
    bool sceneThere = false;
    // Unlike the direct form, this callback runs after the switch, so the new scene's objects can
    // be looked up in it.
    SceneMgr::getInstance()->LoadSceneAsync("Game", [&] {
        done = true;
        sceneThere = engine::GameObject::Find("GameRoot") != nullptr;
    });
    ASSERT_TRUE(driver.runUntil([&] { return done; }, 2.0f));
    EXPECT_TRUE(sceneThere);
    const std::vector<float> values = rec.Values<EventDefine::SceneLoadProcess>();
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.front(), 0.0f);
    // Completion is told by the callback, not by a value of 1, so a progress listener must not
    // wait for 1.0.
    for (float v : values) EXPECT_LT(v, 1.0f); // never for the completed state
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

} // namespace
