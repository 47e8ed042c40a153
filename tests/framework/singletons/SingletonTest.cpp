// Singleton bases, the runners, child search and the key watcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "framework/singletons/ACoroutineManager.h"
#include "framework/singletons/DDOLSingleton.h"
#include "framework/events/EventCenter.h"
#include "framework/services/InputMgr.h"
#include "framework/singletons/MonoMgr.h"
#include "framework/text/ProjectTools.h"
#include "framework/singletons/ToolsDoSingle.h"
#include "support/EventRecorder.h"
#include "support/GameTest.h"

using namespace prison;

namespace {

// Checks the helpers that live as long as the program: singletons on shared or separate objects, a
// per-frame listener list, a coroutine runner, a child search and a key watcher. The singletons
// must come through a scene load as the same instances with their data intact. The runners and the
// watcher act only when a frame is stepped, so those tests queue work or input first, then step
// and compare what was recorded. The child search needs no frame.
struct ToolA : ToolsDoSingle<ToolA> {};
struct ToolB : ToolsDoSingle<ToolB> {};
struct ToolC : ToolsDoSingle<ToolC> {};
struct Lasting : DDOLSingleton<Lasting> {};
// Has no game object behind it. The value shows whether a later getInstance still returns the
// instance that was changed.
struct Service : BaseMgr<Service> {
    int value = 0;
};

using SingletonTest = prison::testing::GameTest;

TEST_F(SingletonTest, ToolsShareOneObjectAndAllSurviveASceneLoad) {
    ToolA* a = ToolA::Instance();
    ToolB* b = ToolB::Instance();
    // Tools of different classes sit side by side on one object, and the third, asked for later,
    // must join it and not make a second "NewTool".
    EXPECT_EQ(a->gameObject(), b->gameObject());
    EXPECT_EQ(a->gameObject()->name(), "NewTool");
    EXPECT_EQ(ToolC::Instance()->gameObject(), a->gameObject());
    EXPECT_EQ(a->gameObject()->components().size(), 4u); // the transform and three tools
    Lasting* l = Lasting::Instance();
    EXPECT_EQ(l->gameObject()->name(), "DDOLGameObject");
    Service::getInstance()->value = 7;

    engine::SceneManager::Register("Game", [] { engine::GameObject::Create("scene"); });
    engine::SceneManager::LoadScene("Game");
    driver.step();
    EXPECT_EQ(ToolA::Instance(), a);
    EXPECT_EQ(Lasting::Instance(), l);
    EXPECT_EQ(Service::getInstance()->value, 7);
}

TEST_F(SingletonTest, MonoControllerSurvivesASwitchInItsFirstFrame) {
    int n = 0;
    struct Counter {
        int* n;
        void Tick() { ++*n; }
    } counter{&n};
    CallBack<> tick(&counter, &Counter::Tick);
    MonoMgr::getInstance()->AddUpdateListener(tick);
    MonoMgr::getInstance()->AddUpdateListener(tick);
    engine::SceneManager::Register("Game", [] {});
    // The switch comes before the first step, so the object that drives the updates has not yet
    // had a frame when its scene is replaced.
    engine::SceneManager::LoadScene("Game");
    driver.step();
    EXPECT_EQ(n, 2); // added twice, called twice
    EXPECT_NE(engine::GameObject::Find("MonoController"), nullptr);
    // Takes away one of the two entries, not both: the next frame adds one call, from 2 to 3.
    MonoMgr::getInstance()->RemoveUpdateListener(tick);
    driver.step();
    EXPECT_EQ(n, 3);
}

// A listener that adds and removes listeners while the frame's walk runs: the walk goes on with the
// list it began with, and the change shows from the next frame.
TEST_F(SingletonTest, UpdateListenersChangedDuringTheWalkCountFromTheNextFrame) {
    std::vector<std::string> calls;
    struct Named {
        std::vector<std::string>* calls;
        std::string name;
        void Tick() { calls->push_back(name); }
    } later{&calls, "later"}, added{&calls, "added"};
    struct Changer {
        std::vector<std::string>* calls;
        Named* later;
        Named* added;
        bool done = false;
        void Tick() {
            calls->push_back("changer");
            // Makes the change happen once. Without it every frame would add another "added" and
            // the second frame's list would no longer be exact.
            if (done) return;
            done = true;
            // A callback built anew from the same object and method counts as equal to the
            // registered one; removal relies on that and not on identity.
            MonoMgr::getInstance()->RemoveUpdateListener(CallBack<>(later, &Named::Tick));
            MonoMgr::getInstance()->AddUpdateListener(CallBack<>(added, &Named::Tick));
        }
    } changer{&calls, &later, &added};
    MonoMgr::getInstance()->AddUpdateListener(CallBack<>(&changer, &Changer::Tick));
    MonoMgr::getInstance()->AddUpdateListener(CallBack<>(&later, &Named::Tick));
    driver.step();
    // "later" was removed before its turn and still runs, while "added" has to wait.
    EXPECT_EQ(calls, (std::vector<std::string>{"changer", "later"}));
    calls.clear();
    driver.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"changer", "added"}));
}

