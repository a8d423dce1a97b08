#include "staff/staff_walk.h"

#include <algorithm>
#include <optional>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/navigation.h"

namespace {
// An agent stops within 5 cm of the end of its path even when told a smaller stopping distance.
constexpr float kArrivalTolerance = 0.05f;
// How far a walk may take: its straight length at the agent's speed, this many times over, plus
// the slack below, before it counts as unreachable.
constexpr double kDetourFactor = 3.0;
constexpr double kSlackSeconds = 5.0;
// A target off the surface (inside a footprint) is moved towards the walker in steps of this
// length until one lies near the surface, at most the reach below: a target farther off is not
// reachable at all.
constexpr float kProjectionStep = 0.5f;
constexpr float kProjectionReach = 4.0f;

std::optional<glm::vec3> ProjectOntoSurface(platform::Navigation& navigation,
                                            const glm::vec3& target, const glm::vec3& from) {
  if (auto point = navigation.NearestPoint(target)) return point;
  const glm::vec3 toWalker = from - target;
  const float length = glm::length(toWalker);
  for (float along = kProjectionStep; along < std::min(length, kProjectionReach);
       along += kProjectionStep)
    if (auto point = navigation.NearestPoint(target + toWalker * (along / length))) return point;
  return std::nullopt;
}

// The agent has no path pending and stands within its stopping distance of its path's end.
bool HasArrived(const platform::NavAgent& agent) {
  return !agent.PathPending() &&
         agent.RemainingDistance() <= std::max(agent.stoppingDistance, kArrivalTolerance);
}

}  // namespace

void StaffWalk::Begin(platform::NavAgent& agent, const glm::vec3& target, double now,
                      float arriveRadius) {
  _agent = &agent;
  _arriveRadius = arriveRadius;
  const glm::vec3 from = agent.Transform().Position();
  const std::optional<glm::vec3> stand =
      ProjectOntoSurface(agent.Engine().System<platform::Navigation>(), target, from);
  _refused = !stand || !agent.SetDestination(*stand);
  _standPoint = stand.value_or(from);
  const double seconds = agent.speed > 0.0f ? glm::length(_standPoint - from) / agent.speed : 0.0;
  _deadline = now + seconds * kDetourFactor + kSlackSeconds;
}

bool StaffWalk::Arrived() const {
  if (!_agent || _refused) return false;
  const glm::vec3 at = _agent->Transform().Position();
  const glm::vec3 offset{at.x - _standPoint.x, 0.0f, at.z - _standPoint.z};
  return HasArrived(*_agent) || glm::length(offset) <= _arriveRadius;
}

bool StaffWalk::Ended(double now) const { return _refused || Arrived() || now >= _deadline; }
