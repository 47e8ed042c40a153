// Reading a template component's properties: what a registered type's property reader includes.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Template.h"

namespace engine {

// Reads an optional property: absent keeps the current value; a value of the wrong type throws.
template <class T>
void ReadProperty(const nlohmann::json& props, const char* key, T& out) {
    if (auto it = props.find(key); it != props.end()) out = it->get<T>();
}
// A Vector2 or Vector3 from an array of 2 or 3 numbers.
void ReadProperty(const nlohmann::json& props, const char* key, Vector2& out);
void ReadProperty(const nlohmann::json& props, const char* key, Vector3& out);

} // namespace engine
