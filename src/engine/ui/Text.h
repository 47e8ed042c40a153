// A UI text label; rich-text tags ("<color=#fff>", "<size=100>") are kept verbatim in the text.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize = 24;

private:
    std::string text_;
};

} // namespace engine
