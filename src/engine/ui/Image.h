// A UI image: a sprite by name, tint and fill amount.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

struct Sprite;

class Image : public Graphic {
public:
    std::string sprite;      // sprite name; empty shows nothing
    float fillAmount = 1.0f; // 0 to 1
    bool preserveAspect = false;

    Vector2 spriteSize; // the sprite's pixel size; zero when unknown

    // Shows a loaded sprite (its name and size); nullptr shows nothing.
    void SetSprite(const std::shared_ptr<const Sprite>& s);
    // Sizes the rectangle to the sprite's own pixel size; an unknown size leaves it as it is.
    void SetNativeSize();
};

} // namespace engine
