#pragma once

#include <glm/vec3.hpp>

namespace platform {
class NavAgent;
}

// One walk of a member of staff to a point. The point is projected onto the walkable surface
// first (a model's transform may stand inside a footprint); the walk is over once the agent has
// arrived, within `arriveRadius` of the projected point or at the end of its path, and also when
// no walkable point is near or the agent has not arrived in good time, so that nobody waits for
// ever on a point it cannot reach.
class StaffWalk {
 public:
  // Seconds a target whose walk did not arrive is passed over before it is tried again.
  static constexpr double kRetrySeconds = 10.0;

  // Sends the agent; `now` is the game time.
  void Begin(platform::NavAgent& agent, const glm::vec3& target, double now,
             float arriveRadius = 0.0f);
  // Tested once per frame while waiting.
  bool Ended(double now) const;
  bool Arrived() const;

 private:
  platform::NavAgent* _agent = nullptr;
  glm::vec3 _standPoint{0.0f};
  float _arriveRadius = 0.0f;
  double _deadline = 0.0;
  bool _refused = false;
};
