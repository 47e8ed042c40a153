// Typed values in memory, written whole to "savestore.json" once a frame when they changed.
#include "engine/SaveStore.h"

#include <cstdint>
#include <filesystem>
#include <map>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"

namespace engine {
namespace {

// Each entry is {"int": n} or {"list": [...]}, so the kind survives the file.
struct Store {
    std::map<std::string, nlohmann::json, std::less<>> values;
    std::string folder;
    bool loaded = false;
    bool dirty = false;   // memory holds values the file lacks
    bool failing = false; // the last write failed (told once)
};

// A fresh world starts from what is on disk.
Store& raw() {
    static WorldLocal<Store> s;
    return s.get();
}

std::filesystem::path fileIn(const std::string& folder) { return std::filesystem::path(folder) / "savestore.json"; }

bool write(Store& s) {
    if (s.folder.empty()) return false;
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : s.values) j[k] = v;
    std::string error;
    std::string text;
    try {
        // Compact: indenting a deeply nested list would multiply the file's size.
        text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) { error = e.what(); }
    // What the next start could not read is not written: the old file stays.
    if (error.empty() && text.size() > AtomicFile::kMaxReadBytes)
        error = std::to_string(text.size()) + " bytes, above the " + std::to_string(AtomicFile::kMaxReadBytes) +
                " a start reads";
    if (error.empty() && AtomicFile::Write(fileIn(s.folder), text, &error)) {
        s.dirty = false;
        s.failing = false;
        return true;
    }
    s.dirty = true;
    if (!s.failing) AtomicFile::ReportFailure("save store not written: " + error);
    s.failing = true;
    return false;
}

bool validEntry(const nlohmann::json& v) {
    if (!v.is_object() || v.size() != 1) return false;
    if (const auto n = v.find("int"); n != v.end()) return JsonInteger<int>(*n).has_value();
    const auto l = v.find("list");
    return l != v.end() && l->is_array();
}

void load(Store& s, const std::string& folder) {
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
    for (auto& [k, v] : j->items()) {
        if (validEntry(v))
            s.values[k] = std::move(v);
        else
            Debug::LogWarning("save store: entry \"" + k + "\" of unknown form dropped");
    }
}

Store& store() {
    Store& s = raw();
    const std::string& folder = Application::persistentDataPath();
    if (!s.loaded || s.folder != folder) {
        if (s.loaded && s.dirty) write(s); // last try for the old folder
        load(s, folder);
    }
    return s;
}

// Inside a frame the write waits for the frame's end, so that a frame's changes cost one write.
void changed(Store& s) {
    s.dirty = true;
    if (!World::Get().inFrame()) write(s);
}

void put(std::string_view key, nlohmann::json entry) {
    Store& s = store();
    // The same entry again leaves the file as it is.
    if (auto it = s.values.find(key); it != s.values.end() && it->second == entry) return;
    s.values[std::string(key)] = std::move(entry);
    changed(s);
}

} // namespace

void SaveStore::Save(std::string_view key, int value) { put(key, nlohmann::json{{"int", value}}); }

int SaveStore::Load(std::string_view key, int defaultValue) {
    Store& s = store();
    const auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    const auto n = it->second.find("int");
    if (n == it->second.end()) return defaultValue;
    return JsonInteger<int>(*n).value_or(defaultValue);
}

void SaveStore::SaveListJson(std::string_view key, nlohmann::json list) {
    if (!list.is_array()) {
        Debug::LogError("save store: value for \"" + std::string(key) + "\" is not a list, not saved");
        return;
    }
    put(key, nlohmann::json{{"list", std::move(list)}});
}

const nlohmann::json* SaveStore::FindList(std::string_view key) {
    Store& s = store();
    const auto it = s.values.find(key);
    if (it == s.values.end()) return nullptr;
    const auto l = it->second.find("list");
    return l == it->second.end() ? nullptr : &*l;
}

bool SaveStore::KeyExists(std::string_view key) { return store().values.count(key) > 0; }

void SaveStore::DeleteKey(std::string_view key) {
    Store& s = store();
    if (auto it = s.values.find(key); it != s.values.end()) {
        s.values.erase(it);
        changed(s);
    }
}

bool SaveStore::Flush() {
    Store& s = raw();
    // Only a store in use for this world and folder has anything to write.
    if (!s.loaded || !s.dirty) return true;
    return write(s);
}

} // namespace engine
