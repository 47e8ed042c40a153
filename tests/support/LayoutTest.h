// Test fixture that builds the game scene's full or compact layout on a fresh world, with waits in simulated time.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/GameTest.h"
#include "world/GameScene.h"

namespace prison::testing {

class LayoutTest : public GameTest {
protected:
    // Builds the layout (the compact one unless told) and runs one frame, so every object of
    // the scene has had Awake and Start. Fails the test when the template is missing.
    void BuildLayout(std::string_view scenePath = kCompactScenePath);

    // The scene object at a path of names from a top object ("GateMgr/GateWall_1"), inactive
    // ones included; nullptr (and a test failure) when there is none.
    engine::GameObject* Object(std::string_view path) const;
    template <class T>
    T* Get(std::string_view path) const {
        engine::GameObject* g = Object(path);
        T* c = g ? g->GetComponent<T>() : nullptr;
        if (g && !c) ADD_FAILURE() << "no such component on " << path;
        return c;
    }

    // Simulated seconds until pred() holds (checked before each frame); none on timeout.
    std::optional<float> TimeUntil(const std::function<bool()>& pred, float timeoutSeconds);
    // As TimeUntil, as an assertion: EXPECT_TRUE(WaitFor([&] { ... }, 10, "the van parks")).
    ::testing::AssertionResult WaitFor(const std::function<bool()>& pred, float timeoutSeconds,
                                       std::string_view what = "the condition");
};

} // namespace prison::testing
