// Fixture of the tutorial tests: a new game on the game layout, played through the real hit test up to a step.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/state/GameDataMgr.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "support/LayoutTest.h"
#include "ui/UIManager.h"
#include "world/prisoners/Prisoner.h"

namespace prison::testing {

using engine::Driver;

class TutorialTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        BuildLayout();
        driver.step();
        data = GameDataMgr::Instance.get();
        ui = UIManager::Instance.get();
        ASSERT_TRUE(data && ui);
    }
    static bool open(const char* tag) { return engine::GameObject::FindWithTag(tag) != nullptr; }
    ::testing::AssertionResult Click(const std::string& path) {
        if (driver.click(path)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << driver.lastError();
    }
    // A tap at the centre of a step's hole, where the scene object lies under it.
    void TapHole(const std::string& step, const std::string& hole_ = "Target") {
        const auto hole = Driver::rect("tag:" + step + "/" + hole_);
        ASSERT_TRUE(hole && hole->width == 400 && hole->height == 400) << step;
        driver.tap(hole->center());
        driver.step();
    }
    // Step 1 by its continue button, then the wait for the first prisoner at the gate.
    void ToGateStep() {
        const std::string next = "tag:GuidePanel1/content/go_btn_continue";
        for (int line = 0; line < 4; ++line) {
            ASSERT_TRUE(WaitFor([&] { return Driver::shown(next); }, 3, "the continue button"));
            ASSERT_TRUE(Click(next));
        }
        ASSERT_TRUE(WaitFor([] { return open("GuideGateUpgrade1"); }, 60, "the gate step"));
        driver.step(); // it starts
    }
    // Steps 2 and 3 up to the copies of the gate panel.
    void ToGatePanelStep() {
        ToGateStep();
        ASSERT_TRUE(WaitFor([] { return Driver::shown("tag:GuideGateUpgrade1/Target/tr_hand"); }, 3, "the hand"));
        TapHole("GuideGateUpgrade1");
        ASSERT_TRUE(WaitFor([] { return open("GuideGateUpgrade2"); }, 1, "the gate panel's step"));
        driver.step();
    }
    static int prisoners() {
        int n = 0;
        for (const auto& o : engine::World::Get().objects())
            if (o->GetComponent<Prisoner>() && !o->isDestroyPending()) ++n;
        return n;
    }

    // Steps 2 to 5 by touch, up to the first-line step.
    void ToLineStep() {
        ToGatePanelStep();
        ASSERT_TRUE(Click("tag:GuideGateUpgrade2/content/hi_btn_sj"));
        ASSERT_TRUE(Click("tag:GuideGateUpgrade2/content/hi_btn_close"));
        ASSERT_TRUE(WaitFor([] { return Driver::shown("tag:GuideCeilUpgrade1/Target/tr_hand"); }, 60, "the cell step"));
        TapHole("GuideCeilUpgrade1");
        ASSERT_TRUE(WaitFor([] { return open("GuideCeilUpgrade2"); }, 1, "the cell panel's step"));
        driver.step();
        ASSERT_TRUE(Click("tag:GuideCeilUpgrade2/content/hi_btn_sj"));
        ASSERT_TRUE(Click("tag:GuideCeilUpgrade2/content/hi_btn_close"));
        ASSERT_TRUE(WaitFor([] { return open("GuidePLineBuild"); }, 1, "the first-line step"));
        driver.step();
    }

    GameDataMgr* data = nullptr;
    UIManager* ui = nullptr;
};

} // namespace prison::testing
