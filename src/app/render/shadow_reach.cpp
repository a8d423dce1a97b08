#include "app/render/shadow_reach.h"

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

// The screen points, in pixels, of a shape's box grown by the margin and of where the sun's
// rays through its corners meet the ground: the shape's shadow lies in their hull. Empty when
// any of them lies behind the eye, where a point has no place on the screen.
std::vector<glm::vec2> ShadowOutline(const glm::mat4& model, glm::vec3 sun, float groundHeight,
                                     const glm::mat4& viewProjection, glm::ivec2 pixels) {
  std::vector<glm::vec2> points;
  const glm::vec3 centre(model[3]);
  glm::vec3 axes[3];
  for (int axis = 0; axis < 3; ++axis) {
    const glm::vec3 half = glm::vec3(model[axis]) * 0.5f;
    const float length = glm::length(half);
    axes[axis] = length > 0.0f ? half * ((length + kMargin) / length) : glm::vec3(0.0f);
  }
  const float ground = groundHeight - kMargin;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 p = centre + axes[0] * ((corner & 1) ? 1.0f : -1.0f) +
                        axes[1] * ((corner & 2) ? 1.0f : -1.0f) +
                        axes[2] * ((corner & 4) ? 1.0f : -1.0f);
    const glm::vec3 onGround = p - sun * (std::max(p.y - ground, 0.0f) / sun.y);
    for (const glm::vec3& q : {p, onGround}) {
      const glm::vec4 clip = viewProjection * glm::vec4(q, 1.0f);
      if (clip.w < kNearest) return {};
      points.push_back((glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(pixels));
    }
  }
  return points;
}

// The convex hull of points, anticlockwise (Andrew's monotone chain).
std::vector<glm::vec2> Hull(std::vector<glm::vec2> points) {
  std::sort(points.begin(), points.end(), [](glm::vec2 a, glm::vec2 b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  if (points.size() < 3) return points;
  auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<glm::vec2> hull(points.size() * 2);
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull;
}

// Marks the cells a convex outline on the screen touches: row by row, from the leftmost to the
// rightmost point of the outline's edges within the row.
void MarkOutline(const std::vector<glm::vec2>& outline, glm::ivec2 cells, int cell,
                 std::vector<bool>& reached) {
  if (outline.empty()) return;
  float bottom = outline[0].y, top = outline[0].y;
  for (const glm::vec2& p : outline) {
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  // Cell numbers of screen positions, held to the screen before they turn into whole numbers: a
  // point just in front of the eye lies very far out.
  auto column = [&](float x) {
    return static_cast<int>(std::floor(std::clamp(x / cell, 0.0f, cells.x - 1.0f)));
  };
  auto rowOf = [&](float y) {
    return static_cast<int>(std::floor(std::clamp(y / cell, 0.0f, cells.y - 1.0f)));
  };
  if (top < 0.0f || bottom >= static_cast<float>(cells.y * cell)) return;
  const int firstRow = rowOf(bottom), lastRow = rowOf(top);
  for (int row = firstRow; row <= lastRow; ++row) {
    const float low = static_cast<float>(row * cell), high = static_cast<float>((row + 1) * cell);
    float left = 1e30f, right = -1e30f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
      glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
      if (a.y > b.y) std::swap(a, b);
      if (b.y < low || a.y > high) continue;
      // The edge cut to the row.
      const float dy = b.y - a.y;
      const glm::vec2 from = dy > 0.0f && a.y < low ? glm::mix(a, b, (low - a.y) / dy) : a;
      const glm::vec2 to = dy > 0.0f && b.y > high ? glm::mix(a, b, (high - a.y) / dy) : b;
      left = std::min({left, from.x, to.x});
      right = std::max({right, from.x, to.x});
    }
    if (left > right || right < 0.0f || left >= static_cast<float>(cells.x * cell)) continue;
    for (int x = column(left); x <= column(right); ++x)
      reached[static_cast<std::size_t>(row * cells.x + x)] = true;
  }
}

}  // namespace

std::optional<ShadowBox> ShadowBoxOf(const ShadowCaster& caster, glm::vec3 toSun,
                                     float groundHeight) {
  const glm::vec3 sun = glm::length(toSun) > 0.0f ? glm::normalize(toSun) : glm::vec3(0, 1, 0);
  if (sun.y < kLowestSun) return std::nullopt;
  glm::vec3 low(1e30f), high(-1e30f);
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 p(caster.model * glm::vec4((corner & 1) ? 0.5f : -0.5f,
                                               (corner & 2) ? 0.5f : -0.5f,
                                               (corner & 4) ? 0.5f : -0.5f, 1.0f));
    const glm::vec3 onGround = p - sun * (std::max(p.y - groundHeight, 0.0f) / sun.y);
    low = glm::min(low, glm::min(p, onGround));
    high = glm::max(high, glm::max(p, onGround));
  }
  return ShadowBox{low - kMargin, high + kMargin};
}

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
      const std::vector<glm::vec2> outline =
          ShadowOutline(caster.model, sun, groundHeight, viewProjection, pixels);
      if (!outline.empty()) {
        MarkOutline(Hull(outline), cells, cell, reached);
        continue;
      }
      // Partly behind the eye: the screen rectangle around the box of the shape and its way
      // down to the ground.
      const ShadowBox box = *ShadowBoxOf(caster, sun, groundHeight);
      range = CellsOf(box.min, box.max, viewProjection, cells, pixels, cell);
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
