// The audio service: switches and their preferences, music, sound-effect sources, silence around adverts.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "framework/services/AudioMgr.h"
#include "framework/events/EventCenter.h"
#include "framework/singletons/MonoMgr.h"
#include "support/EventRecorder.h"
#include "support/GameTest.h"

namespace prison {
namespace {

// Exercises the audio service against simulated time: stored on/off switches, one music source,
// and a separate source for each sound effect on a shared host object. Tests call init first,
// which reads or creates the preferences and hooks the service into the per-frame update that
// later removes finished sources. Broadcasts of the sound switch are recorded from the start, so
// those sent by init are captured as well.
class AudioMgrTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        events.Record<EventDefine::SoundSwitch>();
    }
    AudioMgr* audio() { return AudioMgr::getInstance(); }
    // The host may not exist yet, in which case the answer is an empty list. The list is read
    // afresh on each call, because sources are removed as sounds end.
    std::vector<engine::AudioSource*> soundSources() {
        engine::GameObject* host = audio()->soundObj.get();
        return host ? host->GetComponents<engine::AudioSource>() : std::vector<engine::AudioSource*>{};
    }
    // A main camera with the listener on its child "Cube", as the game scene has it.
    engine::AudioListener* makeCameraListener() {
        auto* camera = engine::GameObject::Create("Main Camera");
        camera->setTag("MainCamera");
        return engine::GameObject::Create("Cube", camera)->AddComponent<engine::AudioListener>();
    }
    testing::EventRecorder events;
    std::vector<bool> switches() const { return events.Values<EventDefine::SoundSwitch>(); }
};

TEST_F(AudioMgrTest, FreshInstallTurnsBothOnAndLoopsTheLoadingMusic) {
    audio()->init();
    // The default of -1 tells a missing key from a stored 0 or 1, so this proves that init wrote
    // the preference.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isMusicOn", -1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsSoundOn", -1), 1);
    EXPECT_EQ(switches(), std::vector<bool>{true});
    engine::AudioSource* music = audio()->bgMusic.get();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->gameObject()->name(), "bgMusic");
    EXPECT_TRUE(music->gameObject()->persistent());
    ASSERT_TRUE(music->clip);
    EXPECT_EQ(music->clip->name(), "bgLoad");
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, 0.43f);
    // Two minutes of running time show that the clip starts over instead of ending.
    driver.runFor(120);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioMgrTest, StoredSwitchesAreRestoredAndInitStepsOnce) {
    engine::PlayerPrefs::SetInt("isMusicOn", 0);
    engine::PlayerPrefs::SetInt("IsSoundOn", 0);
    audio()->init();
    // A second init broadcasts the switch again, hence two values below, but must not add a second
    // update listener, which would run the service twice a frame.
    audio()->init();
    EXPECT_FALSE(audio()->IsMusicOn());
    EXPECT_FALSE(audio()->IsSoundOn());
    // With the stored music switch off, init does not even create the music source.
    EXPECT_FALSE(audio()->bgMusic);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isMusicOn", -1), 0);
    EXPECT_EQ(switches(), (std::vector<bool>{false, false}));
    int steps = 0;
    // Other services may listen to the same event, so listeners are counted by owner.
    for (const auto& l : MonoMgr::getInstance()->controller()->updateEvent())
        if (l.owner() == audio()) ++steps;
    EXPECT_EQ(steps, 1);
}

