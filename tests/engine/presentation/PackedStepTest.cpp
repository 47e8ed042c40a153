// Animators, skeletons and directors are stepped in place at their place in the update order, and
// track entries taken off their track while completions are told stay what the listeners were given.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/presentation/Animator.h"
#include "engine/presentation/PlayableDirector.h"
#include "engine/presentation/SkeletonGraphic.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

struct Reader : Component {
    std::function<void()> read;
    void Update() override { read(); }
};

class PackedStepTest : public test::EngineTest {};

// Each reader sees the stand-ins made before it already stepped in this frame, and the ones made
// after it not yet; a switched-off stand-in keeps its time.
TEST_F(PackedStepTest, StandInsStepAtTheirPlaceInTheUpdateOrder) {
    std::vector<std::string> seen;
    auto record = [&](const char* who, Animator* a, SkeletonGraphic* s, PlayableDirector* d) {
        seen.push_back(std::string(who) + " " + std::to_string(a->GetCurrentAnimatorStateInfo().normalizedTime) + " " +
                       std::to_string(s->AnimationState().GetCurrent(0)->trackTime()) + " " +
                       std::to_string(d->time()));
    };
    auto* first = objectAt("first", {})->AddComponent<Reader>();
    auto* a = objectAt("animator", {})->AddComponent<Animator>();
    auto* s = objectAt("skeleton", {})->AddComponent<SkeletonGraphic>();
    auto* middle = objectAt("middle", {})->AddComponent<Reader>();
    auto* d = objectAt("director", {})->AddComponent<PlayableDirector>();
    auto* last = objectAt("last", {})->AddComponent<Reader>();
    first->read = [&] { record("first", a, s, d); };
    middle->read = [&] { record("middle", a, s, d); };
    last->read = [&] { record("last", a, s, d); };
    a->AddClip("idle", 4.0f);
    a->Play("idle");
    s->animations = {{"appear", 10.0f}};
    s->AnimationState().SetAnimation(0, "appear", false);
    d->duration = 10.0;
    d->Play();
    frame(1.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 0.000000 0.000000 0.000000", "middle 0.250000 1.000000 0.000000",
                                              "last 0.250000 1.000000 1.000000"}));

    seen.clear();
    a->setEnabled(false);
    d->gameObject()->SetActive(false);
    frame(1.0f);
    a->setEnabled(true);
    d->gameObject()->SetActive(true);
    frame(1.0f);
    EXPECT_EQ(seen.back(), "last 0.500000 3.000000 2.000000");
}

// A looping track completes twice in one frame; at the first completion a listener moves the track
// on and sets another: both notices still name the first entry, as does the second listener.
TEST_F(PackedStepTest, AnEntryReplacedDuringItsCompletionsStaysTheOneTold) {
    auto* s = objectAt("bubble", {})->AddComponent<SkeletonGraphic>();
    auto* owner = objectAt("owner", {})->AddComponent<Reader>();
    owner->read = [] {};
    s->animations = {{"spin", 0.1f}, {"next", 5.0f}, {"other", 5.0f}};
    std::vector<std::string> told;
    s->AnimationState().AddComplete(owner, [&](TrackEntry* e) {
        told.push_back("first " + e->animation + " " + std::to_string(e->completions));
        if (told.size() == 1) {
            s->AnimationState().SetAnimation(0, "next", false);
            s->AnimationState().SetAnimation(1, "other", false);
        }
    });
    s->AnimationState().AddComplete(
        owner, [&](TrackEntry* e) { told.push_back("second " + e->animation + " " + std::to_string(e->completions)); });
    s->AnimationState().SetAnimation(0, "spin", true);
    frame(0.25f);
    EXPECT_EQ(told, (std::vector<std::string>{"first spin 1", "second spin 1", "first spin 2", "second spin 2"}));
    EXPECT_EQ(s->AnimationState().GetCurrent(0)->animation, "next");
    EXPECT_EQ(s->AnimationState().GetCurrent(1)->completions, 0);

    // A stand-in made where a gone one was starts afresh.
    GameObject::Destroy(s->gameObject());
    frame(0.1f);
    auto* again = objectAt("again", {})->AddComponent<SkeletonGraphic>();
    EXPECT_EQ(again->AnimationState().GetCurrent(0), nullptr);
    EXPECT_EQ(again->timeScale, 1.0f);
}

// A clip end or a completion told during the walk switches on members behind the stand-in (called
// from the next frame) and ahead of it (called in this frame); the rest are called once, in order.
TEST_F(PackedStepTest, ListenersOfAStepMayChangeTheUpdateListDuringTheWalk) {
    for (const bool skeleton : {false, true}) {
        SCOPED_TRACE(skeleton ? "skeleton" : "animator");
        test::ResetEngineState();
        std::vector<std::string> calls;
        auto reader = [&](const char* name) {
            auto* r = objectAt(name, {})->AddComponent<Reader>();
            r->read = [&calls, name] { calls.push_back(name); };
            return r;
        };
        auto* first = reader("first");
        auto* behind = reader("behind");
        Reader* ahead = nullptr;
        auto tell = [&] {
            calls.push_back("told");
            behind->setEnabled(true);
            ahead->setEnabled(true);
        };
        GameObject* standIn = objectAt("stand-in", {});
        if (skeleton) {
            auto* s = standIn->AddComponent<SkeletonGraphic>();
            s->animations = {{"spin", 1.0f}};
            s->AnimationState().SetAnimation(0, "spin", true);
            s->AnimationState().AddComplete(first, [&](TrackEntry*) { tell(); });
        } else {
            auto* a = standIn->AddComponent<Animator>();
            a->AddClip("loop", 1.0f);
            a->Play("loop");
            a->AddClipEndListener(first, [&](const std::string&) { tell(); });
        }
        ahead = reader("ahead");
        reader("last");
        frame(0.25f); // starts everything
        behind->setEnabled(false);
        ahead->setEnabled(false);
        frame(0.25f);
        calls.clear();
        frame(0.5f); // the clip or the track ends
        EXPECT_EQ(calls, (std::vector<std::string>{"first", "told", "ahead", "last"}));
        calls.clear();
        frame(0.25f);
        EXPECT_EQ(calls, (std::vector<std::string>{"first", "behind", "ahead", "last"}));
    }
}

