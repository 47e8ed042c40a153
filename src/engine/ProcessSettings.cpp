// The process-settings reset registry.
#include "engine/ProcessSettings.h"

#include <vector>

#include "engine/Barrier.h"

namespace engine {
namespace {

struct Entry {
    std::string name;
    std::function<void()> restore;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

} // namespace

void ResetRegistry::Add(std::string name, std::function<void()> restore) {
    entries().push_back({std::move(name), std::move(restore)});
}

void ResetRegistry::RunAll() {
    // An entry may register another setting on its way: walk by index.
    for (size_t i = 0; i < entries().size(); ++i) {
        auto restore = entries()[i].restore;
        Guard("reset of " + entries()[i].name, restore);
    }
}

} // namespace engine