TEST_F(AudioMgrTest, SoundSwitchOffSilencesNewSoundsOnly) {
    audio()->init();
    audio()->PlaySound("loadFinished"); // 1.2 s
    audio()->IsSoundOn(false);
    EXPECT_EQ(switches(), (std::vector<bool>{true, false}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsSoundOn", -1), 0);
    audio()->PlaySound("btnClicked");
    // Still the one source from before: a sound asked for while the switch is off gets none.
    ASSERT_EQ(soundSources().size(), 1u);
    driver.runFor(1.0f);
    EXPECT_TRUE(soundSources().at(0)->isPlaying());
    // 1.0 s is short of the 1.2 s clip; now 1.3 s have passed, so it has ended and its source is
    // gone.
    driver.runFor(0.3f);
    EXPECT_TRUE(soundSources().empty());
}

TEST_F(AudioMgrTest, MusicBackOnPlaysTheLastNamedMusic) {
    audio()->init();
    audio()->PlayBgMusic("bgMusic");
    audio()->IsMusicOn(false);
    EXPECT_FALSE(audio()->bgMusic->isPlaying());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isMusicOn", -1), 0);
    audio()->PlayBgMusic("bgLoad"); // ignored while off
    audio()->IsMusicOn(true);
    EXPECT_TRUE(audio()->bgMusic->isPlaying());
    // The request made while music was off is not remembered either: the music named before the
    // switch-off comes back, not "bgLoad".
    EXPECT_EQ(audio()->bgMusic->clip->name(), "bgMusic");
}

TEST_F(AudioMgrTest, EachSoundHasItsSourceUntilTheFrameAfterItEnds) {
    audio()->init();
    engine::AudioSource* given = nullptr;
    // The callback hands over the new source, the handle a caller needs to stop this one sound
    // later.
    audio()->PlaySound("btnClicked", false, [&](engine::AudioSource* s) { given = s; }); // 0.3 s
    audio()->PlaySound("btnClicked");
    audio()->PlaySound("btnClicked");
    auto sources = soundSources();
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(given, sources[0]);
    EXPECT_TRUE(audio()->soundObj->persistent());
    EXPECT_FLOAT_EQ(sources[0]->volume, 0.43f);
    // At 0.25 s the 0.3 s clips still play; the second step brings the time to 0.5 s, and all
    // three sources are removed from the host and the list.
    driver.step(0.25f);
    EXPECT_EQ(soundSources().size(), 3u);
    driver.step(0.25f);
    EXPECT_TRUE(soundSources().empty());
    EXPECT_TRUE(audio()->soundList.empty());

    audio()->PlaySound("noSuchSound"); // plays silence, gone after one step
    ASSERT_EQ(soundSources().size(), 1u);
    driver.step();
    EXPECT_TRUE(soundSources().empty());
}

TEST_F(AudioMgrTest, LoopingSoundStaysUntilStopped) {
    audio()->init();
    engine::AudioSource* loop = nullptr;
    audio()->PlaySound("btnClicked", true, [&](engine::AudioSource* s) { loop = s; });
    // 5 s is many times the clip's 0.3 s, so a source without looping would have been cleaned up
    // long ago.
    driver.runFor(5);
    ASSERT_EQ(soundSources().size(), 1u);
    // The new volume reaches sources that already exist, not just later ones.
    audio()->ChangeSoundValue(0.1f);
    EXPECT_FLOAT_EQ(loop->volume, 0.1f);
    // The stopped source is removed by the next step, so the pointer must not be used after that.
    audio()->StopSound(loop);
    driver.step();
    EXPECT_TRUE(soundSources().empty());
}

TEST_F(AudioMgrTest, PauseAllSoundSilencesUntilResume) {
    makeCameraListener();
    audio()->init();
    audio()->PauseAllSound();
    // A sound started during the pause still gets its source; it is just not audible until the
    // resume.
    audio()->PlaySound("loadFinished");
    engine::AudioSource* sound = soundSources().at(0);
    EXPECT_FALSE(sound->isAudible());
    EXPECT_FALSE(audio()->bgMusic->isAudible());
    audio()->ResumeAllSound();
    EXPECT_TRUE(sound->isAudible());
    EXPECT_TRUE(audio()->bgMusic->isAudible());
}

TEST_F(AudioMgrTest, PauseAllSoundWithoutTheCameraListenerOnlyLogs) {
    // This listener is not on the main camera's child, so neither call finds the one it looks for.
    // Each logs one line, which makes two, and the listener here stays enabled.
    auto* other = engine::GameObject::Create("ears")->AddComponent<engine::AudioListener>();
    audio()->init();
    audio()->PauseAllSound();
    audio()->ResumeAllSound();
    EXPECT_TRUE(other->enabled());
    EXPECT_EQ(loggedCount("AudioListener"), 2);
    EXPECT_TRUE(audio()->bgMusic->isAudible());
}

} // namespace
} // namespace prison
