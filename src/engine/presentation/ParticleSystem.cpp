// Particle effects: plays and stops, with the children's systems.
#include "engine/presentation/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

void ParticleSystem::Play(bool withChildren) { set(true, withChildren); }
void ParticleSystem::Stop(bool withChildren) { set(false, withChildren); }

void ParticleSystem::set(bool play, bool withChildren) {
    if (withChildren && gameObject()) {
        // The return below skips this system's own state, so the list has to include it. Passing
        // false makes each system set only itself, so nested ones are not reached twice.
        for (ParticleSystem* s : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) s->set(play, false);
        return;
    }
    playing_ = play;
    // Counts calls, not changes: playing an effect that already plays counts again and restarts
    // playedAt_.
    ++(play ? plays_ : stops_);
    if (play) playedAt_ = Time::time();
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play(false);
}

ParticleSystem::~ParticleSystem() = default;

} // namespace engine
