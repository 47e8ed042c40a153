// 3D text label stand-in: the text and size it was last given.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {

// Template type "TextMesh":
//   text     (default "")
//   fontSize points (default 0: the font's own)
class TextMesh : public Component {
public:
    std::string text;
    int fontSize = 0;
    ~TextMesh() override;
};

} // namespace engine
