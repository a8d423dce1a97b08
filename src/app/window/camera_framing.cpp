/*
 * Adjusts a camera pose by working from what it shows of the ground plane at height zero. Three of
 * the adjustments first find the point the view looks at and return the pose unchanged if there is
 * none; the last works from the footprint's corners instead. Each takes a pose by value and shares
 * no state, so the caller chooses the order.
 */
#include "app/window/camera_framing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "app/render/view_footprint.h"

namespace {

// Where the view's line of sight meets the ground, if it looks down at it.
std::optional<glm::vec3> GroundTarget(const platform::CameraPose& view) {
  const glm::vec3 forward = glm::mat3_cast(view.rotation)[2];
  // A nearly level view is turned away too, since the division below would throw the point towards
  // infinity.
  if (forward.y > -1e-3f || view.position.y <= 0.0f) return std::nullopt;
  return view.position + forward * (view.position.y / -forward.y);
}

}  // namespace

platform::CameraPose PitchToGround(platform::CameraPose view, float pitch, float fieldOfView) {
  const auto target = GroundTarget(view);
  if (!target) return view;
  const glm::vec3 forward = glm::mat3_cast(view.rotation)[2];
  glm::vec2 heading(forward.x, forward.z);
  // A view straight down has no heading to normalize, so world +z stands in.
  heading = glm::length(heading) > 1e-5f ? glm::normalize(heading) : glm::vec2(0.0f, 1.0f);
  const float down = glm::radians(pitch);
  const glm::vec3 look(heading.x * std::cos(down), -std::sin(down), heading.y * std::cos(down));
  view.position = *target - look * glm::length(view.position - *target);
  view.rotation = platform::LookRotation(look);
  view.fieldOfView = fieldOfView;
  return view;
}

platform::CameraPose PullTowards(platform::CameraPose view, glm::vec2 point, float amount) {
  const auto target = GroundTarget(view);
  if (!target) return view;
  const glm::vec2 shift = (point - glm::vec2(target->x, target->z)) * std::clamp(amount, 0.0f, 1.0f);
  // Height and rotation stay, so the ground point shifts by exactly as much as the eye.
  view.position += glm::vec3(shift.x, 0.0f, shift.y);
  return view;
}

platform::CameraPose WidenToGround(platform::CameraPose view, float aspect, float width) {
  const auto target = GroundTarget(view);
  if (!target) return view;
  // Moving the eye away from the point it looks at grows the whole footprint about that point.
  const auto ground = GroundFootprint(view, aspect, 1e6f);
  const float shown = glm::length(ground[1] - ground[0]);
  if (shown <= 1e-4f || shown >= width) return view;
  // The footprint grows in proportion to the eye's distance: 8 m shown with 12 wanted turns a
  // distance of 20 into 30.
  view.position = *target + (view.position - *target) * (width / shown);
  return view;
}

platform::CameraPose HoldToBounds(platform::CameraPose view, float aspect,
                                  const GroundBounds& bounds, float farthest) {
  const auto ground = GroundFootprint(view, aspect, farthest);
  glm::vec2 low(ground[0].x, ground[0].z), high = low;
  for (const glm::vec3& p : ground) {
    low = glm::min(low, glm::vec2(p.x, p.z));
    high = glm::max(high, glm::vec2(p.x, p.z));
  }
  glm::vec2 shift(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    // Bounds 0 to 10 with 2 to 14 shown give a shift of -3, so -1 to 11 shows, an equal overhang
    // each side. A narrower span can cross only one bound.
    if (high[axis] - low[axis] >= bounds.max[axis] - bounds.min[axis])
      shift[axis] = (bounds.min[axis] + bounds.max[axis] - low[axis] - high[axis]) * 0.5f;
    else if (low[axis] < bounds.min[axis])
      shift[axis] = bounds.min[axis] - low[axis];
    else if (high[axis] > bounds.max[axis])
      shift[axis] = bounds.max[axis] - high[axis];
  }
  view.position += glm::vec3(shift.x, 0.0f, shift.y);
  return view;
}
