// The frame loop: physics steps, delayed calls, routines, scene loads, clocks, random draws.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Steps the engine through whole frames and checks the effects of each: fixed steps, delayed
// calls, routines, scene loads and focus notices, beside the driver's limits and the random draws.
// Counter counts its own callbacks and also serves as the owner that calls and routines are bound
// to and end with. The routines report through pointers to the test's variables, which the test
// reads between steps to see in which frame something ran.
struct Counter : Component {
    int fixed = 0;
    int focusLost = 0;
    void FixedUpdate() override { ++fixed; }
    void OnApplicationFocus(bool has) override {
        if (!has) ++focusLost;
    }
};

using FrameTest = engine::test::EngineTest;

TEST_F(FrameTest, PhysicsStepsAtFixedRateOfScaledTime) {
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    driver.step(0.1f); // Start happens in this frame, so it steps too
    EXPECT_EQ(c->fixed, 5);
    // The same 0.1 s of real time now makes 0.2 s of game time, so 10 more steps of 0.02 s follow
    // the first 5. Game time ends at 0.3 s, unscaled time at 0.2 s.
    Time::setTimeScale(2.0f);
    driver.step(0.1f);
    EXPECT_EQ(c->fixed, 15);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
    EXPECT_NEAR(Time::time(), 0.3f, 1e-6);
    // The device clock follows unscaled time. The odd digits are 0.1f widened to double and added
    // twice.
    EXPECT_DOUBLE_EQ(DeviceClock::UtcNowSeconds(), engine::test::kTestEpoch + 0.2000000029802322);
}

// The driver refuses a time that is no count of frames: nothing runs, runUntil answers false.
TEST_F(FrameTest, TheDriverRefusesTimesItCannotCount) {
    const double start = Time::timeAsDouble();
    for (float seconds : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), -1e20f,
                          -1.0f, 1e30f}) {
        SCOPED_TRACE(seconds);
        driver.runFor(seconds);
        // The condition never holds, so with an infinite limit taken at its word this call would
        // have no end.
        EXPECT_FALSE(driver.runUntil([] { return false; }, seconds));
    }
    // Compared exactly, since a refused time must not run even one frame.
    EXPECT_EQ(Time::timeAsDouble(), start);
    EXPECT_TRUE(Debug::Contains("is no time to run"));
    driver.runFor(0.1f);
    EXPECT_GT(Time::timeAsDouble(), start);
}

TEST_F(FrameTest, DelayedCallsFireNextFrameAndDieWithTheirOwner) {
    auto* a = GameObject::Create("a")->AddComponent<Counter>();
    auto* b = GameObject::Create("b")->AddComponent<Counter>();
    std::vector<std::string> fired;
    a->Invoke([&] { fired.push_back("a0"); }, 0.0f);
    a->Invoke([&] { fired.push_back("a1"); }, 1.0f, "later");
    b->Invoke([&] { fired.push_back("b"); }, 0.5f);
    EXPECT_TRUE(a->IsInvoking("later"));
    GameObject::Destroy(b->gameObject());
    // A frame of no length still runs calls that are due, so a delay of 0 needs a frame but no
    // time.
    driver.step(0.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"a0"}));
    // The clock stands at 0.99 s: past b's 0.5 s, so b's silence shows that its call was dropped,
    // and short of the 1 s of a1.
    driver.step(0.99f);
    EXPECT_EQ(fired.size(), 1u);
    driver.step(0.02f);
    EXPECT_EQ(fired, (std::vector<std::string>{"a0", "a1"}));
    driver.step(1.0f);
    EXPECT_EQ(fired.size(), 2u); // b's call went with b
}

// Takes four steps to finish: three count and yield, and the fourth leaves the loop and writes
// "end".
Routine countFrames(int* steps, std::vector<std::string>* trace) {
    trace->push_back("begin");
    for (int i = 0; i < 3; ++i) {
        ++*steps;
        co_yield nullptr;
    }
    trace->push_back("end");
}

Routine waitThenChild(std::vector<std::string>* trace, int* steps) {
    trace->push_back("parent");
    co_yield Wait::Seconds(1.0f);
    trace->push_back("after wait");
    co_yield countFrames(steps, trace);
    trace->push_back("after child");
    // A plain value is nothing to wait for: it can be read through current() for one frame, and
    // the next step ends the routine.
    co_yield std::string("last");
}

// The throw comes on the second step, inside the frame loop, where it must be logged and leave the
// other routine running.
Routine failing(std::vector<std::string>* trace) {
    trace->push_back("fail-begin");
    co_yield nullptr;
    throw std::runtime_error("routine broke");
}

