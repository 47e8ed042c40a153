// Value animations: timing, easing, loops, sequences, pause and kill, and death with the target.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/anim/Animate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

// Each test gets a newly reset world with one object in it. The driver is built with 0.1, so
// runFor(0.5f) amounts to five steps of a tween. Tests change the object through t and read back
// what the running tweens wrote to it.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetQuiet(true);
        World::Get().Reset(1);
        object = GameObject::Create("object");
        t = object->transform();
    }
    // Runs before the fixture's members are destroyed, so the driver still exists during this
    // reset. The object and t are plain pointers that nothing here deletes.
    void TearDown() override { World::Get().Reset(1); }
    GameObject* object = nullptr;
    Transform* t = nullptr;
    Driver driver{0.1f};
};

TEST_F(TweenTest, MovesEaseAndEndExactly) {
    struct {
        Ease ease;
        // The eased fraction at half time, times the distance of 10: out-quadratic gives 1 - 0.5 *
        // 0.5 = 0.75, in-exponential gives 2 to the power -5 = 0.03125.
        float atHalf;
    } cases[] = {{Ease::Linear, 5.0f}, {Ease::OutQuad, 7.5f}, {Ease::InExpo, 10.0f * 0.03125f}};
    for (const auto& c : cases) {
        // Without this the second case would start at 10, where the first one ended, and have no
        // distance to cover.
        t->setLocalPosition({});
        Tween tw = Animate::LocalMove(t, {10, 0, 0}, 1.0f).SetEase(c.ease);
        driver.runFor(0.5f);
        EXPECT_NEAR(t->localPosition().x, c.atHalf, 1e-3f) << static_cast<int>(c.ease);
        // Comes to 1.1 s in all, one step past the duration, so rounding in the summed steps can't
        // leave the tween just short of its end.
        driver.runFor(0.6f);
        EXPECT_FLOAT_EQ(t->localPosition().x, 10.0f);
        EXPECT_FALSE(tw.IsActive()); // killed once complete
    }
    // The default easing is out-quadratic.
    t->setLocalPosition({});
    // The returned handle is dropped at once; the animation runs on without it.
    Animate::LocalMove(t, {10, 0, 0}, 1.0f);
    driver.runFor(0.5f);
    EXPECT_NEAR(t->localPosition().x, 7.5f, 1e-3f);
}

// Each angle turns the short way round (350 to 10 is +20, not -340) and ends on the asked rotation.
TEST_F(TweenTest, RotationsTakeTheShortWayAndEndExactly) {
    t->setEulerAngles({90, 350, 0});
    Animate::Rotate(t, {36, 10, 0}, 1.0f).SetEase(Ease::Linear);
    driver.runFor(0.5f);
    const Vector3 half = t->eulerAngles();
    // A linear halfway point: x goes from 90 to 36, so 90 - 27 = 63, and y has turned 10 of its 20
    // degrees, from 350 to 360, which folds to 0.
    EXPECT_NEAR(half.x, 63.0f, 0.01f);
    EXPECT_NEAR(std::fmod(half.y + 360.0f, 360.0f), 0.0f, 0.01f);
    driver.runFor(0.6f);
    const Quaternion q = t->rotation(), end = Quaternion::Euler({36, 10, 0});
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared: 1 means equal, whichever sign came out.
    EXPECT_NEAR(std::fabs(q.x * end.x + q.y * end.y + q.z * end.z + q.w * end.w), 1.0f, 1e-5f);
}

TEST_F(TweenTest, RelativeMovesStartWhereTheTargetIsWhenTheyFirstRun) {
    t->setLocalPosition({0, 50, 0});
    Tween up = Animate::LocalMoveY(t, 100, 1.0f).SetRelative().SetEase(Ease::Linear);
    t->setLocalPosition({0, 60, 0}); // moved before the first frame: the start is 60
    driver.runFor(1.0f);
    // 60 + 100; a start taken when the tween was created would give 150.
    EXPECT_FLOAT_EQ(t->localPosition().y, 160.0f);
}

