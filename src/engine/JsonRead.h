// Bounded JSON reading: a nesting limit while parsing, and numbers checked against their field's range.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {

// Far deeper than anything the game writes (a template's node tree, a save-store list of
// records), far shallower than what would exhaust the stack of code that walks a tree.
inline constexpr int kMaxJsonDepth = 128;

// Parses `text`; none, with the reason in *error, for malformed text or for arrays and objects
// nested deeper than `maxDepth`. The depth is counted while the tree is built, so a hostile
// file never builds more than `maxDepth` levels, and the cost stays linear in the text.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr,
                                        int maxDepth = kMaxJsonDepth);

// The one reading of an integer from JSON: a JSON integer that fits T. None for a float (even a
// whole one such as 1e30), any other type, and any value outside T's range. Never converts
// out of range, so no undefined behaviour on hostile numbers.
template <class T>
std::optional<T> JsonInteger(const nlohmann::json& j) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(v);
    }
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                return std::nullopt;
        } else {
            if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                v > static_cast<int64_t>(std::numeric_limits<T>::max()))
                return std::nullopt;
        }
        return static_cast<T>(v);
    }
    return std::nullopt;
}

// A finite JSON number that fits F (float or double). None for other types, infinities and
// magnitudes beyond F's largest finite value; a value too small for F reads as F's nearest
// (0 when it underflows).
template <class F>
std::optional<F> JsonFloat(const nlohmann::json& j) {
    static_assert(std::is_floating_point_v<F>);
    if (!j.is_number()) return std::nullopt;
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<F>::max())) return std::nullopt;
    return static_cast<F>(v);
}

} // namespace engine
