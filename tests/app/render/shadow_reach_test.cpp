#include "app/render/shadow_reach.h"

#include <random>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace shadow_reach_test {

constexpr glm::ivec2 kScreen{540, 960};
constexpr int kCell = 16;
const glm::vec3 kToSun{0.45f, 1.0f, -0.5f};

// Looking down at the farm from behind and above, as the window does.
glm::mat4 ViewProjection() {
  return glm::perspective(glm::radians(55.0f), 540.0f / 960.0f, 0.1f, 300.0f) *
         glm::lookAt(glm::vec3(0.0f, 18.0f, -12.0f), glm::vec3(0.0f, 0.0f, 2.0f),
                     glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::mat4 Box(glm::vec3 at, glm::vec3 size, float turnDegrees = 0.0f) {
  return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), at), glm::radians(turnDegrees),
                                glm::vec3(0, 1, 0)),
                    size);
}

bool Covered(const std::vector<PixelRect>& rects, glm::vec2 pixel) {
  for (const PixelRect& r : rects)
    if (pixel.x >= r.min.x && pixel.y >= r.min.y && pixel.x < r.max.x && pixel.y < r.max.y)
      return true;
  return false;
}

int CoveredArea(const std::vector<PixelRect>& rects) {
  int area = 0;
  for (const PixelRect& r : rects) area += (r.max.x - r.min.x) * (r.max.y - r.min.y);
  return area;
}

// Every pixel that shows a point in a shape's shadow, on the ground or on the shape's way to it,
// is marked: a post, a long bar turned across the view, a roof high up, and a wall that reaches
// behind the eye.
TEST(ShadowReach, MarksEveryPixelAShadowCanShow) {
  const std::vector<ShadowCaster> casters = {
      {Box({2.0f, 1.0f, 4.0f}, {0.3f, 2.0f, 0.3f})},
      {Box({-4.0f, 0.4f, 8.0f}, {12.0f, 0.5f, 0.2f}, 35.0f)},
      {Box({5.0f, 4.0f, 14.0f}, {4.0f, 0.4f, 3.0f})},
      {Box({0.0f, 1.0f, -12.0f}, {20.0f, 2.0f, 0.5f})},
  };
  const glm::mat4 viewProjection = ViewProjection();
  const std::vector<PixelRect> rects =
      ShadowReach(casters, kToSun, 0.0f, viewProjection, kScreen, kCell);
  const glm::vec3 sun = glm::normalize(kToSun);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> inBox(-0.5f, 0.5f), along(0.0f, 1.0f);
  int seen = 0;
  for (const ShadowCaster& caster : casters)
    for (int i = 0; i < 2000; ++i) {
      const glm::vec3 p(caster.model * glm::vec4(inBox(random), inBox(random), inBox(random), 1));
      const glm::vec3 shaded = p - sun * (p.y / sun.y) * along(random);
      const glm::vec4 clip = viewProjection * glm::vec4(shaded, 1.0f);
      if (clip.w <= 0.0f) continue;
      const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(kScreen);
      if (pixel.x < 0 || pixel.y < 0 || pixel.x >= kScreen.x || pixel.y >= kScreen.y) continue;
      ++seen;
      ASSERT_TRUE(Covered(rects, pixel)) << "a shadow at " << shaded.x << ", " << shaded.y
                                         << ", " << shaded.z << " is left unmarked";
    }
  EXPECT_GT(seen, 4000) << "most of the shadows are in sight";
  EXPECT_LT(CoveredArea(rects), kScreen.x * kScreen.y * 3 / 4) << "the rest is left unmarked";
}

// A tall mast's shadow runs diagonally across the screen: what is marked follows it rather than
// the screen rectangle around it, within a cell's width on either side.
TEST(ShadowReach, FollowsALongShadowClosely) {
  const ShadowCaster mast{Box({0.0f, 4.0f, 6.0f}, {0.3f, 8.0f, 0.3f})};
  const glm::mat4 viewProjection = ViewProjection();
  const std::vector<PixelRect> rects =
      ShadowReach({mast}, kToSun, 0.0f, viewProjection, kScreen, kCell);
  // The cells the mast and its shadow truly cover, and their neighbours.
  const glm::ivec2 cells = (kScreen + kCell - 1) / kCell;
  std::vector<bool> near(static_cast<std::size_t>(cells.x * cells.y), false);
  const glm::vec3 sun = glm::normalize(kToSun);
  for (int i = 0; i <= 400; ++i)
    for (int j = 0; j <= 40; ++j) {
      const glm::vec3 p(mast.model * glm::vec4(0.0f, static_cast<float>(i) / 400.0f - 0.5f, 0, 1));
      const glm::vec3 shaded = p - sun * (p.y / sun.y) * (static_cast<float>(j) / 40.0f);
      const glm::vec4 clip = viewProjection * glm::vec4(shaded, 1.0f);
      const glm::ivec2 at((glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(kScreen) /
                          static_cast<float>(kCell));
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const glm::ivec2 c = glm::clamp(at + glm::ivec2(dx, dy), glm::ivec2(0), cells - 1);
          near[static_cast<std::size_t>(c.y * cells.x + c.x)] = true;
        }
    }
  ASSERT_GT(CoveredArea(rects), 0);
  int farCells = 0;
  for (const PixelRect& r : rects)
    for (int y = r.min.y; y < r.max.y; y += kCell)
      for (int x = r.min.x; x < r.max.x; x += kCell)
        farCells += near[static_cast<std::size_t>((y / kCell) * cells.x + x / kCell)] ? 0 : 1;
  EXPECT_EQ(farCells, 0) << "cells far from the mast's shadow are marked";
}

// Nothing to cast, or casting out of sight, marks nothing; a sun near the horizon, whose
// shadows run too far to bound, marks the whole screen, a rectangle a row of cells.
TEST(ShadowReach, MarksNothingOrAllWhereItCannotTell) {
  const glm::mat4 viewProjection = ViewProjection();
  EXPECT_TRUE(ShadowReach({}, kToSun, 0.0f, viewProjection, kScreen, kCell).empty());
  const ShadowCaster farAway{Box({200.0f, 1.0f, 0.0f}, glm::vec3(1.0f))};
  const ShadowCaster behind{Box({0.0f, 1.0f, -40.0f}, glm::vec3(1.0f))};
  EXPECT_TRUE(
      ShadowReach({farAway, behind}, kToSun, 0.0f, viewProjection, kScreen, kCell).empty());

  const ShadowCaster post{Box({2.0f, 1.0f, 4.0f}, {0.3f, 2.0f, 0.3f})};
  const std::vector<PixelRect> all =
      ShadowReach({post}, {1.0f, 0.05f, 0.0f}, 0.0f, viewProjection, kScreen, kCell);
  ASSERT_EQ(all.size(), static_cast<std::size_t>((kScreen.y + kCell - 1) / kCell));
  EXPECT_EQ(all.front(), (PixelRect{{0, 0}, {kScreen.x, kCell}}));
  EXPECT_EQ(all.back(), (PixelRect{{0, kScreen.y - kCell}, kScreen}));
}

}  // namespace shadow_reach_test
