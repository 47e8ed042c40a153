// A UI animation stand-in: records whether it plays and how often it was started.
#pragma once

#include "engine/Component.h"

namespace engine {

class UiAnimation : public Component {
public:
    // Starts from the beginning.
    void Play() {
        playing_ = true;
        ++plays_;
    }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    int plays() const { return plays_; }

private:
    bool playing_ = false;
    int plays_ = 0;
};

} // namespace engine
