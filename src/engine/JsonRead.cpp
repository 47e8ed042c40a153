// Parsing with the nesting limit checked by the parser's callback.
#include "engine/JsonRead.h"

#include <stdexcept>

namespace engine {
namespace {

struct TooDeep : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error, int maxDepth) {
    // The callback sees, at the start of each array or object, how many enclose it.
    auto bound = [maxDepth](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= maxDepth)
            throw TooDeep("nested deeper than " + std::to_string(maxDepth) + " levels");
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), bound);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

} // namespace engine
