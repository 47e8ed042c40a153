// Audio service: music and sound-effect sources, switches kept in the preferences.
#include "framework/services/AudioMgr.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/singletons/MonoMgr.h"
#include "framework/text/ProjectTools.h"

namespace prison {
namespace {

// Plays music through one reused source and each sound effect through a new source on a shared
// host object. The player's switches gate PlaySound and PlayBgMusic, and their setters write to
// the preferences at once. PlaySound appends to soundList, and the per-frame Update removes
// sources that have finished, so effects are cleaned up only after init has registered that step.
// Both hosts are made on first use and kept across scene loads.
constexpr const char* kMusicKey = "isMusicOn";
constexpr const char* kSoundKey = "IsSoundOn";

bool storedSwitch(const char* key) {
    // A switch never stored counts as on, so a fresh install starts with music and sound.
    if (!GamePlayerPrefs::HasKey(key)) return true;
    return GamePlayerPrefs::GetInt(key) != 0;
}

} // namespace

void AudioMgr::init() {
    // The loading scene runs init at every start; a second registration would step twice a frame.
    const CallBack<> step(this, &AudioMgr::Update);
    auto* mono = MonoMgr::getInstance();
    bool registered = false;
    if (auto* controller = mono->controller())
        for (const auto& l : controller->updateEvent())
            if (l == step) registered = true;
    if (!registered) mono->AddUpdateListener(step);

    // Going through the setters also writes the values back and, when music is on, starts the
    // default track.
    IsMusicOn(storedSwitch(kMusicKey));
    IsSoundOn(storedSwitch(kSoundKey));
}

void AudioMgr::IsMusicOn(bool on) {
    // Set before PlayBgMusic is called, since that returns at once while the flag is off.
    _isMusicOn = on;
    GamePlayerPrefs::SetInt(kMusicKey, on ? 1 : 0);
    if (on)
        PlayBgMusic();
    else
        StopBgMusic();
}

void AudioMgr::IsSoundOn(bool on) {
    // Affects later PlaySound calls; effects already playing run on to their end.
    _isSoundOn = on;
    GamePlayerPrefs::SetInt(kSoundKey, on ? 1 : 0);
    EventCenter::Send<EventDefine::SoundSwitch>(on);
}

void AudioMgr::PlaySound(const std::string& name, bool isLoop, std::function<void(engine::AudioSource*)> callBack) {
    if (!_isSoundOn) return;
    if (!soundObj) {
        auto* host = engine::GameObject::Create("soundObj");
        engine::GameObject::DontDestroyOnLoad(host);
        soundObj = host;
    }
    // A missing clip still gives a source: it plays silence and goes in the next step.
    auto clip = engine::AudioClip::Load("Music/" + name);
    // One source per call lets effects overlap, even several of the same name.
    auto* source = soundObj->AddComponent<engine::AudioSource>();
    soundList.emplace_back(source);
    source->clip = std::move(clip);
    source->volume = soundVolume;
    source->loop = isLoop;
    source->Play();
    if (callBack) callBack(source);
}

void AudioMgr::PlayBgMusic(const std::string& name) {
    // Returning here also means that a name passed while music is off does not become the default.
    if (!_isMusicOn) return;
    if (!bgMusic) {
        auto* host = engine::GameObject::Create("bgMusic");
        engine::GameObject::DontDestroyOnLoad(host);
        bgMusic = host->AddComponent<engine::AudioSource>();
    }
    if (!name.empty()) defaultBgMusicName = name;
    auto clip = engine::AudioClip::Load("Music/Bg/" + defaultBgMusicName);
    engine::AudioSource* source = bgMusic.get();
    source->clip = std::move(clip);
    source->loop = true;
    source->volume = bgVolume;
    source->Play();
}

void AudioMgr::StopBgMusic() {
    if (auto* source = bgMusic.get()) source->Stop();
}

void AudioMgr::PauseBgMusic() {
    if (auto* source = bgMusic.get()) source->Pause();
}

void AudioMgr::RusumeBgMusic() {
    if (!_isMusicOn) return;
    if (auto* source = bgMusic.get()) source->UnPause();
}

void AudioMgr::ChangeBgVolume(float volume) {
    if (auto* source = bgMusic.get()) source->volume = volume;
}

void AudioMgr::ChangeSoundValue(float volume) {
    // Kept for effects started later; the loop below applies it to those already playing.
    soundVolume = volume;
    for (const auto& s : soundList)
        if (auto* source = s.get()) source->volume = volume;
}

void AudioMgr::StopSound(engine::AudioSource* source) {
    for (auto it = soundList.begin(); it != soundList.end(); ++it) {
        if (*it == source) {
            // Taken off the list before it is destroyed, so Update does not handle it a second
            // time. A source that is not listed is left alone.
            soundList.erase(it);
            source->Stop();
            engine::GameObject::Destroy(source);
            return;
        }
    }
}

void AudioMgr::Update() {
    // Runs backwards so that an erase shifts only entries already visited. The test before the
    // decrement keeps the unsigned index from wrapping on an empty list.
    for (size_t i = soundList.size(); i-- > 0;) {
        engine::AudioSource* source = soundList[i].get();
        if (source && source->isPlaying()) continue;
        if (source) engine::GameObject::Destroy(source);
        soundList.erase(soundList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void AudioMgr::SetListenerEnabled(bool enabled, const char* what) {
    // Looked up on every call, so no camera from an earlier scene is held. The name in what only
    // labels the warning.
    engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
    engine::Transform* cube = camera ? ProjectTools::FindChildByName(camera->transform(), "Cube") : nullptr;
    auto* listener = cube ? cube->gameObject()->GetComponent<engine::AudioListener>() : nullptr;
    if (!listener) {
        engine::Debug::LogWarning(std::string(what) + ": 主摄像机下没有 Cube 的 AudioListener");
        return;
    }
    listener->setEnabled(enabled);
}

void AudioMgr::PauseAllSound() { SetListenerEnabled(false, "PauseAllSound"); }
void AudioMgr::ResumeAllSound() { SetListenerEnabled(true, "ResumeAllSound"); }

} // namespace prison
