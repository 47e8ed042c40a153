// Test support: a fingerprint of the whole world, to prove that a change of the engine's inner workings leaves
// every object exactly where it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace prison::testing {

// From construction on, folds every trigger notice (pair and kind, in delivery order) and every
// broadcast on the bus (in order) into a running hash. Snapshot() adds the world as it stands:
// every live object in creation order (id, name, parent, activity, tag and layer), its
// transform's local position, rotation and scale bit for bit, its components' types and enabled
// flags, and through the engine's accessors the agents' destinations, speeds and velocities, the
// animators' states and times, the skeleton tracks' animations and times, the directors' times,
// and the trigger pairs touching now. It returns the hash as 16 hex digits.
class WorldTrace {
public:
    WorldTrace();
    ~WorldTrace();
    WorldTrace(const WorldTrace&) = delete;
    WorldTrace& operator=(const WorldTrace&) = delete;

    std::string Snapshot();

    // FNV-1a over raw bytes.
    void Mix(const void* data, size_t size);
    template <class T>
    void Mix(const T& value) {
        Mix(&value, sizeof(T));
    }
    void MixText(const std::string& text);

private:
    uint64_t hash_ = 14695981039346656037ull;
};

// The expected hashes of a run, one a line, in tests/e2e/golden/<name>.txt; the test rewrites
// them when PRISON_UPDATE_GOLDEN=1 (Updating()).
struct TraceFile {
    static std::string Path(const std::string& name);
    static std::vector<std::string> Read(const std::string& name);
    static void Write(const std::string& name, const std::vector<std::string>& lines);
    static bool Updating();
};

} // namespace prison::testing
