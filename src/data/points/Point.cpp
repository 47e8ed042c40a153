// Path points as templates name them.
#include "data/points/Point.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/JsonRead.h"
#include "engine/Template.h"
#include "engine/TemplateProperties.h"

namespace prison {
namespace {

// Each name stands at the index equal to its POINT_TYPE value, because readType casts the index
// directly. A new type must take the same position here as in the enum, and the array size must
// grow with it.
constexpr std::array<std::string_view, 25> kTypeNames = {"START",
                                                         "PARKING",
                                                         "GOTOPOSITION",
                                                         "END",
                                                         "NORMAL",
                                                         "PROLINE1",
                                                         "PROLINE2",
                                                         "PROLINE3",
                                                         "PROLINE4",
                                                         "PROLINE5",
                                                         "PROLINE6",
                                                         "PROLINE7",
                                                         "PROLINE8",
                                                         "SPECPROLINE1",
                                                         "SPECPROLINE2",
                                                         "SPECPROLINE3",
                                                         "SPECPROLINE4",
                                                         "GATE",
                                                         "CELL",
                                                         "INFIRMARY",
                                                         "RESTAURANT",
                                                         "VendingMachine",
                                                         "RELEASE",
                                                         "FIRSTWAITFORCELL",
                                                         "SPECPRISONERPOINT"};

// Accepts an integer from 0 to 24 or an exact, case-sensitive name, so 4 and "NORMAL" give the
// same type. A fractional number such as 4.0 is not a JSON integer and is refused.
POINT_TYPE readType(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        const std::optional<int> n = engine::JsonInteger<int>(v); // 4294967297 must not wrap to 1
        // The range check comes before the cast, so no value without a name enters the enum; 25
        // falls through to the throw.
        if (n && *n >= 0 && *n < static_cast<int>(kTypeNames.size())) return static_cast<POINT_TYPE>(*n);
    } else if (v.is_string()) {
        const std::string s = v.get<std::string>();
        for (size_t i = 0; i < kTypeNames.size(); ++i)
            if (kTypeNames[i] == s) return static_cast<POINT_TYPE>(i);
    }
    // Reached by unknown names, numbers out of range and other JSON types alike, null included.
    // The message quotes the value as it stands in the template.
    throw std::runtime_error("pointType " + v.dump() + " is not a POINT_TYPE");
}

} // namespace

// A property that is absent leaves its field as it was. An explicit null clears either reference,
// but for `pointType` it is an error.
void Point::ReadTemplateProperties(Point& p, const nlohmann::json& props, const engine::TemplateContext& ctx) {
    if (auto it = props.find("pointType"); it != props.end()) p.pointType = readType(*it);
    // The link is given as a node path and resolved through `ctx`. A value that is neither null
    // nor a string makes get<std::string> throw.
    if (auto it = props.find("nextPoint"); it != props.end())
        p.nextPoint =
            it->is_null() ? engine::Ref<Point>() : engine::Ref<Point>(ctx.FindComponent<Point>(it->get<std::string>()));
    if (auto it = props.find("ownGameObj"); it != props.end())
        p.ownGameObj = it->is_null() ? engine::Ref<engine::GameObject>()
                                     : engine::Ref<engine::GameObject>(ctx.Find(it->get<std::string>()));
}

} // namespace prison
