#include "app/render/view_footprint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

std::array<glm::vec3, 4> GroundFootprint(const platform::CameraPose& view, float aspect,
                                         float farthest) {
  const float halfHeight = std::tan(glm::radians(view.fieldOfView) * 0.5f);
  const float halfWidth = halfHeight * aspect;
  const glm::mat3 axes = glm::mat3_cast(view.rotation);  // x right, y up, z forward
  constexpr glm::vec2 kCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  std::array<glm::vec3, 4> out{};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 ray = glm::normalize(axes * glm::vec3(kCorners[i].x * halfWidth,
                                                          kCorners[i].y * halfHeight, 1.0f));
    const glm::vec2 level(ray.x, ray.z);
    const float levelLength = glm::length(level);
    // Ground distance to where the ray meets y = 0, if it goes down at all.
    float along = farthest;
    if (ray.y < -1e-5f && view.position.y > 0.0f)
      along = std::min(farthest, view.position.y / -ray.y * levelLength);
    const glm::vec2 direction = levelLength > 1e-5f ? level / levelLength : glm::vec2(0.0f);
    out[i] = {view.position.x + direction.x * along, 0.0f, view.position.z + direction.y * along};
  }
  return out;
}

glm::mat4 SunViewProjection(const platform::CameraPose& view, float aspect, glm::vec3 toSun,
                            float farthest, float height, int mapSize) {
  const auto ground = GroundFootprint(view, aspect, farthest);
  const glm::vec3 sun = glm::normalize(toSun);
  const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // Fixed in the world, so that a point keeps its place on the map's texel grid.
  const glm::mat4 look = glm::lookAt(sun * 200.0f, glm::vec3(0.0f), up);

  glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const glm::vec3& p : ground)
    for (float y : {0.0f, height}) {
      const glm::vec3 q = glm::vec3(look * glm::vec4(p.x, y, p.z, 1.0f));
      low = glm::min(low, q);
      high = glm::max(high, q);
    }
  // A square map of whole texels, its corner on the texel grid of the light's space.
  const float side = std::max(high.x - low.x, high.y - low.y);
  const float texel = side / static_cast<float>(std::max(mapSize, 1));
  glm::vec2 origin(std::floor(low.x / texel) * texel, std::floor(low.y / texel) * texel);
  const glm::vec2 extent(side + 2.0f * texel);
  // Casters behind the covered box (a tall tower off screen) still throw their shadow in.
  const glm::mat4 projection = glm::ortho(origin.x, origin.x + extent.x, origin.y,
                                          origin.y + extent.y, -high.z - 40.0f, -low.z + 5.0f);
  return projection * look;
}
