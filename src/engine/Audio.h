// Audio stand-ins: clips with a length, sources that play them in real time, the listener.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {

// A sound resource. Headless, only its name and length matter.
class AudioClip {
public:
    AudioClip(std::string name, double lengthSeconds) : name_(std::move(name)), length_(lengthSeconds) {}
    const std::string& name() const { return name_; }
    double length() const { return length_; } // seconds

    // Loads the clip at a resource path ("Music/btnClicked"), stored as the text resource
    // <path>.clip.json holding {"length": seconds}. A missing or malformed resource gives
    // nullptr and a log line. The clip's name is the last part of the path. A clip is read once
    // a world and shared by its users (it has no state of its own).
    static std::shared_ptr<AudioClip> Load(std::string_view path);

private:
    static std::shared_ptr<AudioClip> read(std::string_view path);

    std::string name_;
    double length_;
};

// Plays one clip. Position advances with unscaled real time (Time::unscaledTimeAsDouble), so
// a one-shot clip stops playing once its length has passed; a looping one plays until Stop.
// Like the engines it stands in for, isPlaying() is false while paused and for a source
// started without a clip.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    float volume = 1.0f; // 0 to 1

    void Play(); // from the start
    // Plays `once` from its start beside whatever the source plays, without touching the
    // source's clip, loop or state (a looping sound goes on). Nothing without a clip.
    void PlayOneShot(const std::shared_ptr<AudioClip>& once);
    // The clip of the last one-shot, while it still plays; nullptr otherwise.
    const AudioClip* playingOneShot() const;
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip (0 when stopped).
    double time() const;
    // Playing, not muted, at a volume above 0, and heard by an enabled listener.
    bool isAudible() const;

private:
    double positionAt(double now) const;
    bool started_ = false; // Play called and not stopped since
    bool paused_ = false;
    double startedAt_ = 0; // real time of Play, moved on by pauses
    double pausedAt_ = 0;
    std::shared_ptr<AudioClip> oneShot_;
    double oneShotAt_ = 0; // real time of PlayOneShot
};

// What hears the sources. Nothing is audible while no active, enabled listener exists.
class AudioListener : public Component {
public:
    static bool AnyListening();
};

} // namespace engine
