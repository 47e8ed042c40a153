// A held handle answers what a plain Ref answers after every kind of destruction in the world.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "lines/HeldRef.h"
#include "support/EngineTest.h"

namespace prison {
namespace {

// Takes a HeldRef and a plain Ref to the same component through one list of world changes and
// compares their answers after each. The entries form a single sequence of holding, destroying and
// stepping the frame, so moving one changes what the later ones test.
struct Bar : engine::Component {};

using HeldRefTest = engine::test::EngineTest;

TEST_F(HeldRefTest, FollowsTheRefThroughEveryDestruction) {
    engine::GameObject* owner = engine::GameObject::Create("timer");
    engine::GameObject* other = engine::GameObject::Create("other");
    Bar* first = owner->AddComponent<Bar>();
    HeldRef<Bar> held;
    engine::Ref<Bar> ref;
    // Setting both handles in one place means a later difference comes from how they follow
    // destruction, not from what they were given.
    auto hold = [&](Bar* b) {
        held = b;
        ref = engine::Ref<Bar>(b);
    };
    auto frame = [] { engine::World::Get().Step(0.0f); };
    // The entries run later, in the loop, and capture by reference. Once owner is gone its raw
    // pointer dangles, so the entries after that must not use it; the freed-slots entry makes its
    // own object instead.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"held", [&] { hold(first); }},
        {"a frame", frame},
        {"another object destroyed", [&] { engine::GameObject::Destroy(other); }},
        {"its end of frame", frame},
        {"the component marked", [&] { engine::GameObject::Destroy(first); }},
        {"the component gone", frame},
        {"a new one held", [&] { hold(owner->AddComponent<Bar>()); }},
        {"its object marked", [&] { engine::GameObject::Destroy(owner); }},
        {"its object gone", frame},
        {"a component made in the freed slots", [&] { engine::GameObject::Create("later")->AddComponent<Bar>(); }},
        {"let go", [&] { hold(nullptr); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(held.get(), ref.get()) << "after " << what;
        // Asking again with nothing changed in between also covers an answer kept from the first
        // call.
        EXPECT_EQ(held.get(), ref.get()) << "asked twice after " << what;
    }
}

} // namespace
} // namespace prison
