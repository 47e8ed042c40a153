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

} // namespace
