// One preference int read by its key, kept while the preferences do not change: a reader asked
// on every cycle or arrival pays the key lookup only after a change to the store.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/PlayerPrefs.h"

namespace prison {

class PrefIntReader {
public:
    constexpr PrefIntReader(std::string_view key, int defaultValue) : key_(key), default_(defaultValue) {}

    // The same as engine::PlayerPrefs::GetInt(key, defaultValue) at this moment.
    int Get() {
        const uint64_t revision = engine::PlayerPrefs::Revision();
        if (revision != revision_) {
            revision_ = revision;
            value_ = engine::PlayerPrefs::GetInt(key_, default_);
        }
        return value_;
    }

private:
    std::string_view key_;
    int default_;
    int value_ = 0;
    uint64_t revision_ = ~uint64_t{0}; // the store's revision when value_ was read; none yet
};

} // namespace prison
