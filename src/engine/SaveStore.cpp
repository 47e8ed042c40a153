// Typed values in memory, written whole to "savestore.json" on every save.
#include "engine/SaveStore.h"

#include <cstdint>
#include <filesystem>
#include <map>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/WorldLocal.h"

namespace engine {
namespace {

// Each entry is {"int": n} or {"list": [...]}, so the kind survives the file.
struct Store {
    std::map<std::string, nlohmann::json, std::less<>> values;
    std::string folder;
    bool loaded = false;
    bool dirty = false; // memory holds values the file lacks (a write failed)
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
        text = j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) { error = e.what(); }
    if (error.empty() && AtomicFile::Write(fileIn(s.folder), text, &error)) {
        s.dirty = false;
        return true;
    }
    s.dirty = true;
    Debug::LogError("save store not written: " + error);
    return false;
}

void load(Store& s, const std::string& folder) {
    s.values.clear();
    s.folder = folder;
    s.loaded = true;
    s.dirty = false;
    const auto path = fileIn(folder);
    const auto text = AtomicFile::Read(path);
    if (!text) return;
    try {
        const auto j = nlohmann::json::parse(*text);
        if (!j.is_object()) throw std::runtime_error("not an object");
        for (const auto& [k, v] : j.items()) {
            if (v.is_object() && v.size() == 1 &&
                ((v.contains("int") && v["int"].is_number_integer()) || (v.contains("list") && v["list"].is_array())))
                s.values[k] = v;
            else
                Debug::LogWarning("save store: entry \"" + k + "\" of unknown form dropped");
        }
    } catch (const std::exception& e) {
        AtomicFile::KeepAside(path, e.what());
        s.values.clear();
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

void put(std::string_view key, nlohmann::json entry) {
    Store& s = store();
    s.values[std::string(key)] = std::move(entry);
    write(s);
}

} // namespace

void SaveStore::Save(std::string_view key, int value) { put(key, nlohmann::json{{"int", value}}); }

int SaveStore::Load(std::string_view key, int defaultValue) {
    Store& s = store();
    const auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    const auto& v = it->second;
    const auto n = v.find("int");
    if (n == v.end()) return defaultValue;
    // Non-negative numbers parse as unsigned; both kinds must fit an int.
    if (n->is_number_unsigned()) {
        const uint64_t u = n->get<uint64_t>();
        return u <= static_cast<uint64_t>(INT32_MAX) ? static_cast<int>(u) : defaultValue;
    }
    const int64_t wide = n->get<int64_t>();
    return wide >= INT32_MIN && wide <= INT32_MAX ? static_cast<int>(wide) : defaultValue;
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
        write(s);
    }
}

} // namespace engine
