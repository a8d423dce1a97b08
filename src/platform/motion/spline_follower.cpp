#include "platform/motion/spline_follower.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/assert.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace platform {
namespace {

// Bounds the work of one move on a short looping path at an absurd speed; the laps beyond it
// are skipped, with the position still right.
constexpr double kMaxLapsPerMove = 100.0;

void RequireFinite(float value, const char* what) {
  AMPFIELD_ASSERT(std::isfinite(value), std::string("give SplineFollower::") + what +
                                            " a finite number, not " + std::to_string(value));
}

}  // namespace

void SplineFollower::SetPath(const SplinePath* path) {
  if (_ownedPath && path == &*_ownedPath) return;
  _path = path;
  _ownedPath.reset();
  _distance = Normalized(_distance);
  Changed();
  Place();
}

void SplineFollower::SetPath(SplinePath path) {
  _ownedPath = std::move(path);
  _path = &*_ownedPath;
  _distance = Normalized(_distance);
  Changed();
  Place();
}

void SplineFollower::SetDistance(float distance) {
  RequireFinite(distance, "SetDistance");
  _distance = Normalized(distance);
  Changed();
  Place();
}

void SplineFollower::SetSpeed(float speed) {
  RequireFinite(speed, "SetSpeed");
  _speed = speed;
  if (speed != 0.0f) _travelSign = speed > 0.0f ? 1 : -1;
  Changed();
}

void SplineFollower::SetFollow(bool follow) {
  _follow = follow;
  Changed();
  Place();
}

void SplineFollower::SetWrap(SplineWrap wrap) {
  _wrap = wrap;
  _distance = Normalized(_distance);
  Changed();
  Place();
}

void SplineFollower::SetFacing(SplineFacing facing) {
  _facing = facing;
  Changed();
  Place();
}

float SplineFollower::Normalized(float distance) const {
  if (!_path) return std::max(distance, 0.0f);
  const float length = _path->Length();
  if (length <= 0.0f) return 0.0f;
  if (_wrap != SplineWrap::Loop) return std::clamp(distance, 0.0f, length);
  float wrapped = std::fmod(distance, length);
  if (wrapped < 0.0f) wrapped += length;
  return wrapped >= length ? 0.0f : wrapped;  // -tiny + length rounds up to length
}

void SplineFollower::OnEnabled() {
  if (_path || _points.empty()) return;
  std::vector<glm::vec3> world;
  world.reserve(_points.size());
  const platform::Transform* parent = Transform().Parent();
  for (const glm::vec3& point : _points)
    world.push_back(parent ? parent->TransformPoint(point) : point);
  SetPath(SplinePath(std::move(world), _interpolation));
}

void SplineFollower::OnEveryFrame() {
  if (!_follow || !_path) return;
  Advance(static_cast<float>(static_cast<double>(_speed) * Time().deltaTime));
}

