// Delayed calls bound to an object: several at once, kept while it is hidden or parked, dropped when it is destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace {

using namespace engine;

struct Host : Component {};

using DelayedCallTest = test::EngineTest;

TEST_F(DelayedCallTest, SeveralPerOwnerKeptWhileHiddenDroppedWithTheOwner) {
    GameObject* pool = objectAt("pool", {});
    auto* hidden = objectAt("hidden", {})->AddComponent<Host>();
    auto* parked = objectAt("parked", {})->AddComponent<Host>();
    auto* doomed = objectAt("doomed", {})->AddComponent<Host>();
    std::vector<std::string> fired;
    for (const char* key : {"a", "b", "a"})
        hidden->Invoke([&, key] { fired.push_back(std::string("hidden ") + key); }, 0.5f, key);
    parked->Invoke([&] { fired.push_back("parked"); }, 0.5f);
    doomed->Invoke([&] { fired.push_back("doomed"); }, 0.5f);

    hidden->gameObject()->SetActive(false);
    parked->gameObject()->SetParent(pool);
    pool->SetActive(false);
    GameObject::Destroy(doomed->gameObject(), 0.2f); // goes before its call is due
    frame(0.3f);
    EXPECT_TRUE(fired.empty());
    frame(0.3f);
    EXPECT_EQ(fired, (std::vector<std::string>{"hidden a", "hidden b", "hidden a", "parked"}));
    frame(1.0f);
    EXPECT_EQ(fired.size(), 4u);
}

// A call that is not due passes over its owner only while nothing was marked for destruction since
// the owner was last looked at: a destruction, between frames or by a call, drops the destroyed
// owner's calls at the next run, and a call queued since the last run is looked at in the next one.
TEST_F(DelayedCallTest, CallsOfAnOwnerDestroyedWhileTheyWaitAreDroppedAtTheNextRun) {
    auto* first = objectAt("first", {})->AddComponent<Host>();
    auto* killer = objectAt("killer", {})->AddComponent<Host>();
    auto* second = objectAt("second", {})->AddComponent<Host>();
    // The components of both objects are held past their destruction, so that they can still be asked.
    const auto keepFirst = first->gameObject()->components();
    const auto keepSecond = second->gameObject()->components();
    bool fired = false;
    first->Invoke([&] { fired = true; }, 100.0f, "k");
    killer->Invoke([&] { GameObject::Destroy(first->gameObject()); }, 0.5f);
    second->Invoke([&] { fired = true; }, 100.0f, "k");
    frame(0.1f);
    frame(0.1f);
    EXPECT_TRUE(first->IsInvoking("k"));
    frame(0.5f); // the killer's call destroys first, whose call the walk has passed over
    frame(0.1f);
    EXPECT_FALSE(first->IsInvoking("k"));
    EXPECT_TRUE(second->IsInvoking("k"));
    GameObject::Destroy(second->gameObject());
    frame(0.1f);
    frame(0.1f);
    EXPECT_FALSE(second->IsInvoking("k"));

    Host loose; // not the engine's: its calls are dropped at the first run
    loose.Invoke([&] { fired = true; }, 100.0f, "k");
    EXPECT_TRUE(loose.IsInvoking("k"));
    frame(0.1f);
    EXPECT_FALSE(loose.IsInvoking("k"));
    frame(200.0f);
    EXPECT_FALSE(fired);
}

// While no call is due and none was queued or destroyed since the last run, the calls are left
// waiting: each still runs in the first frame at or past its time, whatever the order they were
// queued in, and one queued by a call, or between frames, from its own time on.
TEST_F(DelayedCallTest, EachCallRunsInTheFirstFrameAtOrPastItsTime) {
    auto* host = objectAt("host", {})->AddComponent<Host>();
    std::vector<std::string> fired;
    int at = 0;
    auto note = [&](std::string what) {
        return [&fired, &at, what] { fired.push_back(what + "@" + std::to_string(at)); };
    };
    host->Invoke(note("late"), 1.05f);
    host->Invoke(note("soon"), 0.25f);
    host->Invoke(
        [&] {
            note("mid")();
            host->Invoke(note("chained"), 0.15f);
        },
        0.45f);
    for (at = 1; at <= 12; ++at) {
        if (at == 6) host->Invoke(note("between"), 0.05f);
        frame(0.1f);
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"soon@3", "mid@5", "between@6", "chained@7", "late@11"}));
}

} // namespace
