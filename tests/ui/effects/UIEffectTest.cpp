// Tip banners: position, glow, restart on a second message, hiding; the reward bursts.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/GameTest.h"
#include "ui/effects/UIEffect.h"

using namespace prison;

namespace {

// Builds a small HUD with two tip banners and one particle burst, and follows them over simulated
// time. UIEffect is handed no references, so the objects carry the names it looks for and exist
// before its first frame. The tests show a message, let time pass and read the banner's text,
// height and active state.
class UIEffectTest : public prison::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* hud = engine::GameObject::Create("HUD", canvas);
        tip = child("Tip", hud);
        child("txt_tip", tip)->AddComponent<engine::Text>();
        glow = child("fx_ui_xiaoxitishi", tip);
        green = child("GreenTip", hud);
        // Set before the component is added, because this height is the resting place the green
        // tip starts from and returns to.
        green->transform()->setLocalPosition({0, -300, 0});
        child("Text", green)->AddComponent<engine::Text>();
        dollars = child("go_bomb_dollar_glow", hud)->AddComponent<engine::ParticleSystem>();
        effect = hud->AddComponent<UIEffect>();
        driver.step();
    }
    static engine::GameObject* child(const char* name, engine::GameObject* parent) {
        auto* g = engine::GameObject::Create(name, parent);
        g->AddComponent<engine::RectTransform>();
        return g;
    }
    float y(engine::GameObject* g) const { return g->transform()->localPosition().y; }
    engine::GameObject *tip = nullptr, *glow = nullptr, *green = nullptr;
    engine::ParticleSystem* dollars = nullptr;
    UIEffect* effect = nullptr;
};

TEST_F(UIEffectTest, TipRisesFromItsPlaceAndHidesBackAtTheOrigin) {
    struct Case {
        float x, y;
        bool glow;
    } cases[] = {{0, 0, false}, {0, 450, true}, {-20, 0, true}};
    // The cases share one banner, so each also shows that the run before it left no offset or glow
    // behind.
    for (const auto& c : cases) {
        UIEffect::Instance->ShowTip("no video", c.glow, c.x, c.y);
        EXPECT_EQ(driver.text("Tip"), "no video");
        EXPECT_FLOAT_EQ(y(tip), c.y);
        EXPECT_EQ(glow->activeSelf(), c.glow);
        driver.runFor(1.0f);
        // The rise is 100 from the given height, so 450 ends at 550, and it is over within the
        // first second; the banner hides at about 2 s.
        EXPECT_NEAR(y(tip), c.y + 100, 0.5f);
        EXPECT_NEAR(tip->transform()->localPosition().x, c.x, 0.01f);
        driver.runFor(1.1f);
        EXPECT_FALSE(tip->activeSelf());
        EXPECT_EQ(tip->transform()->localPosition(), engine::Vector3{});
    }
}

TEST_F(UIEffectTest, SecondTipReplacesTheTextAndStartsOver) {
    effect->ShowTip("first", false, 0, 450);
    driver.runFor(1.5f);
    effect->ShowTip("second", false, 0, 450);
    EXPECT_EQ(driver.text("Tip"), "second");
    EXPECT_FLOAT_EQ(y(tip), 450);
    driver.runFor(1.0f); // 2.5 s after the first: still shown, the second run goes on
    // The first message would have hidden the banner at 2 s, so its hiding must have been dropped
    // when the second began.
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_NEAR(y(tip), 550, 0.5f);
    driver.runFor(1.1f);
    EXPECT_FALSE(tip->activeSelf());
}

TEST_F(UIEffectTest, GreenTipRestsWhereItStoodAndStaysFourSeconds) {
    effect->ShowGreenTip("locked");
    EXPECT_EQ(driver.text("GreenTip"), "locked");
    driver.runFor(1.0f);
    // The green tip rises by 200, from -300 to -100, within a second.
    EXPECT_NEAR(y(green), -100, 0.5f);
    driver.runFor(1.5f);
    effect->ShowGreenTip("again"); // from its rest, not from where it stands
    EXPECT_FLOAT_EQ(y(green), -300);
    // Now 6.4 s after the first message and 3.9 s after the second: the four seconds count from
    // the latest one.
    driver.runFor(3.9f);
    EXPECT_TRUE(green->activeSelf());
    driver.runFor(0.2f);
    EXPECT_FALSE(green->activeSelf());
    EXPECT_FLOAT_EQ(y(green), -300);
}

TEST_F(UIEffectTest, BurstRestartsItsParticles) {
    effect->PlayBombDollarsEffect();
    EXPECT_TRUE(dollars->isPlaying());
    // The fixture creates only the dollar burst, so this call must cope with an absent particle
    // system and leave the other one playing.
    effect->PlayBombDiamondEffect(); // no diamond burst in this HUD: nothing happens
    EXPECT_TRUE(dollars->isPlaying());
}

} // namespace
