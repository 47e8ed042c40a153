// Navigation-agent stand-in: walks its object in a straight line to a destination on every physics step.
#pragma once

#include <cstring>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class WalkableArea;
namespace detail {
struct AgentSettings;
}

// Template type "NavMeshAgent":
//   speed            top speed, world units per second (default 3.5)
//   acceleration     units per second squared (default 8; 0 or less: full speed at once)
//   angularSpeed     degrees per second (default 120); kept for the front end, turning is instant
//   stoppingDistance world units (default 0)
//   enabled          bool (default true)
//   updateRotation, isStopped  bool (defaults true, false)
//
// Units: world units and seconds of scaled game time. Agents move during the physics step
// (after FixedUpdate of every component), in the order they were created. A path is the
// straight segment from where the agent stands to the destination on the agent's own height:
// the destination's Y is replaced by the agent's, so walking never changes the height. The
// current speed rises by `acceleration` per second up to `speed`. An agent stops exactly on its
// destination (X and Z equal to it; under a parent that is moved, turned or scaled, up to the
// rounding of the local position it is stored as), or as soon as it is within
// `stoppingDistance` of it; there is no mesh, so nothing stands in the way. A destination
// outside the scene's walkable area (WalkableArea.h) has no path. Velocity has no Y part.
class NavMeshAgent : public Component {
    // Kept here too (read often, changed seldom); the rows hold copies for the step. They lead the
    // object, beside the component's flags: a walker's frame reads them and the turn setting, little else.
    Vector3 destination_;
    bool hasPath_ = false;
    // What the step reads of the settings lies packed with the other agents' (a row that never moves,
    // from construction to destruction); the fields below name its values.
    detail::AgentSettings& settings_;

public:
    // Read by a walker's every frame with the two above, so it comes next.
    bool& updateRotation; // default true: turn to face the direction of travel (about Y only)
    NavMeshAgent();
    float& speed;        // default 3.5
    float& acceleration; // default 8
    float angularSpeed = 120.0f;
    float& stoppingDistance; // default 0
    // While true the agent holds still (velocity zero) but keeps its destination and path. Default false.
    bool& isStopped;

    // Sets the point to walk to and makes the path at once (pathPending is never true).
    // False when the agent is not active and enabled (nothing changes), or when the point is
    // off the walkable area: then the agent has no path and stands still.
    bool SetDestination(Vector3 target);
    // The last destination given, at the agent's height.
    Vector3 destination() const { return destination_; }
    // True from a successful SetDestination until arrival (or ResetPath / Warp / disabling /
    // a refused destination).
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }
    // Distance left along the path (on the ground plane); 0 once arrived or without a path.
    float remainingDistance() const;
    // The path's corners: where the agent stands now, then the destination; empty without a
    // path. The first corner is the agent's own position, as on the platform.
    std::vector<Vector3> pathCorners() const;
    // The corner the agent heads for (the destination); its own position without a path.
    Vector3 steeringTarget() const;
    // World units per second of the last physics step.
    Vector3 velocity() const;
    // Puts the object at position at once and drops the path (no walkable-area check).
    bool Warp(Vector3 position);
    void ResetPath();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override; // a disabled agent forgets its path (a pooled object starts still)
    void OnDestroy() override;
    ~NavMeshAgent() override;

private:
    friend struct AgentRows;
    // From its first walk until it is destroyed the agent's walk lives in the step's rows (row_);
    // these hold it the rest of the time.
    struct Walk {
        Vector3 velocity;
        Vector3 lastFacing; // the heading facing was made for
        Quaternion facing;
        Vector3 goal, at, heading; // the walk as left by the last step: destination, position
        float remaining = 0.0f;    // and distance left
        float currentSpeed = 0.0f;
        bool known = false; // goal, at, heading and remaining hold
    };
    Walk walk_;
    // The last destination refused and the area that refused it, at its revision; cleared by a path
    // given. The same point asked again of the same area is refused again with nothing to do: the
    // walk was reset then and only a path given makes it anything else.
    struct Refusal {
        Vector3 target;
        const WalkableArea* area = nullptr;
        uint64_t revision = 0;
    };
    Refusal refused_;
    // SetDestination past the answer kept for a refused point (out of line: the repeats stay cheap).
    [[gnu::noinline]] bool setDestination(Vector3 target, const WalkableArea* area);
    int row_ = -1;
    bool registered_ = false;
    uint32_t slot_ = UINT32_MAX; // its transform's slot in the transform store, from Awake on
};

namespace detail {
// Moves every agent once; the frame loop calls it in every fixed step, before the trigger pass.
void StepAgents(float dt);
} // namespace detail

} // namespace engine
