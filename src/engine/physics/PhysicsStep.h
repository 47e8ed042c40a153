// The stand-ins' part of each fixed step: agents move, then the trigger overlap pass.
#pragma once

namespace engine::detail {

// Called by the frame loop once per fixed step, after FixedUpdate of every component:
// navigation agents move in creation order (NavMeshAgent.h), then overlaps are found and the
// trigger enter and exit notices delivered (Collider.h). dt is the fixed step in seconds.
void StepAgentsAndTriggers(float dt);

} // namespace engine::detail
