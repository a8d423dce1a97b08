#pragma once

#include <glm/vec2.hpp>

#include "platform/view/camera.h"

// A rectangle of the ground, in world x and z.
struct GroundBounds {
  glm::vec2 min{0.0f}, max{0.0f};
};

// The view turned to look down at `pitch` degrees below level (keeping its heading) with a
// vertical field of view of `fieldOfView` degrees, at the same ground point from as far away.
// A view that does not look down at the ground is returned as it is.
platform::CameraPose PitchToGround(platform::CameraPose view, float pitch, float fieldOfView);

// The view moved level so that the ground point it looks at goes `amount` (0 to 1) of the way to
// `point` (world x and z).
platform::CameraPose PullTowards(platform::CameraPose view, glm::vec2 point, float amount);

// The view moved back along its line of sight, about the ground point it looks at, until the
// lower edge of the screen shows at least `width` metres of ground. A view that shows that much
// already, or that does not look down at the ground, is returned as it is.
platform::CameraPose WidenToGround(platform::CameraPose view, float aspect, float width);

// The view moved level (without turning) so that what it shows of the ground stays inside the
// bounds; on an axis where it shows more than the bounds hold it is centred on them instead.
// What lies beyond `farthest` metres from the eye does not count.
platform::CameraPose HoldToBounds(platform::CameraPose view, float aspect,
                                  const GroundBounds& bounds, float farthest);
