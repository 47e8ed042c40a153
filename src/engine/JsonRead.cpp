// Parsing with the nesting limit checked by a scan before the parse.
#include "engine/JsonRead.h"

#include <exception>

namespace engine {
namespace {

// Whether any array or object in `text` lies deeper than maxDepth. One pass, aware of strings
// and their escapes; brackets of malformed text are left for the parser to refuse.
bool nestedDeeper(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '[':
        case '{':
            if (++depth > maxDepth) return true;
            break;
        case ']':
        case '}':
            if (depth > 0) --depth;
            break;
        default: break;
        }
    }
    return false;
}

} // namespace

// The plain parse is linear; nlohmann's callback parse is not (it rescans the enclosing container
// after each one it closes), so the depth is checked beforehand.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error, int maxDepth) {
    if (nestedDeeper(text, maxDepth)) {
        if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

} // namespace engine
