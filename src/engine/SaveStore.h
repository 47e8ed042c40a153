// The typed save store: integers and lists of records under string keys, kept in one file.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/JsonRead.h"
#include "engine/Log.h"

namespace engine {

// The file is "savestore.json" in the persistent-data folder. It is read once and kept in
// memory. Changes made during a frame are written once, at the end of the frame (Flush, called
// by the frame loop), as one atomic write; changes made outside a frame are written at once; the
// application flushes on losing focus and on quit too, so a value saved before either is on
// disk. A key holds one kind of value (an integer or a list); loading it as the other kind gives
// the default. A failed write is told once (AtomicFile::ReportFailure) until a write succeeds
// again; the values stay in memory and the next flush tries again. An unreadable file (not
// JSON, nested deeper than engine::kMaxJsonDepth, too large, not a regular file) is kept aside
// as "savestore.json.corrupt" (one log line) and the store starts empty.
//
// List elements are JSON values: records convert through nlohmann::json (to_json/from_json or
// an adl_serializer), so any type nlohmann can write and read back can be stored. Loading a list
// drops, with one log line, each element that does not read back as T (for integers: anything
// but an integer within T's range); the others are kept.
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
        std::vector<T> out;
        out.reserve(list->size());
        size_t dropped = 0;
        for (const auto& element : *list) {
            if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
                if (const auto v = JsonInteger<T>(element))
                    out.push_back(*v);
                else
                    ++dropped;
            } else {
                try {
                    out.push_back(element.template get<T>());
                } catch (const std::exception&) { ++dropped; }
            }
        }
        if (dropped)
            Debug::LogWarning("save store: list \"" + std::string(key) + "\": " + std::to_string(dropped) +
                              " element(s) of the wrong kind dropped");
        return out;
    }

    static bool KeyExists(std::string_view key);
    static void DeleteKey(std::string_view key);

    // Writes pending changes now. False when a write was needed and failed.
    static bool Flush();

    // The JSON form of a list; SaveList and LoadList go through these.
    static void SaveListJson(std::string_view key, nlohmann::json list);
    static const nlohmann::json* FindList(std::string_view key);
};

} // namespace engine
