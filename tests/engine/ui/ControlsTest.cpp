// Toggles in a group, sliders as progress bars, group alpha.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "UiFixture.h"

namespace engine::testing {
namespace {

using ControlsTest = UiTest;

// Starts with toggle 0 on and clicks toggle 2, which must turn the first one off in the same
// click.
TEST_F(ControlsTest, OneToggleOfAGroupIsOn) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    Toggle* toggles[3];
    std::vector<std::pair<int, bool>> heard;
    for (int i = 0; i < 3; ++i) {
        RectTransform* r =
            node(std::string("tog").append(std::to_string(i)), nullptr, {-300.0f + 300 * i, 0}, {200, 200});
        toggles[i] = r->gameObject()->AddComponent<Toggle>();
        // The start state is set silently, before the toggle joins the group and before its
        // listener is added. `heard` therefore holds nothing but the effects of the click.
        toggles[i]->SetIsOnWithoutNotify(i == 0);
        toggles[i]->setGroup(group);
        toggles[i]->onValueChanged.AddListener([&heard, i](bool on) { heard.push_back({i, on}); });
    }
    EXPECT_TRUE(driver.click("tog2"));
    // The toggle that goes off reports before the one that goes on. Toggle 1 did not change and
    // stays silent.
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
    EXPECT_TRUE(driver.click("tog2")); // the last one on stays on
    EXPECT_TRUE(toggles[2]->isOn());
    // With this set, clicking the toggle that is on may leave the whole group off.
    group->allowSwitchOff = true;
    EXPECT_TRUE(driver.click("tog2"));
    EXPECT_TRUE(group->ActiveToggles().empty());
}

TEST_F(ControlsTest, SlidersClampAndTellOnlyChanges) {
    RectTransform* r = node("bar", nullptr, {0, 0}, {400, 20});
    auto* s = r->gameObject()->AddComponent<Slider>();
    s->minValue = 2;
    s->maxValue = 12;
    int calls = 0;
    s->onValueChanged.AddListener([&](float) { ++calls; });
    // `calls` is the running total after each case, not the number for that case. The second 7
    // changes nothing and keeps the total at 1, 20 is clamped to 12, and -1 is clamped to 2.
    struct {
        float set;
        float value;
        int calls;
    } cases[] = {{7, 7, 1}, {7, 7, 1}, {20, 12, 2}, {-1, 2, 3}};
    for (const auto& c : cases) {
        s->setValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.value) << c.set;
        EXPECT_EQ(calls, c.calls) << c.set;
    }
    s->wholeNumbers = true;
    s->setValue(4.6f);
    EXPECT_FLOAT_EQ(s->value(), 5.0f);
    // 4.6 rounded to 5, and (5 - 2) / (12 - 2) is 0.3.
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.3f);
}

TEST_F(ControlsTest, GroupAlphasMultiplyAndAHiddenGroupStillTakesPressesUnlessItBlocksNone) {
    RectTransform* panel = node("panel", nullptr, {0, 0}, {600, 600});
    auto* outer = canvas->AddComponent<CanvasGroup>();
    auto* inner = panel->gameObject()->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    inner->alpha = 0.5f;
    // The canvas group and the panel group multiply: 0.5 * 0.5. Once the inner group ignores its
    // parents, its own 0.5 is left.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(panel->gameObject()), 0.25f);
    inner->setIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(panel->gameObject()), 0.5f);
    inner->alpha = 0;
    // To the driver, a node with an effective alpha of 0 is not shown, even though its object is
    // active.
    EXPECT_FALSE(Driver::shown("panel"));
    EXPECT_EQ(EventSystem::RaycastTop({540, 960}), panel->gameObject()); // invisible, still there
    inner->setBlocksRaycasts(false);
    Canvas::RebuildAll();
    EXPECT_EQ(EventSystem::RaycastTop({540, 960}), nullptr);
}

} // namespace
} // namespace engine::testing