void SplineFollower::Advance(float delta) {
  RequireFinite(delta, "Advance");
  if (!_path) return;
  if (delta != 0.0f) _travelSign = delta > 0.0f ? 1 : -1;
  const float length = _path->Length();
  _distance = std::clamp(_distance, 0.0f, std::max(length, 0.0f));
  if (length <= 0.0f || delta == 0.0f) {
    Place();
    return;
  }

  const std::uint64_t generation = _generation;
  int direction = delta > 0.0f ? 1 : -1;
  double remaining = std::abs(static_cast<double>(delta));
  if (_wrap != SplineWrap::Clamp) {
    const double period = _wrap == SplineWrap::Loop ? length : 2.0 * length;
    if (remaining > kMaxLapsPerMove * period)
      remaining = std::fmod(remaining, period) + kMaxLapsPerMove * period;
  }

  // One leg per pass: up to the next end or the end of the move, then the wrap rule.
  while (true) {
    const float from = _distance;
    float to = static_cast<float>(from + direction * remaining);
    // Decided on the float value so that a move rounding onto the end counts as reaching it.
    const bool reachesEnd = direction > 0 ? to >= length : to <= 0.0f;
    double travelled = remaining;
    if (reachesEnd) {
      to = direction > 0 ? length : 0.0f;
      travelled = std::abs(static_cast<double>(to) - from);
    }
    if (!RaisePassed(from, to, direction, generation)) return;
    _distance = to;
    if (!reachesEnd) break;
    remaining = std::max(0.0, remaining - travelled);
    const bool arrived = travelled > 0.0;  // not merely standing at the end already

    if (_wrap == SplineWrap::Clamp) {
      if (arrived) {
        Place();
        OnEndReached.Raise();
        if (_generation != generation) return;
      }
      break;
    }
    if (_wrap == SplineWrap::Loop) {
      // The seam joins the end to the start: arriving at one end also reaches the other's points.
      const float seam = direction > 0 ? 0.0f : length;
      _distance = seam;
      if (arrived) {
        const int count = static_cast<int>(_path->ControlPointDistances().size());
        for (int step = 0; step < count; ++step) {
          const int i = direction > 0 ? step : count - 1 - step;
          if (_path->ControlPointDistances()[static_cast<std::size_t>(i)] != seam) continue;
          if (!RaiseAt(i, seam, generation)) return;
        }
      }
    } else {
      direction = -direction;
      _speed = -_speed;
      _travelSign = direction;
    }
    if (remaining <= 0.0) break;
  }
  Place();
}

bool SplineFollower::RaisePassed(float from, float to, int direction, std::uint64_t generation) {
  const std::vector<float>& distances = _path->ControlPointDistances();
  if (direction > 0) {
    const int first = static_cast<int>(std::upper_bound(distances.begin(), distances.end(), from) -
                                       distances.begin());
    const int last = static_cast<int>(std::upper_bound(distances.begin(), distances.end(), to) -
                                      distances.begin());
    for (int i = first; i < last; ++i)
      // Read through the path each time: a handler may have replaced it (then we stop).
      if (!RaiseAt(i, _path->ControlPointDistances()[static_cast<std::size_t>(i)], generation))
        return false;
  } else {
    const int first = static_cast<int>(std::lower_bound(distances.begin(), distances.end(), to) -
                                       distances.begin());
    const int last = static_cast<int>(std::lower_bound(distances.begin(), distances.end(), from) -
                                      distances.begin());
    for (int i = last - 1; i >= first; --i)
      if (!RaiseAt(i, _path->ControlPointDistances()[static_cast<std::size_t>(i)], generation))
        return false;
  }
  return true;
}

bool SplineFollower::RaiseAt(int index, float distance, std::uint64_t generation) {
  _distance = distance;
  Place();
  OnControlPointPassed.Raise(index);
  return _generation == generation;
}

void SplineFollower::Place() {
  if (!_follow || !_path || _path->IsEmpty()) return;
  platform::Transform& t = Transform();
  const Placed now{_path->Identity(), _distance, _facing, _travelSign, t.ChainVersion()};
  if (_placed && *_placed == now) return;  // it would write what it wrote last time
  _placed.reset();
  if (_facing == SplineFacing::Keep || _path->Length() <= 0.0f) {
    t.SetPosition(_path->PositionAtDistance(_distance));
    _placed = now;
    _placed->transformVersion = t.ChainVersion();
    return;
  }
  const SplinePath::Pose pose = _path->PoseAtDistance(_distance);
  t.SetPosition(pose.position);

  glm::vec3 forward = pose.tangent;
  if (_facing == SplineFacing::TravelDirection && _travelSign < 0) forward = -forward;
  // World up keeps the object level; a vertical stretch keeps the object's own up instead.
  glm::vec3 up(0.0f, 1.0f, 0.0f);
  // Facing straight up or down turns by the rotation it has, so placing again may turn it on.
  const bool steady = std::abs(glm::dot(forward, up)) <= 0.999f;
  if (!steady) {
    up = t.Up();
    if (std::abs(glm::dot(forward, up)) > 0.999f) up = glm::vec3(0.0f, 0.0f, 1.0f);
  }
  t.SetRotation(glm::quatLookAtLH(forward, up));
  if (steady) {
    _placed = now;
    _placed->transformVersion = t.ChainVersion();
  }
}

}  // namespace platform
