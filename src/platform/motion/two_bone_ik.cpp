#include "platform/motion/two_bone_ik.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace platform {

namespace {

constexpr float kTiny = 1e-6f;

// A unit direction square to `v`. REQUIRES: v is not zero.
glm::vec3 AnyPerpendicular(const glm::vec3& v) {
  const glm::vec3 axis = std::fabs(v.x) < 0.9f * glm::length(v) ? glm::vec3(1, 0, 0)
                                                                  : glm::vec3(0, 1, 0);
  return glm::normalize(glm::cross(v, axis));
}

// The part of `v` square to the unit direction `along`, as a unit vector; zero when there is
// none to speak of.
glm::vec3 SquareTo(const glm::vec3& v, const glm::vec3& along) {
  const glm::vec3 rest = v - along * glm::dot(v, along);
  const float length = glm::length(rest);
  return length > kTiny * std::max(1.0f, glm::length(v)) ? rest / length : glm::vec3(0.0f);
}

}  // namespace

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
  const float fromLength = glm::length(from), toLength = glm::length(to);
  if (fromLength < kTiny || toLength < kTiny) return glm::quat(1, 0, 0, 0);
  const glm::vec3 a = from / fromLength, b = to / toLength;
  const float cosine = glm::dot(a, b);
  if (cosine < -1.0f + 1e-6f) return glm::angleAxis(glm::pi<float>(), AnyPerpendicular(a));
  // Half-way quaternion: (1 + cos, a × b), normalised.
  const glm::vec3 axis = glm::cross(a, b);
  return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

TwoBoneReach SolveTwoBone(const glm::vec3& root, const glm::vec3& middle, const glm::vec3& end,
                          const glm::vec3& target, const glm::vec3& bendHint) {
  const float upper = glm::length(middle - root), lower = glm::length(end - middle);
  const glm::vec3 toTarget = target - root;
  const float targetDistance = glm::length(toTarget);

  // The way the limb points: towards the target, or as it points now for a target at the root.
  glm::vec3 along;
  if (targetDistance > kTiny) {
    along = toTarget / targetDistance;
  } else if (glm::length(end - root) > kTiny) {
    along = glm::normalize(end - root);
  } else {
    along = glm::normalize(middle - root);  // folded onto itself: point along the upper bone
  }

  // The side the middle joint goes to: the hint's, else the side it is on now.
  glm::vec3 side = SquareTo(bendHint, along);
  if (side == glm::vec3(0.0f)) side = SquareTo(middle - root, along);
  if (side == glm::vec3(0.0f)) side = AnyPerpendicular(along);

  // Reach no further than the straight limb, nor nearer than the folded one.
  const float reach = std::clamp(targetDistance, std::fabs(upper - lower), upper + lower);
  float cosine = 1.0f;
  if (reach > kTiny)
    cosine = std::clamp((upper * upper + reach * reach - lower * lower) / (2.0f * upper * reach),
                        -1.0f, 1.0f);
  const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));

  TwoBoneReach out;
  out.middle = root + upper * (along * cosine + side * sine);
  out.end = root + along * reach;
  return out;
}

}  // namespace platform
