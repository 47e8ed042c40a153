// Tutorial steps 2 to 5 on the game layout of a new game, pressed through the real hit test; the skip.
#include <gtest/gtest.h>

#include <string>

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "guides/TutorialTest.h"
#include "ui/UIManager.h"
#include "world/prisoners/Prisoner.h"

namespace prison {
namespace {

using Key = GameGamePlayerPrefsKey;
using testing::Driver;

// Plays the start of the tutorial through simulated touches, once step by step and once ended by
// the skip button. Each step leads to the next: a tap through the overlay's hole opens the real
// panel, a second overlay offers copies of that panel's buttons, and upgrading then closing moves
// the tutorial on. Steps arrive some frames later, so the tests poll with a time limit before
// touching anything. bInGuideUIStage tells whether scene taps are blocked at each point.
class GateCellStepsTest : public testing::TutorialTest {};

// Steps 2 to 5 as a player plays them, up to the first-line step.
TEST_F(GateCellStepsTest, GateAndCellStepsByTouch) {
    ToGateStep();
    EXPECT_FALSE(data->bInGuideUIStage) << "the gate can be tapped";
    EXPECT_FALSE(Driver::shown("tag:CanvasTop") || Driver::shown("tag:CanvasBot"));
    // The hand has to be absent first; otherwise the wait below would succeed at once and say
    // nothing about its delayed appearance.
    EXPECT_FALSE(Driver::shown("tag:GuideGateUpgrade1/Target/tr_hand"));
    ASSERT_TRUE(WaitFor([] { return Driver::shown("tag:GuideGateUpgrade1/Target/tr_hand"); }, 3, "the hand"));
    TapHole("GuideGateUpgrade1");
    EXPECT_FALSE(open("GuideGateUpgrade1"));
    ASSERT_TRUE(WaitFor([] { return open("GuideGateUpgrade2"); }, 1, "the gate panel's step"));
    EXPECT_TRUE(data->bInGuideUIStage);
    driver.step();

    const std::string sj = "tag:GuideGateUpgrade2/content/hi_btn_sj",
                      close = "tag:GuideGateUpgrade2/content/hi_btn_close";
    EXPECT_FALSE(driver.click(close)) << "the close copy waits for the upgrade";
    // Confirms that the refused tap changed nothing, so the level of 1 below comes from the
    // upgrade copy alone.
    EXPECT_EQ(data->GetLvOfGate(0), 0);
    ASSERT_TRUE(Click(sj));
    EXPECT_EQ(data->GetLvOfGate(0), 1);
    EXPECT_FALSE(Driver::shown(sj));
    ASSERT_TRUE(Click(close));
    driver.step();
    EXPECT_FALSE(open("GatePanel"));
    EXPECT_TRUE(open("GuideGateUpgrade2")) << "emptied, it stays until the cell step";
    EXPECT_FALSE(Driver::shown("tag:GuideGateUpgrade2/content"));

    // The prisoner passes the gate, waits for a cell, and 1.5 s later the cell step flies there.
    ASSERT_TRUE(WaitFor([] { return open("GuideCeilUpgrade1"); }, 60, "the cell step"));
    driver.step();
    EXPECT_FALSE(open("GuideGateUpgrade2"));
    EXPECT_NE(ui->prisoner.get(), nullptr);
    EXPECT_TRUE(data->bInGuideUIStage) << "scene taps blocked during the flight";
    const auto flight = TimeUntil([&] { return !data->bInGuideUIStage; }, 2);
    ASSERT_TRUE(flight);
    // Measured from one frame after the step opened; the tolerance of 0.1 s absorbs that frame and
    // the polling.
    EXPECT_NEAR(*flight, 1.2f, 0.1f);
    ASSERT_TRUE(WaitFor([] { return Driver::shown("tag:GuideCeilUpgrade1/Target/tr_hand"); }, 3, "the hand"));
    // Read before the upgrade, because the check below expects one level more than whatever the
    // cells had, not a fixed number.
    const int cells = data->GetLvOfCeil();
    TapHole("GuideCeilUpgrade1");
    ASSERT_TRUE(WaitFor([] { return open("GuideCeilUpgrade2"); }, 1, "the cell panel's step"));
    driver.step();
    EXPECT_FALSE(open("GuideCeilUpgrade1"));
    const std::string csj = "tag:GuideCeilUpgrade2/content/hi_btn_sj",
                      cclose = "tag:GuideCeilUpgrade2/content/hi_btn_close";
    EXPECT_FALSE(driver.click(cclose));
    ASSERT_TRUE(Click(csj));
    EXPECT_EQ(data->GetLvOfCeil(), cells + 1);
    ASSERT_TRUE(Click(cclose));
    driver.step();
    EXPECT_FALSE(open("CeilPanel"));
    EXPECT_FALSE(open("GuideCeilUpgrade2"));
    // The line step counts as reached if its panel was requested, whether it opened or its
    // template was reported missing. The loop keeps a true value from the log and otherwise looks
    // for the panel on the system layer.
    bool lineStep = logged("panel template missing: UI/Guide/GuidePLineBuild");
    for (engine::GameObject* c : ui->system->children()) lineStep = lineStep || c->name() == "Guide/GuidePLineBuild";
    EXPECT_TRUE(lineStep);
}

// The skip ends the tutorial and lets the game run: line 0, the first prisoner at work, vans, the HUD.
TEST_F(GateCellStepsTest, SkipReleasesTheTutorialsHolds) {
    ToGatePanelStep();
    // Taken before the skip, so that the later wait proves new arrivals and not prisoners who were
    // already there.
    const int before = prisoners();
    ASSERT_TRUE(Click("tag:GuideGateUpgrade2/content/btn_skip"));
    driver.step();
    EXPECT_FALSE(open("GuideGateUpgrade2"));
    EXPECT_TRUE(open("GatePanel")) << "the panel stays open";
    EXPECT_EQ(GamePlayerPrefs::GetInt(Key::UserGuideComplete), 1);
    EXPECT_FALSE(data->bInGuideUIStage);
    const auto built = PLDataMgr::Instance->GetLinesAlreadyBuild();
    // Tests the result before reading through it, then requires exactly one built line, number 0.
    ASSERT_TRUE(built && built->size() == 1u && built->front() == 0);
    for (const char* part : {"tag:CanvasTop", "tag:CanvasBot", "tag:CanvasBot/RightBanner", "tag:CanvasBot/BomIcons"})
        EXPECT_TRUE(Driver::shown(part)) << part;
    EXPECT_TRUE(WaitFor([] { return GamePlayerPrefs::GetInt(Key::FirstFinishWork) == 1; }, 90,
                        "the first prisoner's first work cycle on line 0"));
    EXPECT_TRUE(WaitFor([&] { return prisoners() > before; }, 90, "a van with more prisoners"));
    // Checked last, after the work cycle and the van, so a cell step that was merely delayed would
    // have had time to open.
    EXPECT_FALSE(open("GuideCeilUpgrade1")) << "no cell step after a skip";
}

} // namespace
} // namespace prison
