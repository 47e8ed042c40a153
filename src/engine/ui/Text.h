// A UI text label.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {

class Text : public Component {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize = 24;

private:
    std::string text_;
};

} // namespace engine
