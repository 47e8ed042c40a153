// Preferences in memory, mirrored to "prefs.json" in the persistent-data folder.
#include "engine/PlayerPrefs.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/detail/FrameServices.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    std::map<std::string, Value, std::less<>> values;
    std::string folder; // the folder the values came from
    bool loaded = false;
    bool dirty = false;
    uint64_t hookGeneration = ~0ull;
};

Store& raw() {
    static Store s;
    return s;
}

std::filesystem::path fileIn(const std::string& folder) { return std::filesystem::path(folder) / "prefs.json"; }

void flush(Store& s) {
    if (!s.dirty || s.folder.empty()) return;
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : s.values) {
        if (const int* i = std::get_if<int>(&v))
            j[k] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&v))
            j[k] = {{"float", std::isfinite(*f) ? *f : 0.0f}};
        else
            j[k] = {{"string", std::get<std::string>(v)}};
    }
    std::string error;
    const std::string text = j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (AtomicFile::Write(fileIn(s.folder), text, &error))
        s.dirty = false;
    else
        Debug::LogError("preferences not saved: " + error);
}

void load(Store& s, const std::string& folder) {
    s.values.clear();
    s.folder = folder;
    s.loaded = true;
    s.dirty = false;
    const auto path = fileIn(folder);
    auto text = AtomicFile::Read(path);
    if (!text) return;
    try {
        const auto j = nlohmann::json::parse(*text);
        if (!j.is_object()) throw std::runtime_error("not an object");
        for (const auto& [k, v] : j.items()) {
            if (!v.is_object()) continue;
            if (v.contains("int") && v["int"].is_number_integer())
                s.values[k] = v["int"].get<int>();
            else if (v.contains("float") && v["float"].is_number())
                s.values[k] = v["float"].get<float>();
            else if (v.contains("string") && v["string"].is_string())
                s.values[k] = v["string"].get<std::string>();
        }
    } catch (const std::exception& e) {
        AtomicFile::KeepAside(path, e.what());
        s.values.clear();
    }
}

Store& store() {
    Store& s = raw();
    World& world = World::Get();
    if (s.hookGeneration != world.generation()) {
        // A fresh world (tests) starts from what is on disk; the old world's folder may be gone.
        s.loaded = false;
        s.dirty = false;
        s.hookGeneration = world.generation();
    }
    const std::string& folder = Application::persistentDataPath();
    if (!s.loaded || s.folder != folder) {
        flush(s);
        load(s, folder);
    }
    return s;
}

template <class T>
T get(std::string_view key, T def) {
    Store& s = store();
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;
}

void set(std::string_view key, Value v) {
    Store& s = store();
    s.values[std::string(key)] = std::move(v);
    s.dirty = true;
}

} // namespace

int PlayerPrefs::GetInt(std::string_view key, int def) { return get<int>(key, def); }
float PlayerPrefs::GetFloat(std::string_view key, float def) { return get<float>(key, def); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    return get<std::string>(key, std::string(def));
}
void PlayerPrefs::SetInt(std::string_view key, int value) { set(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { set(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { set(key, std::string(value)); }
bool PlayerPrefs::HasKey(std::string_view key) { return store().values.count(key) > 0; }
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = store();
    if (auto it = s.values.find(key); it != s.values.end()) {
        s.values.erase(it);
        s.dirty = true;
    }
}
void PlayerPrefs::DeleteAll() {
    Store& s = store();
    s.values.clear();
    s.dirty = true;
}
void PlayerPrefs::Save() { flush(store()); }

// Changes of an older world were written at the end of its last frame or are dropped with it.
void detail::FlushPreferences() {
    Store& s = raw();
    if (s.hookGeneration == World::Get().generation()) flush(s);
}

} // namespace engine
