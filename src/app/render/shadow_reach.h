#pragma once

#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Where on the screen the sun's shadows can fall: every point a shape's shadow reaches lies
// between the shape and the ground along the sun's rays, so the screen rectangle around that
// swept space holds every pixel the shape can shade. Pixels outside every such rectangle are in
// the sun for certain, and need not look the sun's map up.
struct ShadowCaster {
  glm::mat4 model;  // the shape lies in the unit cube around the origin under this
};

// A box of the world around the space a caster's shadow can fill above ground no lower than
// `groundHeight`, for a sun the direction `toSun` points to; none when the sun is too low for
// its shadows to be bounded.
struct ShadowBox {
  glm::vec3 min, max;
};
std::optional<ShadowBox> ShadowBoxOf(const ShadowCaster& caster, glm::vec3 toSun,
                                     float groundHeight);

// A rectangle of whole pixels, from `min` up to but not including `max`.
struct PixelRect {
  glm::ivec2 min, max;
  bool operator==(const PixelRect&) const = default;
};

// The pixels of a viewport of `pixels` that the casters' shadows can reach, on ground no lower
// than `groundHeight`, for a sun the direction `toSun` points to (from the ground) and a
// view-projection seen through: square cells of `cell` pixels, those in a row side by side
// merged into one rectangle, rows from the bottom up.
std::vector<PixelRect> ShadowReach(const std::vector<ShadowCaster>& casters, glm::vec3 toSun,
                                   float groundHeight, const glm::mat4& viewProjection,
                                   glm::ivec2 pixels, int cell);
