// The layout fixture.
#include "support/LayoutTest.h"

#include "engine/Time.h"
#include "engine/World.h"

namespace prison::testing {

// Builds a scene, finds objects in it by path and waits on conditions in simulated time.
// BuildLayout comes first, since Object searches the current world. WaitFor only words the result
// of TimeUntil, which steps the driver's frames.
void LayoutTest::BuildLayout(std::string_view scenePath) {
    ASSERT_TRUE(GameScene::Build(scenePath)) << "no scene template " << scenePath;
    driver.step();
}

engine::GameObject* LayoutTest::Object(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view top = path.substr(0, slash);
    for (const auto& o : engine::World::Get().objects()) {
        // An object awaiting destruction is still listed and could otherwise be returned in place
        // of a live one with the same name.
        if (o->parent() || o->isDestroyPending() || o->name() != top) continue;
        if (slash == std::string_view::npos) return o.get();
        // A miss here goes on to the next top object, as several may share the name.
        if (engine::Transform* t = o->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    ADD_FAILURE() << "no scene object " << path;
    return nullptr;
}

std::optional<float> LayoutTest::TimeUntil(const std::function<bool()>& pred, float timeoutSeconds) {
    const double start = engine::Time::timeAsDouble();
    if (!driver.runUntil(pred, timeoutSeconds)) return std::nullopt;
    return static_cast<float>(engine::Time::timeAsDouble() - start);
}

::testing::AssertionResult LayoutTest::WaitFor(const std::function<bool()>& pred, float timeoutSeconds,
                                               std::string_view what) {
    // Tests that a time is present, not its value: a condition that already holds gives 0 s and
    // still succeeds.
    if (auto t = TimeUntil(pred, timeoutSeconds))
        return ::testing::AssertionSuccess() << what << " after " << *t << " s";
    return ::testing::AssertionFailure() << what << " did not happen within " << timeoutSeconds << " s";
}

} // namespace prison::testing
