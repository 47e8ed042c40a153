// Parsing with the nesting limit counted while the tree is built.
#include "engine/JsonRead.h"

#include <exception>

namespace engine {
namespace {

using nlohmann::json;

// nlohmann's own tree builder with the nesting counted as the parse goes: an array or object
// deeper than the limit stops the parse there (no scan before it, and a hostile file never builds
// more than the limit's depth). Errors of the text are thrown as by json::parse.
class DepthLimitedBuilder {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    DepthLimitedBuilder(json& root, int maxDepth) : dom_(root, true), maxDepth_(maxDepth) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& text) { return dom_.number_float(v, text); }
    bool string(string_t& v) { return dom_.string(v); }
    bool binary(binary_t& v) { return dom_.binary(v); }
    bool key(string_t& v) { return dom_.key(v); }
    bool start_object(std::size_t n) { return enter() && dom_.start_object(n); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        return dom_.parse_error(position, token, ex);
    }

private:
    bool enter() { return ++depth_ <= maxDepth_; }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int maxDepth_;
    int depth_ = 0;
};

} // namespace

// nlohmann's callback parse is not linear (it rescans the enclosing container after each one it
// closes), so the depth is counted by a builder of our own around the plain one.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error, int maxDepth) {
    json result;
    DepthLimitedBuilder builder(result, maxDepth);
    try {
        if (json::sax_parse(text.data(), text.data() + text.size(), &builder)) return result;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    // The plain builder throws on every syntax error, so a parse that stops without one was stopped by the depth.
    if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
}

} // namespace engine
