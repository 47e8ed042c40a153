// A UI image: a sprite by name, tint and fill amount.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {

class Image : public Component {
public:
    std::string sprite;      // sprite name; empty shows nothing
    float fillAmount = 1.0f; // 0 to 1
    float alpha = 1.0f;
};

} // namespace engine
