/*
 * Turns a collider's local shape and its object's transform into world geometry, and decides
 * whether two such geometries overlap. Enabling a collider registers it with Physics and disabling
 * it takes it out again. WorldGeometry serves a cached result, keyed on the transform chain's
 * version and the shape fields, and calls ComputeColliderGeometry when that key changes.
 * GeometriesOverlap picks one of three tests by the kinds of the pair: box against box, segment
 * against box, or segment against segment with the radii added.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics.h"

namespace platform {

Collider::~Collider() {
  // Physics holds raw pointers to its colliders, so one that dies while registered must be dropped
  // from its list and pairs; Forget does that without queueing leave events.
  if (_physics && _serial != 0) _physics->Forget(*this);  // registered: never disabled
}

// The setters check nothing and clear no cache: the fields are part of the geometry key, so the
// next WorldGeometry call sees the change and refuses bad values.
void Collider::SetBox(const glm::vec3& boxSize, const glm::vec3& boxCenter) {
  shape = ColliderShape::Box;
  size = boxSize;
  center = boxCenter;
}

void Collider::SetSphere(float sphereRadius, const glm::vec3& sphereCenter) {
  shape = ColliderShape::Sphere;
  radius = sphereRadius;
  center = sphereCenter;
}

void Collider::SetCapsule(float capsuleRadius, float capsuleHeight,
                          const glm::vec3& capsuleCenter) {
  shape = ColliderShape::Capsule;
  radius = capsuleRadius;
  height = capsuleHeight;
  center = capsuleCenter;
}

void Collider::OnEnabled() {
  _physics = &Engine().System<Physics>();
  _physics->Add(*this);
}

void Collider::OnDisabled() {
  // Remove queues a leave for each overlap already reported as entered. _physics stays set
  // afterwards, which is why the destructor also looks at _serial.
  if (_physics) _physics->Remove(*this);
}

namespace {

// Zero passes, so a flat box or a point-sized sphere is a valid shape; NaN and infinity fail.
bool IsLength(float value) { return std::isfinite(value) && value >= 0.0f; }

// Squared distance between segments p1q1 and p2q2 (closest points by the clamped normal
// equations).
float SegmentSegmentDistanceSquared(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                                    const glm::vec3& q2) {
  // Compared with squared lengths, so a segment shorter than about 1e-6 is treated as a point.
  // This guards the divisions by a and e below, and is the usual case for spheres.
  constexpr float kEpsilon = 1e-12f;
  const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= kEpsilon && e <= kEpsilon) return glm::dot(r, r);
  if (a <= kEpsilon) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kEpsilon) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // Parallel segments have a denominator near zero and many equally close points, so s starts
      // at 0 and t is derived from it.
      s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // Once t is clamped to an end of the second segment, the old s no longer fits and is
      // recomputed as the closest point to that end.
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const glm::vec3 between = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(between, between);
}

// Squared distance from the segment to the box. In the box's frame the squared distance of a
// point of the segment is a sum of per-axis terms, each zero inside the slab and quadratic
// outside it; between the parameters where the segment crosses a slab face the sum is a single
// quadratic, minimised in closed form.
float SegmentBoxDistanceSquared(const glm::vec3& start, const glm::vec3& end,
                                const ColliderGeometry& box) {
  glm::vec3 a, d;
  for (int i = 0; i < 3; ++i) {
    a[i] = glm::dot(start - box.center, box.axes[i]);
    d[i] = glm::dot(end - start, box.axes[i]);
  }
  const glm::vec3& e = box.halfExtents;
  auto distanceAt = [&](float t) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
      const float p = a[i] + d[i] * t;
      const float outside = std::max(std::abs(p) - e[i], 0.0f);
      sum += outside * outside;
    }
    return sum;
  };
  // Room for both ends of the segment plus at most two face crossings on each of three axes.
  std::array<float, 8> cuts{};
  int count = 0;
  cuts[count++] = 0.0f;
  cuts[count++] = 1.0f;
  for (int i = 0; i < 3; ++i) {
    // No movement along this axis means no crossing, and skipping it avoids dividing by zero.
    if (d[i] == 0.0f) continue;
    for (float face : {-e[i], e[i]}) {
      const float t = (face - a[i]) / d[i];
      if (t > 0.0f && t < 1.0f) cuts[count++] = t;
    }
  }
  std::sort(cuts.begin(), cuts.begin() + count);
  float best = std::min(distanceAt(0.0f), distanceAt(1.0f));
  for (int k = 0; k + 1 < count; ++k) {
    const float t0 = cuts[k], t1 = cuts[k + 1];
    if (t1 <= t0) continue;
    const float mid = 0.5f * (t0 + t1);
    // On this piece each axis is inside its slab or beyond one face throughout.
    float numerator = 0.0f, denominator = 0.0f;
    for (int i = 0; i < 3; ++i) {
      const float p = a[i] + d[i] * mid;
      if (std::abs(p) <= e[i]) continue;
      const float face = p > 0.0f ? e[i] : -e[i];
      // Setting the derivative of the summed (a + d*t - face)^2 to zero gives t = -sum(d*(a -
      // face)) / sum(d*d). With half extents 1, a = (0, 3, 0) and d = (3, -3, 0), the cuts are 0,
      // 1/3, 2/3 and 1; the middle piece gives 9 / 18 = 0.5, the point (1.5, 1.5, 0), and a
      // squared distance of 0.5.
      numerator -= d[i] * (a[i] - face);
      denominator += d[i] * d[i];
    }
    // A zero denominator means the distance is constant on this piece, so any t in it will do.
    const float t = denominator > 0.0f ? std::clamp(numerator / denominator, t0, t1) : t0;
    best = std::min(best, distanceAt(t));
  }
  return best;
}

// Separating-axis test of two oriented boxes: the three face normals of each and the nine edge
// cross products.
bool BoxesOverlap(const ColliderGeometry& a, const ColliderGeometry& b) {
  constexpr float kParallel = 1e-6f;  // keeps near-zero cross products from separating
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::abs(r[i][j]) + kParallel;
    }
  const glm::vec3 offset = b.center - a.center;
  // The offset is expressed in a's frame, where a's face normals are the coordinate axes and
  // r[i][j] is the component of b's axis j along a's axis i.
  const glm::vec3 t(glm::dot(offset, a.axes[0]), glm::dot(offset, a.axes[1]),
                    glm::dot(offset, a.axes[2]));
  const glm::vec3& ea = a.halfExtents;
  const glm::vec3& eb = b.halfExtents;
  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    // The comparison is strict, so boxes that just touch are not separated.
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) return false;
  }
  // The cross products are not normalised; both sides of the comparison carry the same factor, so
  // it cancels.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

std::optional<ColliderGeometry> ComputeColliderGeometry(const Collider& collider,
                                                        std::string* problem) {
  auto refuse = [problem](std::string why) -> std::optional<ColliderGeometry> {
    if (problem) *problem = std::move(why);
    return std::nullopt;
  };
  if (!std::isfinite(collider.center.x) || !std::isfinite(collider.center.y) ||
      !std::isfinite(collider.center.z))
    return refuse("its centre is not finite");

  const Transform& transform = collider.Transform();
  // Mirroring makes scale components negative; the absolute value keeps extents and radii
  // non-negative.
  const glm::vec3 scale = glm::abs(transform.LossyScale());
  const glm::mat3 rotation = glm::mat3_cast(transform.Rotation());
  ColliderGeometry g;
  g.center = transform.TransformPoint(collider.center);
  switch (collider.shape) {
    case ColliderShape::Box: {
      if (!IsLength(collider.size.x) || !IsLength(collider.size.y) || !IsLength(collider.size.z))
        return refuse("its box size has a negative or non-finite edge");
      g.isBox = true;
      g.axes = rotation;
      g.halfExtents = collider.size * scale * 0.5f;
      glm::vec3 reach(0.0f);  // half extent of the box's world bounds
      // Each axis adds its absolute world components times its half extent. A cube with half
      // extents 1 turned 45 degrees about y reaches about 1.414 along x and z, and 1 along y.
      for (int i = 0; i < 3; ++i) reach += glm::abs(g.axes[i]) * g.halfExtents[i];
      g.boundsMin = g.center - reach;
      g.boundsMax = g.center + reach;
      g.segmentStart = g.segmentEnd = g.center;
      return g;
    }
    case ColliderShape::Sphere:
      if (!IsLength(collider.radius)) return refuse("its radius is negative or not finite");
      g.radius = collider.radius * std::max({scale.x, scale.y, scale.z});
      g.segmentStart = g.segmentEnd = g.center;
      break;
    case ColliderShape::Capsule: {
      if (!IsLength(collider.radius)) return refuse("its radius is negative or not finite");
      if (!IsLength(collider.height)) return refuse("its height is negative or not finite");
      g.radius = collider.radius * std::max(scale.x, scale.z);
      // The height includes the caps, so the core's half length is half the height minus the
      // radius: height 2 and radius 0.5 give 0.5. A capsule too short for its caps becomes a
      // sphere of that radius.
      const float core = std::max(collider.height * scale.y * 0.5f - g.radius, 0.0f);
      const glm::vec3 axis = rotation[1];
      g.segmentStart = g.center - axis * core;
      g.segmentEnd = g.center + axis * core;
      break;
    }
    default:
      // The shape comes from data as a number, so it can hold a value outside the enum.
      return refuse("its shape " + std::to_string(static_cast<int>(collider.shape)) +
                    " is not box, sphere or capsule");
  }
  // Only spheres and capsules get here; the box case has already returned with its own bounds.
  g.boundsMin = glm::min(g.segmentStart, g.segmentEnd) - glm::vec3(g.radius);
  g.boundsMax = glm::max(g.segmentStart, g.segmentEnd) + glm::vec3(g.radius);
  return g;
}

const std::optional<ColliderGeometry>& Collider::WorldGeometry(std::string* problem) const {
  const GeometryKey key{Transform().ChainVersion(), shape, center, size, radius, height};
  // A refused shape is cached too, along with its reason, so repeated calls still fill in the
  // problem text. The returned reference is to the cache, and a later call may change what it
  // holds.
  if (!(key == _geometryKey)) {
    _geometryProblem.clear();
    _geometry = ComputeColliderGeometry(*this, &_geometryProblem);
    _geometryKey = key;
  }
  if (problem) *problem = _geometryProblem;
  return _geometry;
}

bool GeometriesOverlap(const ColliderGeometry& a, const ColliderGeometry& b) {
  if (a.isBox && b.isBox) return BoxesOverlap(a, b);
  if (a.isBox != b.isBox) {
    const ColliderGeometry& box = a.isBox ? a : b;
    const ColliderGeometry& round = a.isBox ? b : a;
    // Squared values are compared to avoid a square root, and equality counts as touching. Two
    // spheres of radius 0.5 with centres 1 apart overlap below, since 1 <= 1.
    return SegmentBoxDistanceSquared(round.segmentStart, round.segmentEnd, box) <=
           round.radius * round.radius;
  }
  const float reach = a.radius + b.radius;
  return SegmentSegmentDistanceSquared(a.segmentStart, a.segmentEnd, b.segmentStart,
                                       b.segmentEnd) <= reach * reach;
}

}  // namespace platform