// A director that is not playing is out of the update list. Played or paused by a component before it
// in the order, it is stepped (or not) in that frame; by one after it, from the next frame on.
TEST_F(PackedStepTest, ADirectorSwitchedDuringTheWalkStepsAsIfItsFlagWereReadAtItsPlace) {
    auto* before = objectAt("before", {})->AddComponent<Reader>();
    auto* d = objectAt("director", {})->AddComponent<PlayableDirector>();
    auto* after = objectAt("after", {})->AddComponent<Reader>();
    std::function<void()> beforeDoes, afterDoes;
    auto once = [](std::function<void()>& f) {
        if (auto todo = std::exchange(f, nullptr)) todo();
    };
    before->read = [&] { once(beforeDoes); };
    after->read = [&] { once(afterDoes); };
    d->duration = 100.0;
    frame(1.0f);
    struct Step {
        std::function<void()>* who; // nullptr: between frames
        void (PlayableDirector::*what)();
        double time; // after the frame
    };
    const Step steps[] = {
        {&afterDoes, &PlayableDirector::Play, 0.0},
        {nullptr, nullptr, 1.0},
        {&beforeDoes, &PlayableDirector::Pause, 1.0},
        {&beforeDoes, &PlayableDirector::Play, 2.0},
        {&afterDoes, &PlayableDirector::Pause, 3.0},
        {&afterDoes, &PlayableDirector::Play, 3.0},
        {nullptr, nullptr, 4.0},
        {&afterDoes, &PlayableDirector::Stop, 0.0},
        {nullptr, nullptr, 0.0},
        {nullptr, &PlayableDirector::Play, 1.0},
    };
    int at = 0;
    for (const Step& s : steps) {
        if (s.who)
            *s.who = [d, w = s.what] { (d->*w)(); };
        else if (s.what)
            (d->*s.what)();
        frame(1.0f);
        EXPECT_EQ(d->time(), s.time) << "step " << at;
        ++at;
    }
}

// A finished one-shot alone on its tracks is stepped without reading its entry; any change of the
// tracks (another track, the track set again, the track cleared) brings the full step back.
TEST_F(PackedStepTest, AFinishedOneShotAloneKeepsItsTimeUntilTheTracksChange) {
    auto* s = objectAt("skeleton", {})->AddComponent<SkeletonGraphic>();
    auto* other = objectAt("other", {})->AddComponent<SkeletonGraphic>();
    s->animations = other->animations = {{"appear", 1.0f}, {"spin", 2.0f}};
    std::vector<std::string> heard;
    s->AnimationState().AddComplete(s, [&](TrackEntry* e) { heard.push_back(e->animation); });
    auto& tracks = s->AnimationState();
    tracks.SetAnimation(0, "appear", false);
    for (int i = 0; i < 3; ++i) frame(0.75f); // completes in the second frame
    EXPECT_EQ(tracks.GetCurrent(0)->trackTime(), 2.25f);
    tracks.SetAnimation(1, "spin", true);
    frame(1.0f);
    frame(1.0f);
    EXPECT_EQ(tracks.GetCurrent(0)->trackTime(), 4.25f);
    EXPECT_EQ(heard, (std::vector<std::string>{"appear", "spin"}));

    tracks.ClearTrack(1);
    tracks.SetAnimation(0, "appear", false);
    frame(0.75f);
    frame(0.75f);
    EXPECT_EQ(heard.back(), "appear");
    tracks.ClearTrack(0);
    // The cleared entry's row is the next one taken: the other skeleton's entry is its own.
    other->AnimationState().SetAnimation(0, "appear", false);
    frame(0.25f);
    EXPECT_EQ(tracks.GetCurrent(0), nullptr);
    EXPECT_EQ(other->AnimationState().GetCurrent(0)->trackTime(), 0.25f);
    EXPECT_EQ(heard.size(), 3u);
}

// The rows keep their owners beside them, in the pool: a clip end or a completion reaches the
// component whose row it is, for rows past the pool's first chunk too.
TEST_F(PackedStepTest, EachRowsNoticesReachItsOwnComponent) {
    constexpr int kCount = 600; // more than a chunk of rows, whatever earlier tests left free
    std::vector<std::string> ends(kCount), completions(kCount);
    for (int i = 0; i < kCount; ++i) {
        const std::string name = "s" + std::to_string(i);
        auto* g = objectAt(name.c_str(), {});
        auto* a = g->AddComponent<Animator>();
        a->AddClip(name, 1.0f);
        a->AddClipEndListener(a, [&ends, i](const std::string& state) { ends[i] += state; });
        a->Play(name);
        auto* s = g->AddComponent<SkeletonGraphic>();
        s->animations = {{name, 1.0f}};
        s->AnimationState().AddComplete(s, [&completions, i](TrackEntry* e) { completions[i] += e->animation; });
        s->AnimationState().SetAnimation(0, name, false);
    }
    frame(1.0f);
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(ends[i], "s" + std::to_string(i));
        EXPECT_EQ(completions[i], "s" + std::to_string(i));
    }
}

} // namespace
