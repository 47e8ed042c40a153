// The configuration registry; emptied with each fresh world.
#include "framework/storage/StaticData.h"

#include "engine/World.h"
#include "framework/text/std_language.h"

namespace prison::Tessel::Data {
namespace {

struct RegistryState {
    std::optional<StaticData::Registry> registry;
    uint64_t generation = ~0ull;
};

RegistryState& state() {
    static RegistryState s;
    if (s.generation != engine::World::Get().generation()) {
        s.registry.reset();
        s.generation = engine::World::Get().generation();
    }
    return s;
}

} // namespace

StaticData::Registry& StaticData::registry() {
    auto& s = state();
    if (!s.registry) s.registry.emplace();
    return *s.registry;
}

void StaticData::OnInit() { AddOneConfig<std_language>(); }

std::shared_ptr<IConfigData> StaticData::GetConfigData(ConfigType type) {
    auto& r = registry();
    auto it = r.find(type);
    return it == r.end() ? nullptr : it->second;
}

void StaticData::OnDispose() { state().registry.reset(); }

bool StaticData::HasRegistry() { return state().registry.has_value(); }

} // namespace prison::Tessel::Data
