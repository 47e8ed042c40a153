// Object pools: reuse in order, re-initialisation, automatic return, misuse that must not hand one object to two
// owners.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/events/EventCenter.h"
#include "framework/singletons/PoolMgr.h"
#include "framework/singletons/RecyclableObject.h"
#include "support/GameTest.h"

using namespace prison;
using engine::GameObject;

namespace {

// Exercises a pool that keeps returned game objects by template path and hands them out again. The
// fixture registers a small car template, loads a scene holding the pool, and lets each test spawn
// and return objects while helper components record what they hear. A returned object is switched
// off and parked under an object named "Pool"; the next spawn of that path takes the longest
// parked one, or builds a new one if none is left. Timed returns need frames to run, whereas
// manual spawns and returns act at once.
constexpr const char* kCar = "Prefabs/Role/PrisonCar_2";

// Writes down its callbacks in order, so a test can compare the whole life of an object, including
// what must not happen a second time.
struct Recycled : RecyclableObject {
    std::vector<std::string> heard;
    EventCenter::Subscriptions subs;
    void Awake() override {
        heard.push_back("awake");
        // Subscribed in Awake and not in OnSpawn, so the object goes on hearing events while it is
        // parked.
        subs.Listen<EventDefine::GameSpeedUp>(this, &Recycled::OnSpeedUp);
    }
    void Start() override { heard.push_back("start"); }
    // Drops the subscription with the component; otherwise the event centre would still call into
    // a destroyed object.
    void OnDestroy() override { subs.Clear(); }
    void OnSpawn() override { heard.push_back("spawn"); }
    void OnUnspawn() override { heard.push_back("unspawn"); }
    void OnSpeedUp() { heard.push_back("speedUp"); }
};

// Counts instead of listing, for the test that puts two of the same class on one object.
struct Counted : RecyclableObject {
    int spawns = 0, unspawns = 0;
    void OnSpawn() override { ++spawns; }
    void OnUnspawn() override { ++unspawns; }
};
// Not recyclable, so the pool must pass over it without calling anything.
struct Plain : engine::Component {};

class PoolMgrTest : public prison::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The template names this component by text, so the name has to be known before the car is
        // instantiated.
        engine::ComponentTypes::Register<Recycled>("Recycled");
        engine::TemplateNode car;
        car.name = "PrisonCar_2";
        // The place, and the agent speed of 4 below, are starting values that a reused car must
        // not be set back to.
        car.position = {1, 0, 0};
        car.components.push_back(
            {"NavMeshAgent", true, std::make_shared<const nlohmann::json>(nlohmann::json{{"speed", 4}})});
        car.components.push_back({"Recycled", true, {}});
        engine::TemplateNode wheel;
        wheel.name = "Wheel";
        car.children.push_back(wheel);
        engine::Resources::AddTemplate(kCar, std::make_shared<engine::Template>(kCar, car));
        // The pool lives in the scene, so loading "Game" again replaces it with a new one; one
        // test depends on this.
        engine::SceneManager::Register("Game", [] { GameObject::Create("Game")->AddComponent<PoolMgr>(); });
        engine::SceneManager::LoadScene("Game");
        driver.step();
        pool = PoolMgr::getInstance();
        ASSERT_NE(pool, nullptr);
    }
    PoolMgr* pool = nullptr;
};

TEST_F(PoolMgrTest, ReturnedInstanceIsReusedUnderItsNewParent) {
    GameObject* first = pool->Spawn(kCar);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), kCar);
    EXPECT_EQ(first->parent(), nullptr);
    // The size counts parked objects only: an object handed out isn't included, so a first spawn
    // leaves 0.
    EXPECT_EQ(pool->GetPoolSize(kCar), 0);
    pool->Unspawn(kCar, first);
    EXPECT_FALSE(first->activeSelf());
    ASSERT_NE(first->parent(), nullptr);
    EXPECT_EQ(first->parent()->name(), "Pool");
    EXPECT_EQ(pool->GetPoolSize(kCar), 1);

    GameObject* road = GameObject::Create("road");
    GameObject* again = pool->Spawn(kCar, road);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->parent(), road);
    EXPECT_EQ(pool->GetPoolSize(kCar), 0);
    // No "start" appears because no frame has run, and the single "awake" shows that the second
    // spawn built nothing new.
    EXPECT_EQ(again->GetComponent<Recycled>()->heard, (std::vector<std::string>{"awake", "spawn", "unspawn", "spawn"}));
}

