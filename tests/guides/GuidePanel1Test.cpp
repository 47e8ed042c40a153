// The tutorial's opening step on the game layout of a new game: the talk by itself and by touch, the fly-in, the
// hand-over.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "data/state/GameDataMgr.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/Localization.h"
#include "guides/GuidePanel1.h"
#include "support/LayoutTest.h"
#include "ui/UIManager.h"
#include "ui/panels/PanelParts.h"

namespace prison {
namespace {

using Key = GameGamePlayerPrefsKey;
using engine::Driver;

const char* const kLine = "tag:GuidePanel1/content/Txt_jieshao";
const char* const kContinue = "tag:GuidePanel1/content/go_btn_continue";

float wrapped(float a) { return std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f); }

class GuidePanel1Test : public testing::LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // The next step on its own, so that the hand-over can be seen.
        std::string error;
        engine::Resources::AddTemplate(
            "UI/Guide/GuideGateUpgrade1",
            engine::Template::Parse("UI/Guide/GuideGateUpgrade1",
                                    {{"name", "GuideGateUpgrade1"}, {"components", {{{"type", "RectTransform"}}}}},
                                    &error));
    }
    GuidePanel1* Start() {
        BuildLayout();
        driver.step(); // the step starts in the frame after the game state opened it
        engine::GameObject* go = engine::GameObject::FindWithTag("GuidePanel1");
        return go ? go->GetComponent<GuidePanel1>() : nullptr;
    }
    // Seconds until the step reaches a stage.
    std::optional<float> UntilStage(GuidePanel1* g, int stage, float timeout) {
        return TimeUntil([&] { return g->stage == stage; }, timeout);
    }
};

// Nobody touches: the lines change at 10, 22 and 34 s, the fly-in starts at 46 s and ends at the gate.
TEST_F(GuidePanel1Test, UntouchedTheTalkAndTheFlyInRunByThemselves) {
    GuidePanel1* g = Start();
    ASSERT_NE(g, nullptr);
    GameDataMgr* data = GameDataMgr::Instance.get();
    EXPECT_TRUE(data->bInGuideUIStage);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Key::UserGuideComplete, -1), 0);
    EXPECT_FALSE(Driver::shown("tag:CanvasTop") || Driver::shown("tag:CanvasBot"));
    EXPECT_EQ(Driver::text("tag:GuidePanel1/content/txt_warden"), Localization::Get("GuidePanel1_tips1"));
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 107.0f);
    EXPECT_LT(engine::Vector3::Distance(cam->transform()->position(), {22.2f, 179.8f, 4}), 1e-3f);

    float elapsed = 0;
    for (int stage = 2; stage <= 4; ++stage) {
        const auto t = UntilStage(g, stage, 15);
        ASSERT_TRUE(t) << stage;
        elapsed += *t;
        EXPECT_NEAR(elapsed, 10.0f + 12.0f * static_cast<float>(stage - 2), 0.1f) << stage;
        driver.runFor(1.5f);
        elapsed += 1.5f;
        EXPECT_EQ(Driver::text(kLine), Localization::Get("GuidePanel1_tips" + std::to_string(stage + 1)));
        EXPECT_TRUE(Driver::shown(kContinue));
    }
    const auto flight = TimeUntil([] { return !Driver::shown("tag:GuidePanel1/content"); }, 15);
    ASSERT_TRUE(flight);
    EXPECT_NEAR(elapsed + *flight, 46.0f, 0.1f);
    ASSERT_TRUE(UntilStage(g, 5, 3.2f));
    const engine::Vector3 pos = cam->transform()->position(), rot = cam->transform()->eulerAngles();
    EXPECT_LT(engine::Vector3::Distance(pos, {176.2f, 122.4f, 109.7f}), 1e-3f);
    EXPECT_NEAR(wrapped(rot.x), 36.0f, 0.01f);
    EXPECT_NEAR(wrapped(rot.y), wrapped(-130.0f), 0.01f);
    EXPECT_NEAR(wrapped(rot.z + 0.005f), 0.005f, 0.01f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 22.0f);
    EXPECT_TRUE(data->bInGuideUIStage);
}

