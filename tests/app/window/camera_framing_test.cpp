/*
 * Checks the camera framing functions by the ground they leave in sight. Views start at
 * FarmCamera, are widened, pitched or held to bounds, and are then measured through
 * GroundFootprint, whose first two points serve as the lower edge. The last test puts the
 * footprint's points through the sun's matrix instead.
 */
#include "app/window/camera_framing.h"

#include <gtest/gtest.h>

#include "app/render/view_footprint.h"

namespace {

constexpr float kAspect = 540.0f / 960.0f;

// The farm's camera: high behind the player, looking down at it.
platform::CameraPose FarmCamera(glm::vec3 player) {
  platform::CameraPose view;
  // 21 up and 14 back looks down at about 56.3 degrees from a distance of about 25.24.
  view.position = player + glm::vec3(0.0f, 21.0f, -14.0f);
  view.rotation = platform::LookRotation(player - view.position);
  view.fieldOfView = 50.0f;
  return view;
}

float LowerEdgeWidth(const platform::CameraPose& view) {
  const auto ground = GroundFootprint(view, kAspect, 1e6f);
  return glm::length(ground[1] - ground[0]);
}

TEST(CameraFramingTest, WideningShowsTheWidthAroundTheSamePointAndNeverNarrows) {
  const platform::CameraPose view = FarmCamera({-4.0f, 0.0f, -1.0f});
  const platform::CameraPose wide = WidenToGround(view, kAspect, 25.0f);
  EXPECT_NEAR(LowerEdgeWidth(wide), 25.0f, 0.01f);
  // Still looking at the player, from the same direction.
  const glm::vec3 forward = glm::mat3_cast(wide.rotation)[2];
  // Follows the view's centre ray to y = 0. Looking down makes forward.y negative, so height /
  // -forward.y is a positive length along the ray.
  const glm::vec3 hit = wide.position + forward * (wide.position.y / -forward.y);
  EXPECT_NEAR(hit.x, -4.0f, 1e-3f);
  EXPECT_NEAR(hit.z, -1.0f, 1e-3f);
  // The view is already 25 wide, so asking for 10 must leave the position exactly as it was.
  const platform::CameraPose same = WidenToGround(wide, kAspect, 10.0f);
  EXPECT_EQ(same.position, wide.position);
}

TEST(CameraFramingTest, PitchingKeepsTheGroundPointAndDistance) {
  const platform::CameraPose view = FarmCamera({2.0f, 0.0f, 3.0f});
  const platform::CameraPose steep = PitchToGround(view, 62.0f, 55.0f);
  const glm::vec3 forward = glm::mat3_cast(steep.rotation)[2];
  // The forward vector has unit length, so the arcsine of its drop is the angle below the horizon.
  EXPECT_NEAR(glm::degrees(std::asin(-forward.y)), 62.0f, 0.01f);
  EXPECT_NEAR(glm::length(steep.position - glm::vec3(2, 0, 3)),
              glm::length(view.position - glm::vec3(2, 0, 3)), 1e-3f);
  EXPECT_EQ(steep.fieldOfView, 55.0f);
}

// Near each edge of the farm, the view moves until what it shows of the ground lies inside.
TEST(CameraFramingTest, HeldViewsShowOnlyTheFarm) {
  // These bounds are flat: their y holds world z, so the farm runs from z = -22 to 38.
  const GroundBounds farm{{-20.0f, -22.0f}, {20.0f, 38.0f}};
  for (glm::vec3 player : {glm::vec3(-19, 0, 0), glm::vec3(19, 0, 0), glm::vec3(0, 0, -21),
                           glm::vec3(0, 0, 30), glm::vec3(0, 0, 5)}) {
    SCOPED_TRACE(player.x);
    SCOPED_TRACE(player.z);
    const platform::CameraPose view = WidenToGround(FarmCamera(player), kAspect, 20.0f);
    const platform::CameraPose held = HoldToBounds(view, kAspect, farm, 45.0f);
    // Holding may only slide the view sideways; a change of height or rotation would alter the
    // framing itself.
    EXPECT_EQ(held.position.y, view.position.y);
    EXPECT_EQ(held.rotation, view.rotation);
    for (const glm::vec3& p : GroundFootprint(held, kAspect, 45.0f)) {
      EXPECT_GE(p.x, farm.min.x - 1e-3f);
      EXPECT_LE(p.x, farm.max.x + 1e-3f);
      EXPECT_GE(p.z, farm.min.y - 1e-3f);
      EXPECT_LE(p.z, farm.max.y + 1e-3f);
    }
  }
  // In the middle of the farm the view is not moved.
  const platform::CameraPose middle = WidenToGround(FarmCamera({0, 0, 2}), kAspect, 20.0f);
  EXPECT_EQ(HoldToBounds(middle, kAspect, farm, 45.0f).position, middle.position);
}

TEST(CameraFramingTest, AViewWiderThanTheBoundsIsCentredOnThem) {
  // Only 8 units wide, too narrow for a lower edge of 20. The middle is (-3 + 5) / 2 = 1, so the
  // edge's two x values must add up to 2.
  const GroundBounds narrow{{-3.0f, -50.0f}, {5.0f, 80.0f}};
  const platform::CameraPose view = WidenToGround(FarmCamera({-10, 0, 0}), kAspect, 20.0f);
  const auto ground = GroundFootprint(HoldToBounds(view, kAspect, narrow, 45.0f), kAspect, 45.0f);
  EXPECT_NEAR(ground[0].x + ground[1].x, 2.0f, 1e-3f);  // its lower edge centred on x = 1
}

TEST(SunViewProjectionTest, TheSunSeesAllTheGroundTheViewShows) {
  const platform::CameraPose view = WidenToGround(FarmCamera({3, 0, 4}), kAspect, 24.0f);
  const glm::mat4 sun =
      SunViewProjection(view, kAspect, glm::vec3(0.45f, 1.0f, -0.5f), 70.0f, 8.0f, 2048);
  for (const glm::vec3& p : GroundFootprint(view, kAspect, 70.0f))
    for (float y : {0.0f, 8.0f}) {
      // Each point is tried on the ground and 8 above it, the height given to SunViewProjection.
      // After dividing by w, a point is in the sun's view when x, y and depth all lie within -1 to
      // 1.
      const glm::vec4 clip = sun * glm::vec4(p.x, y, p.z, 1.0f);
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(clip[axis] / clip.w, -1.0f);
        EXPECT_LE(clip[axis] / clip.w, 1.0f);
      }
    }
}

}  // namespace
