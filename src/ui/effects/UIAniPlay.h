// Frame-by-frame sprite animation of the UI image on the same object.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
struct Sprite;
} // namespace engine

namespace prison {

// Each frame while playing: the seconds add up, and once more than 1/FPS have passed the frame
// steps by one and the count starts again from 0 (the rest is dropped, so FPS 5 changes a little
// less than 5 times a second). Past either end it wraps with Loop, else it stops on the end frame.
class UIAniPlay : public engine::Component {
public:
    engine::Ref<engine::Image> ImageSource;
    std::vector<std::shared_ptr<const engine::Sprite>> SpriteFrames;
    float FPS = 5;
    bool AutoPlay = false;
    bool Loop = false;
    bool IsPlaying = false;
    bool Foward = true;
    int mCurFrame = 0;
    float mDelta = 0;

    int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }

    void Awake() override;
    void Start() override;
    void Update() override;

    void Play();
    void PlayReverse();
    void Pause() { IsPlaying = false; }
    void Resume();
    void Stop();
    void Rewind();
    // Shows sprite idx at its own size; an index out of range is ignored.
    void SetSprite(int idx);

private:
    void NextFrame();
};

} // namespace prison
