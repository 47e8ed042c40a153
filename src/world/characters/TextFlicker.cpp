// The blinking text: visible during the second half of every second.
#include "world/characters/TextFlicker.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace prison {

void TextFlicker::Start() { render = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>()); }

void TextFlicker::Update() {
    timer += engine::Time::deltaTime();
    if (engine::Renderer* r = render.get()) r->setVisible(std::fmod(timer, 1.0f) > 0.5f);
}

} // namespace prison
