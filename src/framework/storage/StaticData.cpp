// The configuration registry; emptied with each fresh world.
#include "framework/storage/StaticData.h"

#include "engine/WorldLocal.h"
#include "framework/text/std_language.h"

namespace prison::Tessel::Data {
namespace {

// Holds the configuration registry in a per-world slot that the other functions reach through this
// accessor. Lookups and loads go through get(), which supplies a map when there is none, while
// HasRegistry() asks find() so that the question itself creates nothing.
engine::WorldLocal<StaticData::Registry>& slot() {
    static engine::WorldLocal<StaticData::Registry> s;
    return s;
}

} // namespace

StaticData::Registry& StaticData::registry() { return slot().get(); }

void StaticData::OnInit() { AddOneConfig<std_language>(); }

std::shared_ptr<IConfigData> StaticData::GetConfigData(ConfigType type) {
    auto& r = registry();
    auto it = r.find(type);
    return it == r.end() ? nullptr : it->second;
}

void StaticData::OnDispose() { slot().reset(); }

bool StaticData::HasRegistry() { return slot().find() != nullptr; }

} // namespace prison::Tessel::Data
