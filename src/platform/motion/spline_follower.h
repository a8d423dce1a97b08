#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/motion/spline.h"

namespace platform {

// What a follower does on reaching an end of its path.
enum class SplineWrap {
  Clamp,     // stops there (raising OnEndReached) and stays until its speed points back
  Loop,      // carries on from the other end
  PingPong,  // turns round: the speed changes sign
};

// How a follower turns its object.
enum class SplineFacing {
  Keep,             // the rotation is left alone
  PathForward,      // +z along the path's tangent, also while reversing (a car backing up)
  TravelDirection,  // +z the way it moves: against the tangent while the speed is negative
};

// Moves its object along a path each frame by speed × game delta time, placing it (world
// position, and rotation by `facing`) at its distance along the path.
//
// Control points: OnControlPointPassed(index) is raised for every point the follower reaches
// while moving, in the order it reaches them, also several in one frame and across wraps. A
// point it arrives on exactly is raised on arrival and not again when it leaves; the point it
// stands on when a move begins is not raised. At a Loop seam the end point and the start point
// are both reached. During the event the follower stands at the point (distance() and the
// transform say so). A handler that calls any setter of this follower (to stop at a queue
// place: SetSpeed(0)) ends the rest of that frame's move, which leaves the follower where the
// handler put it.
//
// Data may give it a path of its own: `points` in the space of the follower's parent, made into
// the world path when the follower is first enabled (for parts that stand still with their
// parent, such as a part running round a machine), with its interpolation, wrap, speed and
// facing.
class SplineFollower : public Component {
 public:
  SplineFollower() = default;

  template <class V>
  void VisitFields(V& v) {
    v("points", _points);
    v("interpolation", _interpolation);
    v("wrap", _wrap);
    v("speed", _speed);
    v("facing", _facing);
  }

  // A path owned elsewhere, which must outlive its use here; nullptr detaches. The distance is
  // kept, brought into the new path's range.
  void SetPath(const SplinePath* path);
  // Keeps its own copy of the path.
  void SetPath(SplinePath path);
  const SplinePath* Path() const { return _path; }

  // Puts the follower at a distance along the path at once, raising nothing. Clamped into
  // [0, length], or wrapped with SplineWrap::Loop. REQUIRES: distance is finite.
  void SetDistance(float distance);
  float Distance() const { return _distance; }

  // Units per second along the path; negative runs it backwards, 0 stands.
  // REQUIRES: speed is finite.
  void SetSpeed(float speed);
  float Speed() const { return _speed; }

  // While false the follower is paused: it does not move and leaves the transform alone.
  void SetFollow(bool follow);
  bool Follow() const { return _follow; }

  void SetWrap(SplineWrap wrap);
  SplineWrap Wrap() const { return _wrap; }

  void SetFacing(SplineFacing facing);
  SplineFacing Facing() const { return _facing; }

  // Moves by `delta` along the path now (negative: backwards), raising events as a frame does.
  void Advance(float delta);

  void OnEnabled() override;
  void OnEveryFrame() override;

  Event<int> OnControlPointPassed;
  // Clamp mode, on arriving at the end it moves towards: the last point moving forward, the
  // first moving backwards.
  Event<> OnEndReached;

 private:
  // Raises the points met moving from `from` to `to` (excluding `from`, including `to`).
  // False when a handler changed the follower.
  bool RaisePassed(float from, float to, int direction, std::uint64_t generation);
  bool RaiseAt(int index, float distance, std::uint64_t generation);
  float Normalized(float distance) const;
  void Place();
  void Changed() { ++_generation; }
  // What the last Place worked from; a follower that stands still is not placed again while
  // these and its transform stay the same.
  struct Placed {
    std::uint64_t path = 0;  // the path's identity
    float distance = 0.0f;
    SplineFacing facing = SplineFacing::Keep;
    int travelSign = 0;
    std::uint64_t transformVersion = 0;  // the chain version it left
    bool operator==(const Placed&) const = default;
  };
  std::optional<Placed> _placed;

  std::vector<glm::vec3> _points;  // from data, in the parent's space
  SplineInterpolation _interpolation = SplineInterpolation::CatmullRom;
  const SplinePath* _path = nullptr;
  std::optional<SplinePath> _ownedPath;
  float _distance = 0.0f;
  float _speed = 0.0f;
  int _travelSign = 1;  // the way it last moved, for TravelDirection facing
  bool _follow = true;
  SplineWrap _wrap = SplineWrap::Clamp;
  SplineFacing _facing = SplineFacing::PathForward;
  std::uint64_t _generation = 0;
};

}  // namespace platform
