// Reading a template component's properties: what a registered type's property reader includes.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/JsonRead.h"
#include "engine/Math.h"
#include "engine/Template.h"

namespace engine {

// Reads an optional property: absent keeps the current value; a value of the wrong type throws.
// Integers and floats are never converted out of range: 1e300 for an int is of the wrong type.
template <class T>
void ReadProperty(const nlohmann::json& props, const char* key, T& out) {
    auto it = props.find(key);
    if (it == props.end()) return;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        const auto v = JsonInteger<T>(*it);
        if (!v) throw std::runtime_error(std::string(key) + " must be an integer in range");
        out = *v;
    } else if constexpr (std::is_floating_point_v<T>) {
        const auto v = JsonFloat<T>(*it);
        if (!v) throw std::runtime_error(std::string(key) + " must be a number in range");
        out = *v;
    } else {
        out = it->get<T>();
    }
}
// A Vector2 or Vector3 from an array of 2 or 3 numbers.
void ReadProperty(const nlohmann::json& props, const char* key, Vector2& out);
void ReadProperty(const nlohmann::json& props, const char* key, Vector3& out);
// A colour from [r, g, b] or [r, g, b, a] (0 to 1) or "#rrggbb" / "#rrggbbaa".
void ReadProperty(const nlohmann::json& props, const char* key, Color& out);

// A property naming a node of the same instance by its path from the root ("tips/retry_btn"),
// for the node itself (T = GameObject) or its component T; null clears. A path that names no
// node, or a node without T, throws (the error is logged with the template and node).
template <class T>
void ReadNodeRef(const nlohmann::json& props, const char* key, const TemplateContext& ctx, Ref<T>& out);

// A property naming another template by resource path ("UI/PlItemGrid"): a row template that a
// panel instantiates per row. A missing template throws.
void ReadTemplate(const nlohmann::json& props, const char* key, std::shared_ptr<const Template>& out);

template <class T>
void ReadNodeRef(const nlohmann::json& props, const char* key, const TemplateContext& ctx, Ref<T>& out) {
    auto it = props.find(key);
    if (it == props.end()) return;
    if (it->is_null()) {
        out.reset();
        return;
    }
    const std::string path = it->get<std::string>();
    GameObject* g = ctx.Find(path);
    if (!g) throw std::runtime_error(std::string(key) + ": no node '" + path + "'");
    if constexpr (std::is_same_v<T, GameObject>) {
        out = Ref<T>(g);
    } else {
        T* c = g->template GetComponent<T>();
        if (!c) throw std::runtime_error(std::string(key) + ": node '" + path + "' lacks the component");
        out = Ref<T>(c);
    }
}

} // namespace engine
