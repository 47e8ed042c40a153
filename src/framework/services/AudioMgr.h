// Background music and one-shot sound effects on persistent sources, and the player's two switches.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/singletons/BaseMgr.h"

namespace prison {

class AudioMgr : public BaseMgr<AudioMgr> {
public:
    // Restores the switches from the preferences and starts the default music when it is on.
    // The per-frame step is registered once however often this runs.
    void init();

    // Plays "Music/" + name when sound effects are on; the callback gets the new source.
    void PlaySound(const std::string& name, bool isLoop = false,
                   std::function<void(engine::AudioSource*)> callBack = {});
    // Plays "Music/Bg/" + name looping when music is on; a given name becomes the default.
    void PlayBgMusic(const std::string& name = "");
    void StopBgMusic();
    void PauseBgMusic();
    void RusumeBgMusic();
    void ChangeBgVolume(float volume);
    void ChangeSoundValue(float volume);
    void StopSound(engine::AudioSource* source);

    // Silence everything around adverts: the listener on the main camera's child "Cube".
    void PauseAllSound();
    void ResumeAllSound();

    bool IsMusicOn() const { return _isMusicOn; }
    void IsMusicOn(bool on);
    bool IsSoundOn() const { return _isSoundOn; }
    void IsSoundOn(bool on);

    engine::Ref<engine::AudioSource> bgMusic;
    float bgVolume = 0.43f;
    engine::Ref<engine::GameObject> soundObj;
    std::vector<engine::Ref<engine::AudioSource>> soundList;
    float soundVolume = 0.43f;
    std::string defaultBgMusicName = "bgLoad";

private:
    void Update();
    void SetListenerEnabled(bool enabled, const char* what);

    bool _isMusicOn = true;
    bool _isSoundOn = true;
};

} // namespace prison
