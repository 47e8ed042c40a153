// In a running game, the frame's layout (only what changed since the last pass) leaves at every
// frame exactly what a full layout pass leaves.
#include <gtest/gtest.h>

#include "e2e/GameRun.h"
#include "engine/ui/Canvas.h"
#include "support/LayoutSnapshot.h"

namespace prison::testing {
namespace {

using LayoutRefreshRunTest = GameRun;

TEST_F(LayoutRefreshRunTest, TheGamesLayoutIsThatOfAFullPassEveryFrame) {
    Boot(SmallPrison());
    for (int frame = 0; frame < 300; ++frame) {
        driver.step();
        engine::Canvas::Refresh(); // what the frame changed after its own layout
        const auto refreshed = engine::testing::LayoutSnapshot();
        engine::Canvas::RebuildAll();
        ASSERT_EQ(refreshed, engine::testing::LayoutSnapshot()) << "frame " << frame;
    }
}

} // namespace
} // namespace prison::testing
