// Preference reads kept while the preferences do not change: a reader asked on every cycle, arrival
// or money change pays the key lookup only after a change to the store.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/PlayerPrefs.h"

namespace prison {

namespace detail {
// A value read from the store, read again once the store's revision has moved on (a value set or
// deleted, the store loaded for another world or folder).
template <class T>
class PrefKept {
protected:
    template <class Read>
    T get(Read read) {
        const uint64_t revision = engine::PlayerPrefs::Revision();
        if (revision != revision_) {
            revision_ = revision;
            value_ = read();
        }
        return value_;
    }

private:
    T value_{};
    uint64_t revision_ = ~uint64_t{0}; // the store's revision when value_ was read; none yet
};
} // namespace detail

class PrefIntReader : detail::PrefKept<int> {
public:
    constexpr PrefIntReader(std::string_view key, int defaultValue) : key_(key), default_(defaultValue) {}

    // The same as engine::PlayerPrefs::GetInt(key, defaultValue) at this moment.
    int Get() {
        return get([this] { return engine::PlayerPrefs::GetInt(key_, default_); });
    }

private:
    std::string_view key_;
    int default_;
};

class PrefKeyReader : detail::PrefKept<bool> {
public:
    constexpr explicit PrefKeyReader(std::string_view key) : key_(key) {}

    // The same as engine::PlayerPrefs::HasKey(key) at this moment.
    bool Has() {
        return get([this] { return engine::PlayerPrefs::HasKey(key_); });
    }

private:
    std::string_view key_;
};

} // namespace prison
