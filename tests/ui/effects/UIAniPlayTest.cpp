// Frame animation: the dropped remainder, ends with and without looping, stop and rewind.
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "support/GameTest.h"
#include "ui/effects/UIAniPlay.h"

using namespace prison;

namespace {

// Steps a UIAniPlay through three sprites and checks which frame it shows. The sprites are named
// f0 to f2 and are 10, 20 and 30 wide, so both the name and the size on the image tell the frame.
// The tests set mCurFrame directly, choose a direction and let a measured time pass.
class UIAniPlayTest : public prison::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        auto* g = engine::GameObject::Create("anim");
        image = g->AddComponent<engine::Image>();
        ani = g->AddComponent<UIAniPlay>();
        for (int i = 0; i < 3; ++i) {
            auto s = std::make_shared<engine::Sprite>();
            s->name = "f" + std::to_string(i);
            s->width = 10 * (i + 1);
            s->height = 10;
            ani->SpriteFrames.push_back(s);
        }
    }
    engine::Image* image = nullptr;
    UIAniPlay* ani = nullptr;
};

TEST_F(UIAniPlayTest, StepsSlightlySlowerThanItsRateBecauseTheRestIsDropped) {
    ani->Loop = true;
    ani->AutoPlay = true;
    driver.step(0.1f); // starts, playing forwards from frame 0
    EXPECT_TRUE(ani->IsPlaying);
    int changes = 0, last = ani->mCurFrame;
    for (int i = 0; i < 100; ++i) { // 10 s at 0.1 s a frame: a change every third frame, not every second
        driver.step(0.1f);
        if (ani->mCurFrame != last) ++changes;
        last = ani->mCurFrame;
    }
    // A frame must last more than 0.2 s: two steps only reach it, the third passes it, and the 0.1
    // s over is thrown away. That makes 100 / 3 = 33 changes; keeping the rest would give about
    // 50.
    EXPECT_EQ(changes, 33);
    EXPECT_EQ(image->sprite, "f" + std::to_string(ani->mCurFrame));
    EXPECT_EQ(image->spriteSize.x, 10.0f * (ani->mCurFrame + 1));
}

TEST_F(UIAniPlayTest, EndsWithoutLoopStayOnTheEndFrame) {
    struct Case {
        bool reverse, loop;
        int startFrame, frameAfter;
        bool playing;
    } cases[] = {
        {false, false, 2, 2, false}, {false, true, 2, 0, true}, {true, false, 0, 0, false}, {true, true, 0, 2, true}};
    // The first frame has to be over before a case calls Play, since without AutoPlay the
    // animation comes out of it stopped.
    driver.step();
    for (const auto& c : cases) {
        ani->Loop = c.loop;
        ani->mCurFrame = c.startFrame;
        c.reverse ? ani->PlayReverse() : ani->Play();
        // Just over one frame's time, so the animation takes exactly one step from the end frame.
        driver.step(0.21f);
        EXPECT_EQ(ani->mCurFrame, c.frameAfter) << c.reverse << c.loop;
        EXPECT_EQ(ani->IsPlaying, c.playing) << c.reverse << c.loop;
        // Time left over from this case would bring the next one's step forward.
        ani->mDelta = 0;
    }
}

TEST_F(UIAniPlayTest, StopShowsFrameZeroEvenBackwardsAndResumeKeepsTheDirection) {
    driver.step();
    EXPECT_FALSE(ani->IsPlaying); // no AutoPlay: stopped at start
    ani->mCurFrame = 2;
    ani->PlayReverse();
    driver.step(0.21f);
    EXPECT_EQ(ani->mCurFrame, 1);
    ani->Pause();
    // Long enough for two frame changes if the pause did not hold.
    driver.step(0.5f);
    EXPECT_EQ(ani->mCurFrame, 1);
    ani->Resume();
    driver.step(0.21f);
    // Going on backwards leads from 1 to 0; a resume that turned forwards would show 2.
    EXPECT_EQ(ani->mCurFrame, 0);
    ani->mCurFrame = 2;
    ani->Stop();
    EXPECT_EQ(ani->mCurFrame, 0);
    EXPECT_EQ(image->sprite, "f0");
    ani->mCurFrame = 2;
    ani->Rewind();
    EXPECT_TRUE(ani->IsPlaying);
    EXPECT_TRUE(ani->Foward);
    EXPECT_EQ(image->sprite, "f0");
}

} // namespace
