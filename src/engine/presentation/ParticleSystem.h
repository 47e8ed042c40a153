// Particle-effect stand-in: records plays and stops.
#pragma once

#include "engine/Component.h"

namespace engine {

// Template type "ParticleSystem":
//   playOnAwake bool (default false): plays when the object first becomes active
//
// An effect plays until Stop (no duration). Play and Stop also reach the particle systems of
// the object's children (pre-order), as on the platform; withChildren = false keeps to this one.
class ParticleSystem : public Component {
public:
    bool playOnAwake = false;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    int playCount() const { return plays_; }
    int stopCount() const { return stops_; }
    // The game time (Time::time) of the last Play; a drawing shows a one-shot effect for a while
    // after it.
    float playedAt() const { return playedAt_; }

    void Awake() override;
    ~ParticleSystem() override;

private:
    void set(bool play, bool withChildren);
    bool playing_ = false;
    int plays_ = 0;
    int stops_ = 0;
    float playedAt_ = 0;
};

} // namespace engine