// Yields two values, so a runner that reported the first one would return 41. The counter shows
// that the body ran to its second yield and wasn't started again.
engine::Routine yieldsThenEnds(int* steps) {
    ++*steps;
    co_yield 41;
    ++*steps;
    co_yield 42;
}

// Ends without yielding, which leaves the runner no value to report.
engine::Routine yieldsNothing() { co_return; }

TEST_F(SingletonTest, CoroutineTaskCallsBackOnceWithTheLastValue) {
    int steps = 0;
    std::vector<std::any> results;
    ACoroutineManager::StartCoroutineTask(yieldsThenEnds(&steps), [&](const std::any& v) { results.push_back(v); });
    ACoroutineManager::StartCoroutineTask(yieldsNothing(), [&](const std::any& v) { results.push_back(v); });
    driver.steps(4);
    // A fatal check, since the lines below index both results. It also catches a callback that
    // runs once for each yield.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0].has_value()); // the empty routine finished first
    EXPECT_EQ(std::any_cast<int>(results[1]), 42);
    EXPECT_EQ(steps, 2);
}

TEST_F(SingletonTest, FindChildByNameWalksDepthFirstFromTheNodeItself) {
    auto* root = engine::GameObject::Create("X");
    EXPECT_EQ(ProjectTools::FindChildByName(root->transform(), "X"), root->transform());
    // Two nodes are called "target": one lies three levels down under the first child, the other
    // directly under the root but later. Depth-first order meets the deep one first, where a
    // search by levels would find the other.
    auto* first = engine::GameObject::Create("first", root);
    auto* deep = engine::GameObject::Create("target", engine::GameObject::Create("mid", first));
    engine::GameObject::Create("target", root);
    // An inactive node must still be found.
    deep->SetActive(false);
    EXPECT_EQ(ProjectTools::FindChildByName(root->transform(), "target"), deep->transform());
    // Names are compared with regard to case, and no match gives a null pointer.
    EXPECT_EQ(ProjectTools::FindChildByName(root->transform(), "Target"), nullptr);
    EXPECT_EQ(ProjectTools::GetOutChild(root->transform(), "mid"), first->transform()->GetChild(0));
}

TEST_F(SingletonTest, InputMgrBroadcastsKeyEdgesWhileOn) {
    prison::testing::EventRecorder keys;
    keys.Record<EventDefine::KeyDown, EventDefine::KeyUp>();
    auto line = [](const char* name, engine::KeyCode k) {
        return std::string(name) + "(" + std::to_string(static_cast<int>(k)) + ")";
    };
    // Creates the watcher before the key goes down, so the silence below comes from its switch and
    // not from its absence.
    InputMgr::getInstance();
    engine::Input::SetKey(engine::KeyCode::W, true);
    driver.step();
    EXPECT_TRUE(keys.lines().empty()); // off until switched on
    InputMgr::getInstance()->StartOrEndCheck(true);
    // W went down unheard while the watcher was off. Its release is still reported once the
    // watcher is on, and the missed press isn't sent late.
    engine::Input::SetKey(engine::KeyCode::W, false);
    engine::Input::SetKey(engine::KeyCode::D, true);
    driver.step();
    EXPECT_EQ(keys.lines(),
              (std::vector<std::string>{line("KeyUp", engine::KeyCode::W), line("KeyDown", engine::KeyCode::D)}));
}

} // namespace