// A prisoner held at the gate during the talk opens the next step only at the first check after the fly-in.
TEST_F(GuidePanel1Test, APrisonerHeldDuringTheTalkWaitsForTheFlyIn) {
    GuidePanel1* g = Start();
    ASSERT_NE(g, nullptr);
    engine::Ref<engine::GameObject> step(g->gameObject());
    // The first van's prisoner reaches the gate and is held there while the warden talks.
    ASSERT_TRUE(WaitFor([&] { return g->bPrisonerArriveGate; }, 45, "the first prisoner at the gate"));
    EXPECT_LT(g->stage, 5);
    ASSERT_TRUE(UntilStage(g, 5, 50));
    UIManager* ui = UIManager::Instance.get();
    EXPECT_TRUE(step);
    const auto handOver = TimeUntil([&] { return !step; }, 1);
    ASSERT_TRUE(handOver);
    EXPECT_LE(*handOver, 0.5f + 1e-3f);
    ASSERT_EQ(ui->system->children().size(), 1u);
    EXPECT_EQ(ui->system->children()[0]->name(), "Guide/GuideGateUpgrade1");
}

// Touches: nothing while a line is typed, the button 0.5 s after the typing, then a touch or the button continues.
// Opened in one frame, started in the next: in between its continue button is not there to press
// (nor drawn) before the first line is typed.
TEST_F(GuidePanel1Test, TheContinueIsHiddenBeforeTheStepStarts) {
    BuildLayout();
    ASSERT_NE(Driver::Find(kContinue), nullptr);
    EXPECT_FALSE(Driver::shown(kContinue));
}

TEST_F(GuidePanel1Test, TouchedTheLinesGoOnOnlyOnceTheButtonShows) {
    GuidePanel1* g = Start();
    ASSERT_NE(g, nullptr);
    driver.runFor(0.3f);
    EXPECT_FALSE(Driver::shown(kContinue));
    ASSERT_TRUE(driver.click("tag:GuidePanel1/touch")) << driver.lastError();
    EXPECT_EQ(g->stage, 1) << "a touch while typing does nothing";
    const auto shown = TimeUntil([] { return Driver::shown(kContinue); }, 3);
    ASSERT_TRUE(shown);
    EXPECT_NEAR(0.3f + 2 * driver.frameSeconds() + *shown, 1.3f, 0.1f);
    ASSERT_TRUE(driver.click("tag:GuidePanel1/touch")) << driver.lastError();
    EXPECT_EQ(g->stage, 2);
    ASSERT_TRUE(TimeUntil([] { return Driver::shown(kContinue); }, 3));
    ASSERT_TRUE(driver.click(kContinue)) << driver.lastError();
    EXPECT_EQ(g->stage, 3);
    // The manual continue moved the automatic one: 12 s from the touch, not 10 s from the start.
    const auto automatic = UntilStage(g, 4, 15);
    ASSERT_TRUE(automatic);
    EXPECT_GT(*automatic, 10.0f);
    ASSERT_TRUE(TimeUntil([] { return Driver::shown(kContinue); }, 3));
    ASSERT_TRUE(driver.click(kContinue)) << driver.lastError();
    EXPECT_FALSE(Driver::shown("tag:GuidePanel1/content"));
    // The talk box is gone: neither a touch nor the pending automatic continue restarts the fly-in.
    EXPECT_FALSE(driver.click(kContinue));
    ASSERT_TRUE(driver.click("tag:GuidePanel1/touch")) << driver.lastError();
    // The step may hand over to the next one (and go) once the fly-in has ended: read it while it lives.
    engine::Ref<GuidePanel1> held(g);
    int last = g->stage;
    driver.runUntil([&] {
        if (held) last = held->stage;
        return false;
    }, 13);
    EXPECT_EQ(last, 5);
}

// A panel that takes a step over calls the step's killAllTweens (through GuideStepHooks) before it goes.
TEST_F(GuidePanel1Test, APanelTakingTheStepOverStopsItsAnimations) {
    struct Probe : engine::Component, GuideStepHooks {
        int calls = 0;
        void killAllTweens() override { ++calls; }
    };
    BuildLayout();
    engine::GameObject* step = engine::GameObject::Create("step", UIManager::Instance->system.get());
    step->setTag("GuideProbe");
    Probe* probe = step->AddComponent<Probe>();
    EXPECT_TRUE(panels::RemoveGuide("GuideProbe"));
    EXPECT_EQ(probe->calls, 1);
    EXPECT_TRUE(step->isDestroyPending());
}

// A finished tutorial opens nothing at scene start.
TEST_F(GuidePanel1Test, NoGuideOnceTheTutorialIsComplete) {
    GamePlayerPrefs::SetInt(Key::UserGuideComplete, 1);
    EXPECT_EQ(Start(), nullptr);
    driver.runFor(1);
    EXPECT_TRUE(UIManager::Instance->system->children().empty());
    EXPECT_TRUE(Driver::shown("tag:CanvasTop"));
}

} // namespace
} // namespace prison
