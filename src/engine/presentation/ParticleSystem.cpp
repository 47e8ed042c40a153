// Particle effects: plays and stops, with the children's systems.
#include "engine/presentation/ParticleSystem.h"

#include "engine/GameObject.h"

namespace engine {

void ParticleSystem::Play(bool withChildren) {
    if (withChildren && gameObject()) {
        for (ParticleSystem* s : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) s->Play(false);
        return;
    }
    playing_ = true;
    ++plays_;
}

void ParticleSystem::Stop(bool withChildren) {
    if (withChildren && gameObject()) {
        for (ParticleSystem* s : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) s->Stop(false);
        return;
    }
    playing_ = false;
    ++stops_;
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play(false);
}

ParticleSystem::~ParticleSystem() = default;

} // namespace engine