TEST_F(TweenTest, LoopsYoyoAndRestart) {
    Tween yoyo = Animate::LocalMoveY(t, 10, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // The first pass takes y from 0 to 10, and half of the second brings it back to 5. At 2.5 s
    // the third pass is halfway out from 0.
    driver.runFor(1.5f);
    EXPECT_NEAR(t->localPosition().y, 5.0f, 1e-3f); // on the way back
    driver.runFor(1.0f);
    EXPECT_NEAR(t->localPosition().y, 5.0f, 1e-3f); // and out again
    EXPECT_TRUE(yoyo.IsPlaying());
    // Endless loops don't finish by themselves, and this tween would go on writing the same y as
    // the next one.
    yoyo.Kill();

    int completes = 0;
    t->setLocalPosition({});
    // The loop count includes the first pass, so this lasts 2 s, and the callback runs once for
    // the whole tween, not once per loop.
    Animate::LocalMoveY(t, 10, 1.0f).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] { ++completes; });
    driver.runFor(1.5f);
    EXPECT_NEAR(t->localPosition().y, 5.0f, 1e-3f); // the second loop from the start
    driver.runFor(1.0f);
    EXPECT_FLOAT_EQ(t->localPosition().y, 10.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ASequenceKeptAfterFinishingRestartsFromItsStart) {
    // A banner: up by 100 in 1 s, a second's wait, then back to the start and hidden.
    std::vector<std::string> log;
    Sequence s = Sequence::Create();
    // The move fills 0 to 1 s, the wait 1 to 2 s, and the callback sits at 2 s, the very end.
    s.Append(Animate::LocalMoveY(t, 100, 1.0f).SetRelative().SetEase(Ease::Linear))
        .AppendInterval(1.0f)
        .AppendCallback([&] {
            log.push_back("back");
            t->setLocalPosition({});
        });
    s.SetAutoKill(false).OnComplete([&] { log.push_back("done"); });
    s.Pause();
    driver.runFor(1.0f);
    EXPECT_FLOAT_EQ(t->localPosition().y, 0.0f); // paused
    s.Restart();
    driver.runFor(0.5f);
    EXPECT_NEAR(t->localPosition().y, 50.0f, 1e-3f);
    driver.runFor(1.0f);
    EXPECT_FLOAT_EQ(t->localPosition().y, 100.0f); // waiting
    // Reaches 2.1 s since the restart, past the end at 2 s. The sequence's last callback must run
    // before its completion callback.
    driver.runFor(0.6f);
    EXPECT_EQ(log, (std::vector<std::string>{"back", "done"}));
    // With auto-kill off, a finished sequence stays active and can be restarted; a tween left on
    // the default is inactive once complete.
    EXPECT_TRUE(s.IsActive());
    EXPECT_TRUE(s.IsComplete());
    s.Restart();
    driver.runFor(0.5f);
    // The callback put y back to 0, so the relative move again covers 0 to 100.
    EXPECT_NEAR(t->localPosition().y, 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
}

TEST_F(TweenTest, JoinedPartsPlayTogether) {
    auto* text = object->AddComponent<Text>();
    Sequence s = Sequence::Create();
    s.Append(Animate::LocalMoveY(t, 50, 2.0f).SetEase(Ease::Linear))
        .Join(Animate::Fade(text, 0.0f, 2.0f).SetEase(Ease::Linear));
    driver.runFor(1.0f);
    EXPECT_NEAR(t->localPosition().y, 25.0f, 1e-3f);
    EXPECT_NEAR(text->alpha(), 0.5f, 1e-3f);
}

TEST_F(TweenTest, KillPauseAndCompleteAreHonoured) {
    int completes = 0;
    Tween tw = Animate::Scale(t, 2.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    driver.runFor(0.5f);
    tw.Pause();
    driver.runFor(1.0f);
    // Scale had gone from 1 to 1.5 when it was paused, and a further second leaves it there.
    EXPECT_NEAR(t->localScale().x, 1.5f, 1e-3f);
    tw.Play();
    tw.Kill(true); // jumps to the end
    EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
    EXPECT_EQ(completes, 1);
    tw.Restart(); // a killed tween stays dead
    driver.runFor(0.5f);
    EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);
    // Zero, because no tween on t is left to kill.
    EXPECT_EQ(Tweens::Kill(t), 0);
}

TEST_F(TweenTest, AnimationsDieWithTheirTarget) {
    int calls = 0;
    Animate::LocalMove(t, {10, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    Animate::ShakeScale(t, 1.0f).SetLoops(-1);
    Sequence s = Sequence::Create();
    // An interval and a callback have no target of their own, so the link is what ties this
    // sequence's life to the object.
    s.AppendInterval(0.5f).AppendCallback([&] { ++calls; }).SetLink(object);
    driver.runFor(0.2f);
    // The sequence counts as one, next to the move and the endless shake.
    EXPECT_EQ(Tweens::ActiveCount(), 3);
    // Only 0.2 s have passed, so neither the callback at 0.5 s nor the move's completion at 1 s
    // has run yet; after this they must not.
    GameObject::Destroy(object);
    driver.runFor(2.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(s.IsActive());

    // A handle kept past its target's end is harmless, even one that never ran.
    GameObject* other = GameObject::Create("other");
    Tween late = Animate::Move(other->transform(), {1, 1, 1}, 1.0f);
    GameObject::Destroy(other);
    driver.step();
    late.Complete();
    late.Restart();
    EXPECT_FALSE(late.IsActive());
}

TEST_F(TweenTest, PunchesAndShakesEndWhereTheyStarted) {
    t->setLocalPosition({1, 2, 3});
    Tween punch = Animate::PunchPosition(t, {20, 20, 0}, 0.4f, 1, 0.0f);
    driver.runFor(0.2f);
    EXPECT_NEAR(t->localPosition().x, 21.0f, 1e-3f); // the peak of one swing
    driver.runFor(0.3f);
    // Compared exactly: no remainder of the swing may stay in the position.
    EXPECT_EQ(t->localPosition(), (Vector3{1, 2, 3}));
    Animate::ShakeScale(t, 1.0f, 1.0f, 10, 90.0f, true);
    driver.runFor(0.5f);
    const Vector3 mid = t->localScale();
    EXPECT_LE(std::fabs(mid.x - 1.0f), 1.0f);
    driver.runFor(0.6f);
    EXPECT_EQ(t->localScale(), Vector3::one());
}

TEST_F(TweenTest, TypingRevealsCharactersAndKeepsTagsWhole) {
    auto* text = object->AddComponent<Text>();
    // Four visible characters in 0.8 s make one every 0.2 s, or two steps. Tags take no time of
    // their own: the opening one appears with the first letter, the closing one with the character
    // after it. The multi-byte character counts as one and is never cut.
    Animate::TypeText(text, "<color=#fff>ab</color>中c", 0.8f);
    std::vector<std::string> seen;
    for (int i = 0; i < 9; ++i) {
        driver.step();
        // Keeps only changes, since the text stays the same on some steps.
        if (seen.empty() || seen.back() != text->text()) seen.push_back(text->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "<color=#fff>a", "<color=#fff>ab", "<color=#fff>ab</color>中",
                                              "<color=#fff>ab</color>中c"}));
}

TEST_F(TweenTest, RealTimeAnimationsIgnoreTheTimeScale) {
    Time::setTimeScale(0.0f);
    // SetUpdate(true) lets this move run on real time, while the fade below keeps to scaled time
    // and stands still at scale 0.
    Animate::LocalMoveY(t, 10, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    auto* g = object->AddComponent<CanvasGroup>();
    Animate::Fade(g, 0.0f, 1.0f);
    driver.runFor(0.5f);
    Time::setTimeScale(1.0f);
    EXPECT_NEAR(t->localPosition().y, 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(g->alpha, 1.0f);
}

} // namespace
} // namespace engine::testing
