// Long-press button: a tap against a hold, the repeats, and sliding off during a hold.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/GameTest.h"
#include "ui/controls/ButtonExtension.h"

using namespace prison;

namespace {

// Puts simulated mouse input on a 200 by 100 ButtonExtension and counts which of its three events
// fire. SetUp hangs a listener on each event and runs one frame; an after-frame callback adds up
// simulated time, and each onPress stores the time reached so far. The tests then compare counts
// and times.
class ButtonExtensionTest : public prison::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* g = engine::GameObject::Create("btn_sj", canvas);
        g->AddComponent<engine::RectTransform>()->setSizeDelta({200, 100});
        g->AddComponent<engine::Image>();
        button = g->AddComponent<ButtonExtension>();
        button->onClick.AddListener([this] { ++clicks; });
        button->onPress.AddListener([this] { pressTimes.push_back(elapsed); });
        button->onPressUp.AddListener([this] { ++pressUps; });
        driver.setAfterFrame([this] { elapsed += driver.frameSeconds(); });
        driver.step();
        // The set-up frame has already added its own time, so the clock goes back to zero and
        // press times count from the start of the test.
        elapsed = 0;
    }
    ButtonExtension* button = nullptr;
    int clicks = 0, pressUps = 0;
    std::vector<float> pressTimes;
    float elapsed = 0;
};

TEST_F(ButtonExtensionTest, ShortTapIsOneClickAndNoPress) {
    ASSERT_TRUE(driver.hold("btn_sj", 0.5f)) << driver.lastError();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(pressTimes.empty());
    EXPECT_EQ(pressUps, 0);
}

TEST_F(ButtonExtensionTest, HoldRepeatsEachSecondThenReleasesWithoutAClick) {
    ASSERT_TRUE(driver.hold("btn_sj", 3.5f)) << driver.lastError();
    ASSERT_EQ(pressTimes.size(), 3u);
    // The clock moves on only after a frame, so a stored time can lag by one; the tolerance allows
    // for that.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(pressTimes[i], 1.0f * (i + 1), 0.1f) << i;
    EXPECT_EQ(pressUps, 1);
    EXPECT_EQ(clicks, 0);
    // The next tap is a click again.
    ASSERT_TRUE(driver.click("btn_sj"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonExtensionTest, SlidingOffDuringAHoldCancelsWithoutPressUpOrClick) {
    const engine::Vector2 centre = driver.rect("btn_sj")->center();
    engine::Input::SetMousePosition(centre);
    engine::Input::SetMouseButton(0, true);
    driver.runFor(1.5f);
    ASSERT_EQ(pressTimes.size(), 1u);
    engine::Input::SetMousePosition(centre + engine::Vector2{400, 0});
    // The mouse button is still down here: a hold that had not been cancelled would press again at
    // 2 s and 3 s.
    driver.runFor(2.0f);
    engine::Input::SetMouseButton(0, false);
    driver.steps(2);
    EXPECT_EQ(pressTimes.size(), 1u);
    EXPECT_EQ(pressUps, 0);
    EXPECT_EQ(clicks, 0);
}

} // namespace
