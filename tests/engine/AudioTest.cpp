// Audio stand-ins: clip resources, real-time playback, pause, and what a listener hears.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// Loads sound clips and plays them on sources while the test steps the engine by hand. Clips come
// from the resource root or are built in place with a name and a length in seconds. The driver's
// steps move the sources on, and the tests read their state between steps.
class AudioTest : public engine::test::EngineTest {};

TEST_F(AudioTest, ClipsLoadFromTheirResources) {
    auto clip = AudioClip::Load("Music/btnClicked");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "btnClicked");
    EXPECT_GT(clip->length(), 0.0);
    EXPECT_TRUE(AudioClip::Load("Music/Bg/bgLoad"));
    EXPECT_FALSE(AudioClip::Load("Music/noSuchSound"));
    EXPECT_TRUE(logged("Music/noSuchSound"));
}

TEST_F(AudioTest, MalformedClipsGiveNothing) {
    // The root moves to the test's own data directory, so that Load looks among the files written
    // below.
    engine::Resources::SetRoot(dataDir().string());
    std::filesystem::create_directories(dataDir() / "Music");
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {{"broken", "{\"length\": "},
                 {"noLength", "{}"},
                 {"negative", "{\"length\": -1}"},
                 {"text", "{\"length\": \"long\"}"}};
    for (const auto& c : cases) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before Load reads it.
        std::ofstream(dataDir() / "Music" / (std::string(c.name) + ".clip.json")) << c.text;
        EXPECT_FALSE(AudioClip::Load(std::string("Music/") + c.name)) << c.name;
    }
}

TEST_F(AudioTest, SourcePlaysForTheClipsLengthOfRealTime) {
    auto* host = engine::GameObject::Create("speaker");
    auto* once = host->AddComponent<AudioSource>();
    auto* looped = host->AddComponent<AudioSource>();
    once->clip = looped->clip = std::make_shared<AudioClip>("beep", 1.0);
    looped->loop = true;
    engine::Time::setTimeScale(0.0f); // game time stopped; sound goes on in real time
    once->Play();
    looped->Play();
    driver.step(0.5f);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_NEAR(once->time(), 0.5, 1e-6);
    // The 2 s spent paused do not count: 0.5 + 0.4 = 0.9 s is still inside the clip, and 0.2 s
    // more passes its end at 1.0 s.
    once->Pause();
    EXPECT_FALSE(once->isPlaying());
    driver.step(2.0f);
    once->UnPause();
    driver.step(0.4f);
    EXPECT_TRUE(once->isPlaying());
    driver.step(0.2f);
    EXPECT_FALSE(once->isPlaying());
    // After 3.1 s in all, a looped clip of 1 s is still going; only Stop ends it.
    EXPECT_TRUE(looped->isPlaying());
    looped->Stop();
    EXPECT_FALSE(looped->isPlaying());

    auto* silent = host->AddComponent<AudioSource>();
    silent->Play();
    EXPECT_FALSE(silent->isPlaying()); // no clip
}

TEST_F(AudioTest, NothingIsHeardWithoutAnEnabledListener) {
    auto* source = engine::GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->clip = std::make_shared<AudioClip>("song", 10.0);
    source->Play();
    // No frame is stepped in this test, so the answer must follow the listener and the mute flag
    // at once.
    EXPECT_FALSE(source->isAudible());
    auto* listener = engine::GameObject::Create("ears")->AddComponent<engine::AudioListener>();
    EXPECT_TRUE(source->isAudible());
    listener->setEnabled(false);
    EXPECT_FALSE(source->isAudible());
    listener->setEnabled(true);
    source->mute = true;
    EXPECT_FALSE(source->isAudible());
}

} // namespace
