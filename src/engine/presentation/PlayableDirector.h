// Authored-sequence player stand-in: rebuild, speed, play, stop, is playing; records the calls.
#pragma once

#include <cmath>

#include "engine/Component.h"

namespace engine {

namespace detail {
// What a director's frame step touches, packed with every other director's (PackedStep.h).
struct alignas(32) DirectorRow { // two to a cache line, none across two
    double time = 0.0;
    double speed = 1.0; // the built sequence's
    double duration = 0.0;
    bool playing = false;
    bool built = false;
    bool loop = false;
};
} // namespace detail

// Template type "PlayableDirector":
//   duration seconds (default 0)
//   loop     bool (default false): wrap around at the end instead of holding the last frame
//
// The speed belongs to the built sequence: RebuildGraph makes it anew (speed 1, time 0), Play
// builds it if there is none, Stop discards it (time 0). SetSpeed without a built sequence does
// nothing. While playing, time advances by scaled frame time x speed in Update; at the end it
// holds the last frame and keeps playing (or wraps with `loop`), as the platform's default does.
class PlayableDirector : public Component {
    detail::DirectorRow* row_; // before the fields that refer into it

public:
    double& duration;
    bool& loop;

    void RebuildGraph();
    void Play();
    void Stop();
    void Pause();
    bool isPlaying() const { return row_->playing; }
    bool hasGraph() const { return row_->built; }
    double time() const { return row_->time; }
    // The built sequence's speed (1 without one).
    double speed() const { return row_->built ? row_->speed : 1.0; }
    void SetSpeed(double speed);

    int rebuildCount() const { return rebuilds_; }
    int playCount() const { return plays_; }
    int stopCount() const { return stops_; }

    void Update() override;
    PlayableDirector();
    ~PlayableDirector() override;

private:
    int rebuilds_ = 0;
    int plays_ = 0;
    int stops_ = 0;
};

namespace detail {

// Holds the last frame at the end, or wraps around with `loop`.
inline void StepDirector(DirectorRow& row, float frameDt) {
    if (!row.playing) return;
    row.time += static_cast<double>(frameDt) * row.speed;
    if (row.duration <= 0.0) {
        row.time = 0.0;
    } else if (row.time >= row.duration) {
        row.time = row.loop ? std::fmod(row.time, row.duration) : row.duration;
    }
}

} // namespace detail

} // namespace engine
