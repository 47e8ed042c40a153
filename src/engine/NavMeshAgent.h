// Navigation-agent stand-in: walks its object in a straight line to a destination on every physics step.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Units: world units and seconds of scaled game time. Agents move during the physics step
// (after FixedUpdate of every component), in the order they were created, at the current
// speed, which rises by `acceleration` per second up to `speed` (an acceleration of 0 or less
// reaches full speed at once). An agent stops exactly on its destination, or as soon as it is
// within `stoppingDistance` of it; there is no mesh, so nothing stands in the way.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    bool updateRotation = true; // turn to face the direction of travel (about Y only)
    // While true the agent holds still (velocity zero) but keeps its destination.
    bool isStopped = false;

    // Sets the point to walk to; false (and nothing changes) when the agent is not active
    // and enabled.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    // True from SetDestination until arrival (or ResetPath / Warp / disabling).
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }
    // Straight-line distance to the destination; 0 once arrived or without a destination.
    float remainingDistance() const;
    // World units per second of the last physics step.
    Vector3 velocity() const { return velocity_; }
    // Puts the object at position at once and drops the path.
    bool Warp(Vector3 position);
    void ResetPath();

    void Awake() override;
    void OnDisable() override; // a disabled agent forgets its path (a pooled object starts still)

private:
    friend struct NavigationStep;
    void step(float dt);

    Vector3 destination_;
    Vector3 velocity_;
    float currentSpeed_ = 0.0f;
    bool hasPath_ = false;
};

} // namespace engine
