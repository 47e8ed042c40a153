// Sprite frames stepped by a fixed rate.
#include "ui/effects/UIAniPlay.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"

namespace prison {

// Steps the sprites in SpriteFrames through the image on the same object. Update gathers frame
// time and calls NextFrame, which moves mCurFrame and passes it to SetSprite. Play and PlayReverse
// set just the running flag and the direction, so they carry on from the current frame.
void UIAniPlay::Awake() { ImageSource = engine::Ref<engine::Image>(gameObject()->GetComponent<engine::Image>()); }

void UIAniPlay::Start() {
    if (AutoPlay)
        Play();
    else
        Stop();
}

void UIAniPlay::Play() {
    IsPlaying = true;
    Foward = true;
}

void UIAniPlay::PlayReverse() {
    IsPlaying = true;
    Foward = false;
}

void UIAniPlay::Resume() {
    if (!SpriteFrames.empty()) IsPlaying = true;
}

void UIAniPlay::Stop() {
    mCurFrame = 0;
    SetSprite(0);
    IsPlaying = false;
}

void UIAniPlay::Rewind() {
    mCurFrame = 0;
    SetSprite(0);
    Play();
}

void UIAniPlay::SetSprite(int idx) {
    engine::Image* image = ImageSource.get();
    if (!image || idx < 0 || idx >= FrameCount()) return;
    image->SetSprite(SpriteFrames[static_cast<size_t>(idx)]);
    image->SetNativeSize();
}

void UIAniPlay::Update() {
    // The FPS test also keeps the division below from dividing by zero.
    if (!IsPlaying || SpriteFrames.empty() || FPS <= 0) return;
    mDelta += engine::Time::deltaTime();
    if (mDelta > 1.0f / FPS) {
        mDelta = 0;
        NextFrame();
    }
}

void UIAniPlay::NextFrame() {
    const int last = FrameCount() - 1;
    int next = mCurFrame + (Foward ? 1 : -1);
    // With 4 frames, a forward step from 3 gives 4 and wraps to 0; a backward step from 0 gives -1
    // and wraps to 3.
    if (next > last || next < 0) {
        if (!Loop) {
            IsPlaying = false;
            return;
        }
        next = next > last ? 0 : last;
    }
    mCurFrame = next;
    SetSprite(mCurFrame);
}

} // namespace prison
