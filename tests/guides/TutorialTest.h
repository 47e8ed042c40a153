// Fixture of the tutorial tests: a new game on the game layout, played through the real hit test up to a step.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/state/GameDataMgr.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "support/LayoutTest.h"
#include "guides/GuidePLineSteps.h"
#include "ui/UIManager.h"
#include "world/prisoners/Prisoner.h"

namespace prison::testing {

using engine::Driver;

inline const std::string kBuild = "tag:GuidePLineBuild";
inline const std::string kUp = "tag:GuidePLineUpgrade";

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

    GuidePLineBuild* build() const {
        engine::GameObject* g = engine::GameObject::FindWithTag("GuidePLineBuild");
        return g ? g->GetComponent<GuidePLineBuild>() : nullptr;
    }
    GuidePLineUpgrade* upgrade() const {
        engine::GameObject* g = engine::GameObject::FindWithTag("GuidePLineUpgrade");
        return g ? g->GetComponent<GuidePLineUpgrade>() : nullptr;
    }
    static bool continueShown(const std::string& step) { return Driver::shown(step + "/content/go_btn_continue"); }
    static std::string line(const std::string& step) { return Driver::text(step + "/content/Txt_jieshao"); }
    // Step 6 up to the centre's build copy: both talks by touch, the icon copy.
    void ToBuildCopy() {
        ASSERT_TRUE(WaitFor([] { return continueShown(kBuild); }, 3, "tips8's continue"));
        ASSERT_TRUE(Click(kBuild + "/touch"));
        ASSERT_TRUE(WaitFor([&] { return build()->wenanstage == 1; }, 60, "tips9"));
        ASSERT_TRUE(Click(kBuild + "/content/go_btn_continue"));
        ASSERT_TRUE(Click(kBuild + "/go_clickicon/tr_img_icon"));
        ASSERT_TRUE(WaitFor([] { return Driver::shown(kBuild + "/go_jianzao/hi_btn_jz"); }, 1, "the build copy"));
        driver.step(); // laid over the row's button once the rows are laid out
    }
    // Steps 6 and 7 up to the level copy in line 0's panel.
    void ToLevelCopy() {
        ToBuildCopy();
        ASSERT_TRUE(Click(kBuild + "/go_jianzao/hi_btn_jz"));
        ASSERT_TRUE(WaitFor([] { return Driver::shown(kBuild + "/go_jianzao/hi_btn_close"); }, 1, "the close copy"));
        ASSERT_TRUE(Click(kBuild + "/go_jianzao/hi_btn_close"));
        ASSERT_TRUE(WaitFor([&] { return upgrade() != nullptr; }, 60, "step 7"));
        driver.step();
        ASSERT_TRUE(WaitFor([] { return continueShown(kUp); }, 3, "tips13's continue"));
        ASSERT_TRUE(Click(kUp + "/content/go_btn_continue"));
        TapHole("GuidePLineUpgrade", "go_clickArea/Target");
        ASSERT_TRUE(WaitFor([&] { return upgrade()->wenanstage == 1; }, 1, "line 0's panel"));
        ASSERT_TRUE(WaitFor([] { return continueShown(kUp); }, 3, "tips14's continue"));
        ASSERT_TRUE(Click(kUp + "/content/go_btn_continue"));
        driver.step();
    }
    // Steps 2 to 7 by touch, up to the vending step.
    void ToVendingStep() {
        ToLineStep();
        ToLevelCopy();
        data->SetMoney(BigInteger::FromDouble(1e9));
        for (int i = 0; i < GuidePLineUpgrade::kPresses; ++i) ASSERT_TRUE(Click(kUp + "/go_shenji/hi_btn_jz"));
        ASSERT_TRUE(Click(kUp + "/go_shenji/hi_btn_close"));
        ASSERT_TRUE(WaitFor([] { return open("GuideVendingMachine1"); }, 1, "the vending step"));
        driver.step();
    }

    GameDataMgr* data = nullptr;
    UIManager* ui = nullptr;
};

} // namespace prison::testing
