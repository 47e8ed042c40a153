// Registration of the simulation and presentation stand-ins as template component types.
#pragma once

namespace engine {

// Registers, under these type names: BoxCollider, SphereCollider, NavMeshAgent, WalkableArea,
// Animator, ParticleSystem, SkeletonGraphic, Renderer, TextMesh, PlayableDirector, Camera.
// Each type's header lists its template properties.
void RegisterStandInTypes();

} // namespace engine
