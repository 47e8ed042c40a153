// Authored-sequence player stand-in: rebuild, speed, play, stop, is playing; records the calls.
#pragma once

#include "engine/Component.h"

namespace engine {

// Template type "PlayableDirector":
//   duration seconds (default 0)
//   loop     bool (default false): wrap around at the end instead of holding the last frame
//
// The speed belongs to the built sequence: RebuildGraph makes it anew (speed 1, time 0), Play
// builds it if there is none, Stop discards it (time 0). SetSpeed without a built sequence does
// nothing. While playing, time advances by scaled frame time x speed in Update; at the end it
// holds the last frame and keeps playing (or wraps with `loop`), as the platform's default does.
class PlayableDirector : public Component {
public:
    double duration = 0.0;
    bool loop = false;

    void RebuildGraph();
    void Play();
    void Stop();
    void Pause();
    bool isPlaying() const { return playing_; }
    bool hasGraph() const { return built_; }
    double time() const { return time_; }
    // The built sequence's speed (1 without one).
    double speed() const { return built_ ? speed_ : 1.0; }
    void SetSpeed(double speed);

    int rebuildCount() const { return rebuilds_; }
    int playCount() const { return plays_; }
    int stopCount() const { return stops_; }

    void Update() override;
    ~PlayableDirector() override;

private:
    bool built_ = false;
    bool playing_ = false;
    double time_ = 0.0;
    double speed_ = 1.0;
    int rebuilds_ = 0;
    int plays_ = 0;
    int stops_ = 0;
};

} // namespace engine