// The very object, as it was returned: callers reset what they use, and some rely on state kept
// (a van's load is set when the van object first starts, not when a pooled van is reused).
TEST_F(PoolMgrTest, ReusedInstanceKeepsItsStateAndStartsOnce) {
    GameObject* car = pool->Spawn(kCar);
    // Lets Start run before the return, so the final list can show that reuse doesn't run it
    // again.
    driver.step();
    car->transform()->setPosition({50, 0, 50});
    car->children()[0]->SetActive(false);
    auto* agent = car->GetComponent<engine::NavMeshAgent>();
    // Differs from the template's 4, so a reset on reuse would show.
    agent->speed = 1;
    pool->Unspawn(kCar, car);
    EventCenter::Send<EventDefine::GameSpeedUp>(); // parked, and still listening
    driver.step();
    GameObject* again = pool->Spawn(kCar);
    driver.step();
    ASSERT_EQ(again, car);
    EXPECT_EQ(again->name(), kCar);
    EXPECT_EQ(again->transform()->position(), engine::Vector3(50, 0, 50));
    EXPECT_FALSE(again->children()[0]->activeSelf());
    EXPECT_FLOAT_EQ(agent->speed, 1.0f);
    EXPECT_EQ(again->GetComponent<Recycled>()->heard,
              (std::vector<std::string>{"awake", "spawn", "start", "unspawn", "speedUp", "spawn"}));
}

TEST_F(PoolMgrTest, InstancesComeBackFirstInFirstOut) {
    GameObject* a = pool->Spawn(kCar);
    GameObject* b = pool->Spawn(kCar);
    ASSERT_NE(a, b);
    pool->Unspawn(kCar, a);
    pool->Unspawn(kCar, b);
    // Returned in the order a, b, they must come out as a, b; a stack would give b first.
    EXPECT_EQ(pool->Spawn(kCar), a);
    EXPECT_EQ(pool->Spawn(kCar), b);
}

TEST_F(PoolMgrTest, MisuseIsLoggedAndChangesNothing) {
    // A pool name that never spawned: the object stays active and where it was.
    GameObject* stray = GameObject::Create("stray");
    GameObject* holder = GameObject::Create("holder");
    stray->SetParent(holder);
    pool->Unspawn("Prefabs/Role/Nothing", stray);
    EXPECT_TRUE(stray->activeSelf());
    EXPECT_EQ(stray->parent(), holder);
    EXPECT_EQ(pool->GetPoolSize("Prefabs/Role/Nothing"), 0);
    EXPECT_TRUE(logged("对象池 Prefabs/Role/Nothing 不存在"));

    // A missing template: none, one line, and no pool made.
    engine::Debug::ClearCaptured();
    EXPECT_EQ(pool->Spawn("Prefabs/Role/Missing"), nullptr);
    EXPECT_EQ(loggedCount("Prefabs/Role/Missing"), 1);
    // A failed spawn must not leave an empty pool behind, or a later return under that path would
    // find one and be accepted.
    EXPECT_EQ(pool->poolsDict.count("Prefabs/Role/Missing"), 0u);

    // Returned twice: the second return is ignored, so two spawns give two objects.
    GameObject* car = pool->Spawn(kCar);
    pool->Unspawn(kCar, car);
    pool->Unspawn(kCar, car);
    EXPECT_TRUE(logged("忽略重复回收"));
    EXPECT_EQ(pool->GetPoolSize(kCar), 1);
    // The pool holds one car, so this takes it and the next spawn has to build another. A doubled
    // entry would have given both callers the same object.
    GameObject* one = pool->Spawn(kCar);
    GameObject* two = pool->Spawn(kCar);
    EXPECT_NE(one, two);
}

TEST_F(PoolMgrTest, AutomaticReturnCountsRealTime) {
    // With a 2 s delay, scaled time would fail at both ends: at scale 4 the car would be gone
    // after 0.5 real seconds, and at 0.25 it would stay for 8. The checks at 1.9 s and 2.1 s catch
    // either.
    for (float scale : {0.25f, 1.0f, 4.0f}) {
        engine::Time::setTimeScale(scale);
        GameObject* car = pool->Spawn(kCar, nullptr, nullptr, 2.0f);
        driver.runFor(1.9f);
        EXPECT_TRUE(car->activeSelf()) << scale;
        driver.runFor(0.2f);
        EXPECT_FALSE(car->activeSelf()) << scale;
        EXPECT_EQ(pool->GetPoolSize(kCar), 1) << scale;
        // Empties the pool, so the next round builds a new car and again expects a size of exactly
        // 1.
        pool->ClearPool(kCar);
    }
}

