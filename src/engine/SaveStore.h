// The typed save store: integers and lists of records under string keys, kept in one file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {

// The file is "savestore.json" in the persistent-data folder. It is read once and kept in
// memory; every Save writes the whole file atomically before it returns, so a value saved
// before the application loses focus or quits is on disk. A key holds one kind of value (an
// integer or a list); loading it as the other kind, or as a record type it does not convert
// to, gives the default. A failed write is logged, the value stays in memory and is written
// with the next Save. An unreadable file is kept aside as "savestore.json.corrupt" (one log
// line) and the store starts empty.
//
// List elements are JSON values: records convert through nlohmann::json (to_json/from_json or
// an adl_serializer), so any type nlohmann can write and read back can be stored.
class SaveStore {
public:
    static void Save(std::string_view key, int value);
    static int Load(std::string_view key, int defaultValue = 0);

    template <class T>
    static void SaveList(std::string_view key, const std::vector<T>& records) {
        nlohmann::json list = nlohmann::json::array();
        try {
            for (const T& r : records) list.push_back(nlohmann::json(r));
        } catch (const std::exception& e) {
            Debug::LogError("save store: list \"" + std::string(key) + "\" not saved: " + e.what());
            return;
        }
        SaveListJson(key, std::move(list));
    }

    template <class T>
    static std::vector<T> LoadList(std::string_view key, std::vector<T> defaultValue = {}) {
        const nlohmann::json* list = FindList(key);
        if (!list) return defaultValue;
        try {
            std::vector<T> out;
            out.reserve(list->size());
            for (const auto& element : *list) out.push_back(element.template get<T>());
            return out;
        } catch (const std::exception& e) {
            Debug::LogError("save store: list \"" + std::string(key) + "\" unreadable, default used: " + e.what());
            return defaultValue;
        }
    }

    static bool KeyExists(std::string_view key);
    static void DeleteKey(std::string_view key);

    // The JSON form of a list; SaveList and LoadList go through these.
    static void SaveListJson(std::string_view key, nlohmann::json list);
    static const nlohmann::json* FindList(std::string_view key);
};

} // namespace engine
