// Tutorial steps 8 to 13 from the end of step 7 through the real hit test, and the first-release guide.
#include <gtest/gtest.h>

#include <string>

#include "data/state/GameDataMgr.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Binder.h"
#include "engine/ui/RectTransform.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "guides/TutorialTest.h"
#include "ui/CameraCtrl.h"
#include "ui/JaCenter.h"
#include "ui/MainPanel.h"
#include "ui/UIManager.h"
#include "ui/panels/PanelTest.h"
#include "world/characters/FirstReleaseCheck.h"
#include "world/facilities/VendingMachine.h"

namespace prison {
namespace {

using Key = GameGamePlayerPrefsKey;
using testing::Driver;

// Adds a machine finder to the shared tutorial fixture, which plays the earlier steps. The long
// test is one unbroken chain: each part starts from the state the previous step left, so its
// blocks cannot be reordered.
class LastStepsTest : public testing::TutorialTest {
protected:
    // Returns the first vending machine that is active in the scene, or null if there is none.
    // Inactive machines are skipped, since a tap could not reach them.
    static VendingMachine* machine() {
        for (const auto& o : engine::World::Get().objects())
            if (auto* vm = o->GetComponent<VendingMachine>(); vm && o->activeInHierarchy()) return vm;
        return nullptr;
    }
};

// Steps 8 to 13: the automatic continues of steps 8 and 10, the machine through its hole (not
// without money), the jail-centre building through its hole, the free security copy, the task-bar
// copy following a moving bar, the end of the chain.
TEST_F(LastStepsTest, StepsEightToThirteen) {
    ToVendingStep();
    EXPECT_TRUE(data->bInGuideUIStage) << "during the flight";
    // The limit is one second above the expected 10 s, so a slightly late continue fails on its
    // measured time instead of on a missing value.
    const auto auto8 = TimeUntil([] { return open("GuideVendingMachine2"); }, 11);
    ASSERT_TRUE(auto8);
    EXPECT_NEAR(*auto8, 10.0f, 0.1f);
    // The new step gets a frame to start. Only then is the guide flag down, which the tap on the
    // machine in the world needs.
    driver.step();
    EXPECT_FALSE(data->bInGuideUIStage);

    VendingMachine* vm = machine();
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(vm->isEffect) << "the one-off money of step 7";
    const auto hole = Driver::rect("tag:GuideVendingMachine2/Target");
    ASSERT_TRUE(hole && hole->width == 200 && hole->height == 350);
    // Both the shown money and the isEffect flag are taken away, so that the machine has nothing
    // to collect.
    vm->hide_money();
    vm->isEffect = false;
    driver.tap(hole->center());
    // An accepted tap closes this step within a frame, so a full second is ample to show that this
    // one was ignored.
    driver.runFor(1);
    EXPECT_TRUE(open("GuideVendingMachine2")) << "a machine without money ignores the tap";
    vm->CreateEffect();
    // Read after the money is put back and before the tap, so the rise comes from collecting. Only
    // a rise is checked, as the amount varies.
    const BigInteger before = data->GetPlayerDollars();
    driver.tap(hole->center());
    driver.step();
    EXPECT_FALSE(open("GuideVendingMachine2"));
    EXPECT_GT(data->GetPlayerDollars(), before) << "the lines' profit of 5 to 20 s";
    const auto next = TimeUntil([] { return open("GuideSafetyLevel1"); }, 1);
    ASSERT_TRUE(next);
    // Timed from the frame after the tap: the next step follows the collected money by about half
    // a second.
    EXPECT_NEAR(*next, 0.5f, 0.1f);

    const auto auto10 = TimeUntil([] { return open("GuideSafetyLevel2"); }, 11);
    ASSERT_TRUE(auto10);
    EXPECT_NEAR(*auto10, 10.0f, 0.1f);
    driver.step();
    EXPECT_FALSE(data->bInNonForceGuideStage);
    EXPECT_TRUE(Driver::shown("tag:GuideSafetyLevel2/Target/finger"));
    const auto building = Driver::rect("tag:GuideSafetyLevel2/Target");
    ASSERT_TRUE(building && building->width == 400 && building->height == 300);
    driver.tap(building->center());
    driver.step();
    ASSERT_TRUE(WaitFor([] { return open("GuideSafetyLevel3"); }, 1, "the security step"));
    driver.step();
    // Level and wallet are noted before the press. The copy lets the player go on to the close
    // without an upgrade being stored or paid for.
    const int jailLv = data->GetLvOfJail();
    const BigInteger wallet = data->GetPlayerDollars();
    ASSERT_TRUE(Click("tag:GuideSafetyLevel3/content/hi_btn_jz"));
    EXPECT_EQ(data->GetLvOfJail(), jailLv) << "nothing stored";
    EXPECT_EQ(data->GetPlayerDollars(), wallet) << "nothing paid";
    ASSERT_TRUE(Click("tag:GuideSafetyLevel3/content/hi_btn_close"));
    driver.step();
    // Closing through the copy has to close the real panel underneath too, not just the tutorial
    // step.
    EXPECT_FALSE(open("JailCenter"));

    ASSERT_TRUE(WaitFor([] { return Driver::shown("tag:GuideSafetyLevel4/taskBtn"); }, 2.5f, "the task-bar layer"));
    driver.step();
    engine::GameObject* bg = engine::Binder::FindChild(MainPanel::Instance->TaskBarGo.get(), "bg");
    ASSERT_NE(bg, nullptr);
    // Reads the rectangle without a check, so it may be used only while the path exists. The wait
    // above makes sure of that for the copy.
    auto centre = [](const std::string& path) { return Driver::rect(path)->center(); };
    EXPECT_EQ(centre("tag:GuideSafetyLevel4/taskBtn"), engine::RectTransform::Of(bg)->ComputeScreenRect().center());
    // Shifts the real bar by 40 units after the copy has been laid over it. A copy placed just
    // once would stay behind and fail the second comparison.
    bg->transform()->setLocalPosition(bg->transform()->localPosition() + engine::Vector3{0, -40, 0}); // still moving
    driver.steps(2);
    EXPECT_EQ(centre("tag:GuideSafetyLevel4/taskBtn"), engine::RectTransform::Of(bg)->ComputeScreenRect().center());
    EXPECT_TRUE(Driver::shown("tag:GuideSafetyLevel4/finger"));
    ASSERT_TRUE(Click("tag:GuideSafetyLevel4/taskBtn"));
    ASSERT_TRUE(Click("tag:GuideSafetyLevel4/layer_2/closeBtn"));
    driver.step();
    EXPECT_FALSE(open("GuideSafetyLevel4"));
    // The stored 1 is what keeps the tutorial from opening at the next scene start.
    EXPECT_EQ(GamePlayerPrefs::GetInt(Key::UserGuideComplete), 1);
    EXPECT_FALSE(data->bInGuideUIStage);
    // The HUD has to be whole again at the end, including the two groups inside the bottom canvas.
    for (const char* part : {"tag:CanvasTop", "tag:CanvasBot", "tag:CanvasBot/RightBanner", "tag:CanvasBot/BomIcons"})
        EXPECT_TRUE(Driver::shown(part)) << part;
    EXPECT_TRUE(ui->system->children().empty());
}

// Uses the plain panel fixture, since this guide does not belong to the tutorial chain. Here
// open() means that the object exists, not that it is visible: the guide is open for a while
// before its content shows.
class ReleaseGuideTest : public testing::PanelTest {
protected:
    static bool open(const char* tag) { return engine::GameObject::FindWithTag(tag) != nullptr; }
};

// The first release opens the guide only with nothing open; the camera follows the prisoner; the
// guide goes by itself 6 s after its text.
TEST_F(ReleaseGuideTest, FirstReleaseGuide) {
    // Marks the first release as not yet guided, so the check has something to open.
    GamePlayerPrefs::SetInt(Key::Guide_first_release, 0);
    FirstReleaseCheck* check = nullptr;
    for (const auto& o : engine::World::Get().objects())
        if (auto* c = o->GetComponent<FirstReleaseCheck>()) check = c;
    ASSERT_NE(check, nullptr);
    // A bare object takes the prisoner's place. It has the "Player" tag and a collider, and stands
    // at the check's own position.
    engine::GameObject* walker = engine::GameObject::Create("released");
    walker->setTag("Player");
    auto* body = walker->AddComponent<engine::BoxCollider>();
    walker->transform()->setPosition(check->transform()->position());
    ui->ShowGatePanel();
    driver.step();
    // The trigger is called by hand, so the test does not wait for physics. With the gate panel
    // open, this release must be refused without using the guide up.
    check->OnTriggerEnter(body);
    driver.step();
    EXPECT_FALSE(open("GuideReleasePrison")) << "not while a panel is open";
    // Empties the middle layer; the frame after it completes the removal before the next release
    // is tried.
    for (engine::GameObject* c : ui->mid->children()) engine::GameObject::Destroy(c);
    driver.step();
    check->OnTriggerEnter(body); // a later release
    driver.step();
    ASSERT_TRUE(open("GuideReleasePrison"));
    EXPECT_TRUE(data->bInNonForceGuideStage);
    ASSERT_TRUE(WaitFor([] { return CameraCtrl::Instance->isStart; }, 1.5f, "the follow"));
    // The camera must follow this very walker, not merely be in follow mode.
    EXPECT_EQ(CameraCtrl::Instance->player.get(), walker->transform());
    ASSERT_TRUE(WaitFor([] { return Driver::shown("tag:GuideReleasePrison/content"); }, 1.5f, "the talk"));
    // Timing starts when the text appears, not when the guide opens, because the camera move comes
    // first.
    const auto gone = TimeUntil([] { return !open("GuideReleasePrison"); }, 7);
    ASSERT_TRUE(gone);
    EXPECT_NEAR(*gone, 6.0f, 0.2f);
    EXPECT_FALSE(data->bInNonForceGuideStage);
    // The guide must also release the camera when it goes, or the view would keep following the
    // prisoner.
    EXPECT_FALSE(CameraCtrl::Instance->isStart);
}

} // namespace
} // namespace prison
