// The stand-in with the fill "ready" over the game's HUD: adverts ready a second after each load,
// a shown one over everything for three seconds taking every touch, the banner bar at the bottom.
#include <gtest/gtest.h>

#include "ads/LocalAdScreen.h"
#include "ads/LocalAdService.h"
#include "ads/MyMetaVelm.h"
#include "engine/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui/MainPanelFixture.h"

namespace prison {
namespace {

class LocalAdScreenTest : public testing::MainPanelTest {
protected:
    void SetUp() override {
        testing::LayoutTest::SetUp();
        // Chosen before start(), so the game's first advert loads already run with this fill.
        LocalAdService::SetFill(AdFill::Ready);
        start();
    }
    LocalAdService& service() { return LocalAdService::Get(); }
    static engine::Vector2 centre() { return {engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f}; }
};

TEST_F(LocalAdScreenTest, AShownVideoCoversEverythingForThreeSecondsThenCloses) {
    EXPECT_TRUE(WaitFor([&] { return service().rewardedReady && service().interstitialReady; }, 1.2f,
                        "the first loads are ready"));
    const std::string button = testing::kBom + "TaskIcon";
    // Establishes that the button is on screen beforehand, so the refused click later can be put
    // down to the advert.
    ASSERT_TRUE(engine::Driver::shown(button));
    int completed = 0, notCompleted = 0;
    MyMetaVelm& ads = MyMetaVelm::Get();
    ASSERT_TRUE(ads.CheckHasVideo(VTYPE::VIDEO));
    // Counts both outcomes separately, so a repeated callback or one with the wrong result would
    // show up.
    ads.ShowVideo(VTYPE::VIDEO, [&](bool c) { ++(c ? completed : notCompleted); });
    driver.step();
    EXPECT_TRUE(engine::Driver::shown("LocalAdScreen/advert"));
    engine::GameObject* top = engine::EventSystem::RaycastTop(centre());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->name(), "advert");
    EXPECT_FALSE(driver.click(button)) << "the advert takes the touch";
    // The advert covers the HUD without registering as one of the game's own open panels.
    EXPECT_FALSE(data->IsUIPanelExist());

    // Together with the single step above this stays short of three seconds; the further 0.3 goes
    // past them, which pins the closing time from both sides.
    driver.runFor(2.8f);
    EXPECT_EQ(completed, 0);
    driver.runFor(0.3f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(notCompleted, 0);
    EXPECT_FALSE(engine::Driver::shown("LocalAdScreen/advert"));
    EXPECT_TRUE(driver.click(button)) << driver.lastError();
    EXPECT_TRUE(WaitFor([&] { return service().rewardedReady; }, 1.2f, "the next video is ready"));
}

TEST_F(LocalAdScreenTest, TheBannerIsABarOfOneHundredFiftyPixelsAtTheBottomWhileShown) {
    MyMetaVelm& ads = MyMetaVelm::Get();
    ads.ShowBannerADS(); // before it has loaded: nothing to draw yet
    driver.step();
    EXPECT_FALSE(engine::Driver::shown("LocalAdScreen/banner"));
    // No second show request is made: the one from before the load must be remembered and take
    // effect once the banner is ready.
    driver.runFor(1.1f);
    ASSERT_TRUE(engine::Driver::shown("LocalAdScreen/banner"));
    auto* bar = engine::GameObject::Find("banner")->GetComponent<engine::RectTransform>();
    const engine::Rect r = bar->screenRect();
    EXPECT_NEAR(r.height, LocalAdScreen::kBannerHeightPixels, 0.5f);
    // Screen rectangles are measured from the bottom edge, so a y of 0 means the bar rests on it.
    EXPECT_NEAR(r.y, 0.0f, 0.5f);
    EXPECT_NEAR(r.width, static_cast<float>(engine::Screen::width()), 0.5f);
    // It draws only: the HUD under it still takes touches.
    EXPECT_NE(engine::EventSystem::RaycastTop({r.x + r.width / 2, r.y + r.height / 2}), bar->gameObject());
    ads.CloseBannerADS();
    driver.step();
    EXPECT_FALSE(engine::Driver::shown("LocalAdScreen/banner"));
}

} // namespace
} // namespace prison
