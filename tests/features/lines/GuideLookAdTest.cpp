// The watch-for-diamonds offer: the gift by prison size, the rewarded video and closing.
#include <gtest/gtest.h>

#include <string>

#include "ads/LocalAdService.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "features/lines/GuideLookAd.h"
#include "features/lines/LinePanelTest.h"
#include "framework/events/EventCenter.h"
#include "framework/text/Localization.h"
#include "support/EventRecorder.h"
#include "ui/effects/UIEffect.h"

namespace prison {
namespace {

using engine::Driver;

// The offer's gift depends on the lines built, so the line fixture is reused for its wallet and
// BuildLinesUpTo.
class GuideLookAdTest : public testing::LinePanelTest {
protected:
    // Runs frames for up to 2 s until the panel exists, then one more so that it starts. Gives
    // null if it never appears, which callers must check.
    GuideLookAd* OpenOffer() {
        ui->ShowPanel("GuideLookAd", E_UI_Layer::Mid);
        driver.runUntil([] { return Driver::Find("GuideLookAd") != nullptr; }, 2.0f);
        driver.step();
        engine::GameObject* go = Driver::Find("GuideLookAd");
        return go ? go->GetComponent<GuideLookAd>() : nullptr;
    }
};

// zxishu[n - 1] x r in single precision, truncated; no line built counts as one line.
TEST_F(GuideLookAdTest, TheGiftGrowsWithTheLinesBuilt) {
    struct Case {
        int lastLine; // lines 0..lastLine built; -1 none
        // The pair for lastLine 2 shows the truncation: the factor is about 1.4, so 5 gives 7,
        // while 7 gives 9.8 and is cut to 9.
        int r, gift;
    } cases[] = {{-1, 5, 5}, {0, 5, 5}, {0, 15, 15}, {1, 5, 6}, {2, 5, 7}, {2, 7, 9}, {10, 15, 45}};
    ASSERT_FALSE(lines->GetLinesAlreadyBuild().has_value()) << "the fixture starts without lines";
    // Built lines carry over from case to case, so lastLine must never fall along the table and
    // the -1 case has to come first.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lastLine) + " " + std::to_string(c.r));
        if (c.lastLine >= 0) BuildLinesUpTo(c.lastLine);
        // Set before opening, since the gift is already fixed when OpenOffer returns. The lambda
        // keeps its own copy of r, as it is stored beyond this pass.
        GuideLookAd::Draw() = [r = c.r] { return r; };
        GuideLookAd* offer = OpenOffer();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->diamond, c.gift);
        EXPECT_EQ(Driver::text("GuideLookAd/Txt_diamond"), std::to_string(c.gift));
        // The old panel must be gone before the next pass, or OpenOffer would find it by name and
        // return the previous gift.
        offer->CloseUI();
        driver.step();
    }
}

// No video: the tip, nothing else. A video that fails to play: nothing. A completed one: the gift,
// its sound and burst, the watched-advert count, and the offer closes.
TEST_F(GuideLookAdTest, TheVideo) {
    BuildLinesUpTo(1);
    data->SetPlayerDiamonds(3);
    testing::EventRecorder events;
    events.Record<EventDefine::AdsWatched>();
    // With two lines built a draw of 10 gives 12, by the same factor that turns 5 into 6 in the
    // table above.
    GuideLookAd::Draw() = [] { return 10; };
    GuideLookAd* offer = OpenOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(Driver::text("GuideLookAd/title"), Localization::Get("GuideLookAd_1"));
    EXPECT_EQ(Driver::text("GuideLookAd/head"), Localization::Get("GuideLookAd_2"));
    EXPECT_EQ(Driver::sprite("GuideLookAd/btn_look"), "lookad_btn_sure_ch");

    // This click comes before rewardedReady is set, so it takes the path without a video.
    ASSERT_TRUE(Click("GuideLookAd/btn_look"));
    ASSERT_NE(UIEffect::Instance.get(), nullptr);
    EXPECT_EQ(UIEffect::Instance->txt_tip->text(), GuideLookAd::adsTips[1]);
    EXPECT_EQ(offer->diamond, 12);
    EXPECT_EQ(data->GetPlayerDiamonds(), 3);

    LocalAdService& service = LocalAdService::Get();
    service.rewardedReady = true;
    ASSERT_TRUE(Click("GuideLookAd/btn_look"));
    // A failed play leaves the offer open, and the next click depends on that.
    service.ReportRewardedPlayFailed({3, "network"});
    driver.step();
    EXPECT_NE(Driver::Find("GuideLookAd"), nullptr);
    EXPECT_EQ(data->GetPlayerDiamonds(), 3);

    // Set again so that this attempt does not depend on what the failed one left in the flag.
    service.rewardedReady = true;
    ASSERT_TRUE(Click("GuideLookAd/btn_look"));
    service.ReportRewardedClosed();
    driver.step();
    // The 3 diamonds held at the start plus the gift of 12, paid once.
    EXPECT_EQ(data->GetPlayerDiamonds(), 15);
    EXPECT_EQ(events.Count(EventDefine::AdsWatched), 1u);
    EXPECT_EQ(Driver::Find("GuideLookAd"), nullptr);
}

TEST_F(GuideLookAdTest, ClosingGrantsNothing) {
    BuildLinesUpTo(0);
    ASSERT_NE(OpenOffer(), nullptr);
    ASSERT_TRUE(Click("GuideLookAd/btn_close"));
    EXPECT_EQ(Driver::Find("GuideLookAd"), nullptr);
    EXPECT_EQ(data->GetPlayerDiamonds(), 0);
    // Such a log line would mean that a widget the code binds is missing from the panel's
    // template.
    EXPECT_EQ(loggedCount("template '"), 0);
}

} // namespace
} // namespace prison
