// Immediate layout rebuilds of one rectangle.
#include "ui/controls/Forcelayout.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace prison {

void Forcelayout::Rebuild() {
    ++rebuilds;
    if (auto* rect = engine::RectTransform::Of(gameObject()))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void Forcelayout::Start() { Rebuild(); }

void Forcelayout::Update() {
    utime += engine::Time::deltaTime();
    Rebuild();
    // Content that settles late (texts filled after the first frames) gets one more pass.
    if (utime > 0.2f && utime < 99.0f) {
        utime = 100;
        Rebuild();
    }
}

} // namespace prison
