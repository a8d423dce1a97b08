#include "app/window/shadow_reach.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

namespace {

// A sun lower than this over the horizon throws shadows too long to bound: all may be shaded.
constexpr float kLowestSun = 0.1f;
// How far beyond a shape's box its shadow may still show: the sun's map is read a texel at a
// time and from a little off each face, a few centimetres.
constexpr float kMargin = 0.15f;
// Clip space nearer the eye than this is left out of a box's outline on the screen.
constexpr float kNearest = 1e-3f;

// The screen cells (column and row ranges, inclusive) that a box of the world covers; empty
// (max below min) when the eye sees none of it.
struct CellRange {
  glm::ivec2 min, max;
};

CellRange CellsOf(glm::vec3 low, glm::vec3 high, const glm::mat4& viewProjection,
                  glm::ivec2 cells, glm::ivec2 pixels, int cell) {
  glm::vec4 corners[8];
  for (int corner = 0; corner < 8; ++corner)
    corners[corner] = viewProjection * glm::vec4((corner & 1) ? high.x : low.x,
                                                 (corner & 2) ? high.y : low.y,
                                                 (corner & 4) ? high.z : low.z, 1.0f);
  // The corners in front of the eye, and where the box's edges cross to behind it.
  glm::vec2 seenMin(1e30f), seenMax(-1e30f);
  auto see = [&](const glm::vec4& clip) {
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    seenMin = glm::min(seenMin, ndc);
    seenMax = glm::max(seenMax, ndc);
  };
  for (int a = 0; a < 8; ++a) {
    if (corners[a].w >= kNearest) see(corners[a]);
    for (int axis = 1; axis < 8; axis <<= 1) {
      const int b = a | axis;
      if (b == a) continue;
      const glm::vec4 &p = corners[a], &q = corners[b];
      if ((p.w >= kNearest) == (q.w >= kNearest)) continue;
      see(glm::mix(p, q, (kNearest - p.w) / (q.w - p.w)));
    }
  }
  if (seenMin.x > seenMax.x) return {{0, 0}, {-1, -1}};
  const glm::vec2 size(pixels);
  const glm::vec2 from = (glm::max(seenMin, -1.0f) * 0.5f + 0.5f) * size;
  const glm::vec2 to = (glm::min(seenMax, 1.0f) * 0.5f + 0.5f) * size;
  if (seenMax.x < -1.0f || seenMax.y < -1.0f || seenMin.x > 1.0f || seenMin.y > 1.0f)
    return {{0, 0}, {-1, -1}};
  return {glm::clamp(glm::ivec2(from) / cell, glm::ivec2(0), cells - 1),
          glm::clamp(glm::ivec2(to) / cell, glm::ivec2(0), cells - 1)};
}

}  // namespace

std::vector<PixelRect> ShadowReach(const std::vector<ShadowCaster>& casters, glm::vec3 toSun,
                                   float groundHeight, const glm::mat4& viewProjection,
                                   glm::ivec2 pixels, int cell) {
  std::vector<PixelRect> rects;
  if (pixels.x <= 0 || pixels.y <= 0 || cell <= 0 || casters.empty()) return rects;
  const glm::ivec2 cells = (pixels + cell - 1) / cell;
  std::vector<bool> reached(static_cast<std::size_t>(cells.x * cells.y), false);
  const glm::vec3 sun = glm::length(toSun) > 0.0f ? glm::normalize(toSun) : glm::vec3(0, 1, 0);
  for (const ShadowCaster& caster : casters) {
    CellRange range{{0, 0}, cells - 1};
    if (sun.y >= kLowestSun) {
      // The shape's box and where the sun's rays through its corners meet the ground.
      glm::vec3 low(1e30f), high(-1e30f);
      for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p(caster.model * glm::vec4((corner & 1) ? 0.5f : -0.5f,
                                                   (corner & 2) ? 0.5f : -0.5f,
                                                   (corner & 4) ? 0.5f : -0.5f, 1.0f));
        const glm::vec3 onGround = p - sun * (std::max(p.y - groundHeight, 0.0f) / sun.y);
        low = glm::min(low, glm::min(p, onGround));
        high = glm::max(high, glm::max(p, onGround));
      }
      range = CellsOf(low - kMargin, high + kMargin, viewProjection, cells, pixels, cell);
    }
    for (int y = range.min.y; y <= range.max.y; ++y)
      for (int x = range.min.x; x <= range.max.x; ++x)
        reached[static_cast<std::size_t>(y * cells.x + x)] = true;
  }
  for (int y = 0; y < cells.y; ++y)
    for (int x = 0; x < cells.x;) {
      if (!reached[static_cast<std::size_t>(y * cells.x + x)]) {
        ++x;
        continue;
      }
      const int first = x;
      while (x < cells.x && reached[static_cast<std::size_t>(y * cells.x + x)]) ++x;
      rects.push_back({glm::min(glm::ivec2(first, y) * cell, pixels),
                       glm::min(glm::ivec2(x, y + 1) * cell, pixels)});
    }
  return rects;
}
