#pragma once

#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace platform {

class Navigation;

// Moves its object over the navigation mesh, either along a path to a destination or with a
// velocity set directly (a joystick). While enabled the agent stands on the mesh: enabling it
// puts it at the nearest point of the mesh; moving the transform from outside moves the agent
// there (a move far off the mesh takes it off until it is moved back near the mesh). The
// settings may be changed at any time; they apply from the next physics step.
//
// Arriving: once the path's remaining length is within stoppingDistance (at least 5 cm) the agent
// stops; it brakes ahead of that so as not to overshoot. It then has no path, and
// remainingDistance is its distance to where the path ended.
class NavAgent : public Component {
 public:
  float speed = 3.5f;           // m/s along a path
  float acceleration = 8.0f;    // m/s², for speeding up, braking and direct velocity
  float angularSpeed = 360.0f;  // degrees per second when turning to face the movement
  // For keeping apart from other agents; at most the mesh's agentRadius, or the agent brushes
  // the walls and may stick near them.
  float radius = 0.4f;
  float height = 2.0f;
  float stoppingDistance = 0.0f;
  bool updateRotation = true;
  // Stops the agent (braking at its acceleration); its path or velocity resumes when cleared.
  bool isStopped = false;

  // Walks to the point of the mesh nearest to `target`. False, with the current motion kept, when
  // the agent is not on a mesh, no mesh lies within the navigation's search extent of the target
  // (far outside the ground, deep inside a footprint), or the target's piece of mesh cannot be
  // reached from the agent's.
  bool SetDestination(const glm::vec3& target);
  // The target moved onto the mesh; the agent's position when there is none.
  glm::vec3 Destination() const;
  bool PathPending() const;
  bool HasPath() const;
  // Along the path to its end; the straight distance to the destination while the path is
  // being computed; 0 with no destination. Always finite.
  float RemainingDistance() const;
  // The agent's actual velocity over the last physics step.
  glm::vec3 Velocity() const { return _velocity; }
  // Moves with this velocity (the vertical part ignored) until told otherwise, kept on the mesh
  // and sliding along its edges. Replaces any path. Reaches it at `acceleration`.
  void SetVelocity(const glm::vec3& velocity);
  // Moves the agent to the nearest point of the mesh; its path is dropped. False when the agent
  // is not enabled or no mesh is near the position.
  bool Warp(const glm::vec3& position);
  // Drops the path or the direct velocity; the agent brakes to a stop.
  void ResetPath();
  bool IsOnNavMesh() const { return _crowdIndex >= 0; }

  template <class V>
  void VisitFields(V& v) {
    v("speed", speed);
    v("acceleration", acceleration);
    v("angularSpeed", angularSpeed);
    v("radius", radius);
    v("height", height);
    v("stoppingDistance", stoppingDistance);
    v("updateRotation", updateRotation);
    v("isStopped", isStopped);
  }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class Navigation;
  enum class Motion { None, ToDestination, Arrived, WithVelocity };

  Navigation* _navigation = nullptr;
  int _crowdIndex = -1;
  Motion _motion = Motion::None;
  glm::vec3 _destination{0.0f};
  glm::vec3 _pathEnd{0.0f};  // where the agent stopped on arriving
  glm::vec3 _desiredVelocity{0.0f};
  glm::vec3 _velocity{0.0f};
  glm::vec3 _placedAt{0.0f};    // where the navigation last put the object
  float _brakingSpeed = -1.0f;  // the most speed that still stops in time; below 0: no limit
};

}  // namespace platform
