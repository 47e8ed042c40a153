// Clip loading and real-time playback bookkeeping of the audio stand-ins.
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"

namespace engine {

namespace {

// Clips read this world from the current resource folder, by path: a sound played at every work
// cycle must not read its file again.
struct LoadedClips {
    // The resource folder byPath was filled from; when the current folder differs, the map is
    // emptied.
    std::string root;
    // The transparent std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> byPath;
};

std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& loadedClips() {
    static WorldLocal<LoadedClips> clips;
    LoadedClips& c = clips.get();
    if (c.root != Resources::Root()) {
        c.byPath.clear();
        c.root = Resources::Root();
    }
    return c.byPath;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    auto& clips = loadedClips();
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    std::shared_ptr<AudioClip> clip = read(path);
    // Only clips that loaded are kept, so a missing or unreadable one is looked for again at each
    // call.
    if (clip) clips.emplace(std::string(path), clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::read(std::string_view path) {
    const std::string resource = std::string(path) + ".clip";
    auto text = Resources::LoadText(resource);
    if (!text) return nullptr;
    // The last argument turns a parse error into a discarded value instead of an exception.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("length") || !json["length"].is_number()) {
        Debug::LogError("unreadable audio clip: " + resource);
        return nullptr;
    }
    const double length = json["length"].get<double>();
    if (!std::isfinite(length) || length < 0) {
        Debug::LogError("audio clip with a bad length: " + resource);
        return nullptr;
    }
    const auto slash = path.rfind('/');
    // A path like ui/click gives the name click; a path without a slash is the name itself.
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return std::make_shared<AudioClip>(std::move(name), length);
}

// Also restarts a source that is playing or paused, since the start time moves to now.
void AudioSource::Play() {
    started_ = true;
    paused_ = false;
    startedAt_ = Time::unscaledTimeAsDouble();
}

// Holds a single one-shot, so a second call replaces the first. The state set by Play is untouched
// and both can run side by side.
void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& once) {
    if (!once) return;
    oneShot_ = once;
    oneShotAt_ = Time::unscaledTimeAsDouble();
}

const AudioClip* AudioSource::playingOneShot() const {
    // The age alone ends a one-shot: a 2 second clip started at 10 is returned until just before
    // 12.
    if (!oneShot_ || Time::unscaledTimeAsDouble() - oneShotAt_ >= oneShot_->length()) return nullptr;
    return oneShot_.get();
}

void AudioSource::Stop() {
    started_ = false;
    paused_ = false;
}

void AudioSource::Pause() {
    // A second Pause must not move pausedAt_, or time spent paused would count as played.
    if (!started_ || paused_) return;
    paused_ = true;
    pausedAt_ = Time::unscaledTimeAsDouble();
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // Shifts the start by the length of the pause: started at 10, paused at 13 and resumed at 20,
    // the start becomes 17 and the position is 3 again.
    startedAt_ += Time::unscaledTimeAsDouble() - pausedAt_;
}

// The result is not limited to the clip's length; time wraps or clamps it.
double AudioSource::positionAt(double now) const {
    if (!started_ || !clip) return 0;
    return (paused_ ? pausedAt_ : now) - startedAt_;
}

bool AudioSource::isPlaying() const {
    if (!started_ || paused_ || !clip) return false;
    if (loop) return true;
    return positionAt(Time::unscaledTimeAsDouble()) < clip->length();
}

double AudioSource::time() const {
    if (!started_ || !clip) return 0;
    const double at = positionAt(Time::unscaledTimeAsDouble());
    // A zero length would make fmod return NaN.
    if (clip->length() <= 0) return 0;
    // At 7 seconds into a 3 second clip, a looping source reports 1 and any other 3.
    return loop ? std::fmod(at, clip->length()) : std::min(at, clip->length());
}

bool AudioSource::isAudible() const {
    return isPlaying() && !mute && volume > 0 && isActiveAndEnabled() && AudioListener::AnyListening();
}

bool AudioListener::AnyListening() {
    bool any = false;
    World::Get().forEachComponent([&](Component* c) {
        // The walk goes on after a hit, so testing any first spares the remaining casts.
        if (!any && dynamic_cast<AudioListener*>(c) && c->isActiveAndEnabled()) any = true;
    });
    return any;
}

} // namespace engine
