// Preferences in memory, mirrored to "prefs.json" in the persistent-data folder.
#include "engine/PlayerPrefs.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/JsonRead.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    std::map<std::string, Value, std::less<>> values;
    std::string folder; // the folder the values came from
    bool loaded = false;
    bool dirty = false;
    bool failing = false; // the last write failed (told once)
};

// Never reset: a reader keyed on it may outlive a world.
uint64_t revision = 0;

// A fresh world starts from what is on disk (the old world's folder may be gone), unwritten
// changes of the old one dropped.
Store& raw() {
    static WorldLocal<Store> s;
    return s.get();
}

std::filesystem::path fileIn(const std::string& folder) { return std::filesystem::path(folder) / "prefs.json"; }

bool flush(Store& s) {
    if (!s.dirty || s.folder.empty()) return true;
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
    if (AtomicFile::Write(fileIn(s.folder), text, &error)) {
        s.dirty = false;
        s.failing = false;
        return true;
    }
    // Tried again at every flush; said once until a write succeeds.
    if (!s.failing) AtomicFile::ReportFailure("preferences not saved: " + error);
    s.failing = true;
    return false;
}

// One stored entry; none (with a log line) for a value out of its type's range or of no known form.
std::optional<Value> readEntry(const std::string& key, const nlohmann::json& v) {
    if (!v.is_object() || v.size() != 1) return std::nullopt;
    auto outOfRange = [&](const char* type) {
        Debug::LogWarning("preference \"" + key + "\": " + v.begin()->dump() + " is out of range for " + type +
                          "; read as absent");
        return std::nullopt;
    };
    if (const auto i = v.find("int"); i != v.end()) {
        if (const auto n = JsonInteger<int>(*i)) return Value(*n);
        if (i->is_number_integer()) return outOfRange("an integer");
        return std::nullopt;
    }
    if (const auto f = v.find("float"); f != v.end()) {
        if (const auto x = JsonFloat<float>(*f)) return Value(*x);
        if (f->is_number()) return outOfRange("a float");
        return std::nullopt;
    }
    if (const auto t = v.find("string"); t != v.end() && t->is_string()) return Value(t->get<std::string>());
    return std::nullopt;
}

void load(Store& s, const std::string& folder) {
    ++revision;
    s.values.clear();
    s.folder = folder;
    s.loaded = true;
    s.dirty = false;
    s.failing = false;
    const auto path = fileIn(folder);
    const auto text = AtomicFile::ReadOrKeepAside(path);
    if (!text) return;
    std::string error;
    std::optional<nlohmann::json> j = ParseJson(*text, &error);
    if (j && !j->is_object()) error = "not an object";
    if (!j || !j->is_object()) {
        AtomicFile::KeepAside(path, error);
        return;
    }
    for (const auto& [k, v] : j->items())
        if (std::optional<Value> value = readEntry(k, v)) s.values[k] = std::move(*value);
    // Nothing usable in a file that holds entries: keep it for inspection before a write replaces it.
    if (s.values.empty() && !j->empty()) AtomicFile::KeepAside(path, "no entry of a known form");
}

Store& store() {
    Store& s = raw();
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

// Writing the value a key already holds changes nothing on disk: the store stays clean (the game
// sets its tutorial flags again at every occasion, which would cost a file write a frame).
void set(std::string_view key, Value v) {
    Store& s = store();
    if (auto it = s.values.find(key); it != s.values.end() && it->second == v) return;
    s.values[std::string(key)] = std::move(v);
    s.dirty = true;
    ++revision;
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
        ++revision;
    }
}
void PlayerPrefs::DeleteAll() {
    Store& s = store();
    s.values.clear();
    s.dirty = true;
    ++revision;
}
uint64_t PlayerPrefs::Revision() {
    store(); // a folder change loads the store, as a read would
    return revision;
}

bool PlayerPrefs::Save() {
    Store& s = raw();
    // Only a store in use for this world has anything to write.
    if (!s.loaded) return true;
    return flush(s);
}

} // namespace engine