TEST_F(FrameTest, RoutinesStepWaitNestAndEndAlone) {
    auto* host = GameObject::Create("host")->AddComponent<Counter>();
    std::vector<std::string> trace;
    int steps = 0;
    RoutineHandle h = host->StartCoroutine(waitThenChild(&trace, &steps));
    host->StartCoroutine(failing(&trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent", "fail-begin"})); // first steps at once
    driver.step(0.5f);
    EXPECT_TRUE(logged("routine broke"));
    // This completes the wait of 1 s. The parent goes on and its child takes its first step in the
    // same frame, hence "begin" and a count of 1.
    driver.step(0.5f);
    EXPECT_EQ(trace.back(), "begin");
    EXPECT_EQ(steps, 1);
    // Two of these frames count to 3 and the third writes "end". The parent is resumed one frame
    // later, not in the frame its child ends.
    driver.steps(3);
    EXPECT_EQ(trace.back(), "end");
    driver.step();
    EXPECT_EQ(trace.back(), "after child");
    ASSERT_FALSE(h->done());
    EXPECT_EQ(std::any_cast<std::string>(h->current()), "last");
    driver.step();
    EXPECT_TRUE(h->done());
}

Routine forever(int* n) {
    for (;;) {
        ++*n;
        co_yield nullptr;
    }
}

TEST_F(FrameTest, RoutinesStopOneOrAllAndEndWithTheirHost) {
    auto* host = GameObject::Create("host")->AddComponent<Counter>();
    int a = 0, b = 0, c = 0;
    auto ha = host->StartCoroutine(forever(&a));
    host->StartCoroutine(forever(&b));
    auto* other = GameObject::Create("other")->AddComponent<Counter>();
    other->StartCoroutine(forever(&c));
    driver.step();
    // Each routine has counted once at its start and once in the frame before. Stopped here, a
    // stays at 2, while b and c reach 3 in the next frame.
    host->StopCoroutine(ha);
    driver.step();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    host->StopAllCoroutines();
    GameObject::Destroy(other->gameObject());
    driver.steps(3);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 3);
}

TEST_F(FrameTest, SceneLoadAtEndOfFrameKeepsPersistentObjects) {
    int built = 0;
    SceneManager::Register("Game", [&] {
        ++built;
        GameObject::Create("scene-object");
    });
    GameObject* keep = GameObject::Create("keeper");
    GameObject::DontDestroyOnLoad(keep);
    GameObject::Create("child-of-keeper", keep);
    // The Ref turns false once its object is destroyed, so it can be tested after the load, where
    // a raw pointer would dangle.
    Ref<GameObject> drop(GameObject::Create("dropped"));
    SceneManager::LoadScene("Game");
    // LoadScene only asks for the scene; the old objects go and the builder runs at the end of the
    // next frame.
    EXPECT_EQ(built, 0);
    driver.step();
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(drop);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("child-of-keeper"), nullptr);
    EXPECT_EQ(SceneManager::ActiveScene(), "Game");

    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(logged("Nowhere"));

    auto op = SceneManager::LoadSceneAsync("Game");
    // With activation held back, progress stops at 0.9 and the scene is not built however many
    // frames pass. Once it is allowed, one frame finishes the load.
    op->allowSceneActivation = false;
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        driver.step();
        seen.push_back(op->progress());
    }
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
    EXPECT_FALSE(op->isDone());
    op->allowSceneActivation = true;
    driver.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(built, 2);
}

TEST_F(FrameTest, FocusNoticesReachActiveComponents) {
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    auto* hidden = GameObject::Create("h")->AddComponent<Counter>();
    hidden->gameObject()->SetActive(false);
    Application::SendFocus(false);
    EXPECT_EQ(c->focusLost, 1);
    EXPECT_EQ(hidden->focusLost, 0);
}

TEST_F(FrameTest, RandomRangesAndSeedRepeat) {
    Random::InitState(42);
    std::vector<int> first;
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is left out for integers, so 3 to 7 draws 3, 4, 5 or 6. The float
        // overload may return both ends.
        int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 6);
        sawMin |= v == 3;
        sawMaxMinusOne |= v == 6;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(7);
    for (int i = 0; i < 10; ++i) first.push_back(Random::Range(0, 1000));
    Random::InitState(7);
    for (int v : first) EXPECT_EQ(Random::Range(0, 1000), v);
}

} // namespace

namespace {

// The handle is taken by value, so the suspended routine keeps its own share of the operation and
// does not depend on the caller's.
engine::Routine waitForOperation(std::shared_ptr<engine::AsyncOperation> op, bool* resumed) {
    co_yield op; // a non-const handle must wait too
    *resumed = true;
}

TEST_F(FrameTest, RoutineWaitsForAnAsyncOperation) {
    auto* host = engine::GameObject::Create("host")->AddComponent<Counter>();
    auto op = std::make_shared<engine::AsyncOperation>();
    bool resumed = false;
    host->StartCoroutine(waitForOperation(op, &resumed));
    // Several frames pass, to show that the routine waits for Finish and not just for the next
    // frame.
    driver.steps(3);
    EXPECT_FALSE(resumed);
    op->Finish();
    driver.step();
    EXPECT_TRUE(resumed);
}

} // namespace
