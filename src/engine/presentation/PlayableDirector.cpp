// The authored-sequence player's graph, speed and time.
#include "engine/presentation/PlayableDirector.h"

#include <cmath>

#include "engine/Time.h"

namespace engine {

void PlayableDirector::RebuildGraph() {
    ++rebuilds_;
    built_ = true;
    speed_ = 1.0;
    time_ = 0.0;
}

void PlayableDirector::Play() {
    ++plays_;
    if (!built_) {
        built_ = true;
        speed_ = 1.0;
        time_ = 0.0;
    }
    playing_ = true;
}

void PlayableDirector::Stop() {
    ++stops_;
    playing_ = false;
    built_ = false;
    time_ = 0.0;
}

void PlayableDirector::Pause() { playing_ = false; }

void PlayableDirector::SetSpeed(double speed) {
    if (built_) speed_ = speed;
}

void PlayableDirector::Update() {
    if (!playing_) return;
    time_ += static_cast<double>(Time::deltaTime()) * speed_;
    if (duration <= 0.0) {
        time_ = 0.0;
    } else if (time_ >= duration) {
        time_ = loop ? std::fmod(time_, duration) : duration;
    }
}

PlayableDirector::~PlayableDirector() = default;

} // namespace engine