TEST_F(PoolMgrTest, AutomaticReturnLeavesAnObjectThatChangedHands) {
    GameObject* car = pool->Spawn(kCar, nullptr, nullptr, 1.0f);
    pool->Unspawn(kCar, car);
    // The same object under a new owner, this time without a delay. The first spawn's timer still
    // ends at 1 s, and comparing pointers couldn't tell it that its loan is over.
    GameObject* newOwner = pool->Spawn(kCar);
    ASSERT_EQ(newOwner, car);
    // Runs well past the 1 s timer of the first spawn.
    driver.runFor(1.5f);
    EXPECT_TRUE(car->activeSelf());
    EXPECT_EQ(pool->GetPoolSize(kCar), 0);
}

TEST_F(PoolMgrTest, AutomaticReturnAfterTheSceneIsGoneDoesNothing) {
    pool->Spawn(kCar, nullptr, nullptr, 1.0f);
    // Has to be read before the load, which destroys the pool that this pointer refers to.
    const uint64_t oldPool = pool->instanceId(); // the new pool may take the old one's memory
    engine::SceneManager::LoadScene("Game");
    driver.step();
    PoolMgr* fresh = PoolMgr::getInstance();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh->instanceId(), oldPool);
    // The old pool's 1 s return falls due in here and must neither touch the dead pool nor put
    // anything into the new one.
    driver.runFor(1.5f);
    EXPECT_EQ(fresh->GetPoolSize(kCar), 0);
    // The new scene's pool starts empty and makes its own "Pool" object.
    GameObject* car = fresh->Spawn(kCar);
    fresh->Unspawn(kCar, car);
    EXPECT_EQ(car->parent()->name(), "Pool");
}

// Only recyclable components hear a spawn and a return, each once, whatever their class, on the first
// object of their classes and on later ones.
TEST_F(PoolMgrTest, EveryRecyclableComponentHearsEachSpawnAndReturnOnce) {
    constexpr const char* kMixed = "Prefabs/Test/Mixed";
    engine::ComponentTypes::Register<Counted>("Counted");
    engine::ComponentTypes::Register<Plain>("Plain");
    engine::TemplateNode node;
    node.name = "Mixed";
    for (const char* type : {"Plain", "Counted", "Recycled", "Plain", "Counted"})
        node.components.push_back({type, true, {}});
    engine::Resources::AddTemplate(kMixed, std::make_shared<engine::Template>(kMixed, node));
    for (int round = 0; round < 2; ++round) {
        GameObject* a = pool->Spawn(kMixed);
        GameObject* b = pool->Spawn(kMixed); // a second object of the same classes
        for (GameObject* g : {a, b}) pool->Unspawn(kMixed, g);
        // The first one returned comes out first, so a has now been spawned twice and b once, with
        // one return each. Different counts make a skipped or repeated call visible.
        ASSERT_EQ(pool->Spawn(kMixed), a);
        for (GameObject* g : {a, b}) {
            std::vector<Counted*> counted;
            // Walks all components because GetComponent gives a single one, and this object
            // carries two of the class.
            for (const auto& c : g->components())
                if (auto* o = dynamic_cast<Counted*>(c.get())) counted.push_back(o);
            ASSERT_EQ(counted.size(), 2u);
            for (Counted* o : counted) {
                EXPECT_EQ(o->spawns, g == a ? 2 : 1) << "round " << round;
                EXPECT_EQ(o->unspawns, 1) << "round " << round;
            }
            const auto& heard = g->GetComponent<Recycled>()->heard;
            EXPECT_EQ(std::count(heard.begin(), heard.end(), "spawn"), g == a ? 2 : 1);
            EXPECT_EQ(std::count(heard.begin(), heard.end(), "unspawn"), 1);
        }
        // Parks the last car too, since ClearPool destroys only what is in the pool. The frame
        // afterwards completes the removal, and the next round starts with new objects and counts
        // of zero.
        pool->Unspawn(kMixed, a);
        pool->ClearPool(kMixed);
        driver.step();
    }
}

TEST_F(PoolMgrTest, InitPoolMakesThatManyAndClearPoolForgets) {
    pool->InitPool(kCar, 3);
    EXPECT_EQ(pool->GetPoolSize(kCar), 3);
    GameObject* a = pool->Spawn(kCar);
    pool->ClearPool(kCar);
    EXPECT_EQ(pool->GetPoolSize(kCar), 0);
    EXPECT_EQ(pool->poolsDict.count(kCar), 0u);
    // Destroyed objects leave their parent by the end of the frame, so the child count below is
    // read after a step.
    driver.step();
    EXPECT_TRUE(engine::Ref<GameObject>(a)); // handed out: not the pool's to destroy
    // Of the three cars made, one was handed out and the two parked ones are gone; the "Pool"
    // object itself stays and is empty.
    EXPECT_EQ(GameObject::FindIncludingInactive("Pool")->children().size(), 0u);
}

} // namespace
