// The world trace's hash.
#include "support/WorldTrace.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/PlayableDirector.h"
#include "engine/presentation/SkeletonGraphic.h"
#include "framework/events/EventCenter.h"

namespace prison::testing {

namespace {

// Every input ends in Mix, which folds bytes into the one 64-bit hash_. Two callbacks feed it
// whenever physics or the event bus reports something, and Snapshot() walks the world into the
// same value. The hash is never reset, so each returned string also depends on every earlier
// notice, broadcast and snapshot, and two runs match only if they take their snapshots at the same
// points. TraceFile keeps such strings as lines of text.
constexpr int kTracks = 4; // skeleton tracks looked at: the game uses the first ones

void onNotice(void* context, uint64_t idA, uint64_t idB, bool enter) {
    auto* trace = static_cast<WorldTrace*>(context);
    trace->Mix(idA);
    trace->Mix(idB);
    trace->Mix(enter);
}

void onBroadcast(void* context, EventDefine e) { static_cast<WorldTrace*>(context)->Mix(static_cast<int>(e)); }

} // namespace

WorldTrace::WorldTrace() {
    engine::detail::PhysicsWorld::Get().setNoticeObserver(&onNotice, this);
    EventCenter::SetObserver(&onBroadcast, this);
}

// Both observers hold a raw pointer to this trace, so they must go before it does. The slots are
// cleared without asking whose they are, so keep one trace alive at a time.
WorldTrace::~WorldTrace() {
    engine::detail::PhysicsWorld::Get().setNoticeObserver(nullptr, nullptr);
    EventCenter::SetObserver(nullptr, nullptr);
}

void WorldTrace::Mix(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // XOR first, then multiply, wrapping modulo 2^64, so the order of the bytes counts; a size of
    // 0 leaves the hash as it was.
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
}

void WorldTrace::MixText(const std::string& text) {
    // The length goes first to keep neighbouring texts apart: "ab", "c" mixes 2ab1c, while "a",
    // "bc" mixes 1a2bc.
    Mix(text.size());
    Mix(text.data(), text.size());
}

std::string WorldTrace::Snapshot() {
    Mix(engine::World::Get().objects().size());
    for (const auto& object : engine::World::Get().objects()) {
        const engine::GameObject* g = object.get();
        if (g->isDestroyPending()) continue;
        Mix(g->instanceId());
        MixText(g->name());
        MixText(g->tag());
        Mix(g->layer);
        Mix(g->parent() ? g->parent()->instanceId() : 0);
        Mix(g->activeSelf());
        Mix(g->activeInHierarchy());
        const engine::Transform* t = g->transform();
        Mix(t->localPosition());
        Mix(t->localRotation());
        Mix(t->localScale());
        for (const auto& c : g->components()) {
            if (c->isDestroyPending()) continue;
            const engine::Component& component = *c;
            // typeid on a reference gives the dynamic type; its name is up to the compiler, so
            // stored hashes hold for one toolchain.
            MixText(typeid(component).name());
            Mix(c->enabled());
            if (const auto* a = dynamic_cast<const engine::NavMeshAgent*>(c.get())) {
                Mix(a->destination());
                Mix(a->speed);
                Mix(a->velocity());
                Mix(a->hasPath());
            } else if (const auto* an = dynamic_cast<const engine::Animator*>(c.get())) {
                const engine::AnimatorStateInfo info = an->GetCurrentAnimatorStateInfo();
                MixText(info.name);
                Mix(info.normalizedTime);
            } else if (auto* sk = dynamic_cast<engine::SkeletonGraphic*>(c.get())) {
                for (int track = 0; track < kTracks; ++track) {
                    const engine::TrackEntry* e = sk->AnimationState().GetCurrent(track);
                    // The flag tells an empty track from a playing one, so the same animation on
                    // track 0 or 1 hashes differently.
                    Mix(e != nullptr);
                    if (!e) continue;
                    MixText(e->animation);
                    Mix(e->trackTime());
                    Mix(e->completions);
                }
            } else if (const auto* d = dynamic_cast<const engine::PlayableDirector*>(c.get())) {
                Mix(d->time());
                Mix(d->isPlaying());
            }
        }
    }
    engine::detail::PhysicsWorld::Get().forEachPair([this](uint64_t a, uint64_t b) {
        Mix(a);
        Mix(b);
    });
    // 16 digits and the terminator; the zero padding keeps every line the same length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
}

std::string TraceFile::Path(const std::string& name) {
    return std::string(PRISON_RESOURCE_DIR) + "/../tests/e2e/golden/" + name + ".txt";
}

std::vector<std::string> TraceFile::Read(const std::string& name) {
    std::vector<std::string> lines;
    std::ifstream in(Path(name));
    // A file that cannot be opened reads as an empty list.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

void TraceFile::Write(const std::string& name, const std::vector<std::string>& lines) {
    std::ofstream out(Path(name));
    for (const std::string& line : lines) out << line << "\n";
}

bool TraceFile::Updating() {
    const char* update = std::getenv("PRISON_UPDATE_GOLDEN");
    // getenv gives null for an unset variable, which must not reach std::string.
    return update && std::string(update) == "1";
}

} // namespace prison::testing
