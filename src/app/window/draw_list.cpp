#include "app/window/draw_list.h"

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/window/palette.h"
#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/core/transform.h"

namespace {

constexpr const char* kDustProperty = "_opacity";

}  // namespace

glm::mat4 WorldMatrix(const platform::Transform& transform) {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), transform.LocalPosition()) *
                    glm::mat4_cast(transform.LocalRotation()) *
                    glm::scale(glm::mat4(1.0f), transform.LocalScale());
  const platform::Transform* parent = transform.Parent();
  return parent ? WorldMatrix(*parent) * local : local;
}

glm::vec4 ShownColor(const platform::Renderer& renderer) {
  const float dust = platform::Clamp01(renderer.GetFloat(kDustProperty, 0.0f));
  const glm::vec3 base = SurfaceColor(renderer);
  const float luma = glm::dot(base, glm::vec3(0.299f, 0.587f, 0.114f));
  // Dust keeps a little of the surface's brightness so that dusty panels still differ.
  const glm::vec3 dusty = palette::kDust * (0.7f + 0.3f * luma);
  return glm::vec4(glm::mix(base, dusty, dust * 0.85f), renderer.color.a);
}

glm::vec3 SurfaceColor(const platform::Renderer& renderer) {
  const glm::vec4* base = renderer.FindColor(platform::Renderer::kBaseColor);
  glm::vec3 surface(base ? *base : renderer.color);
  if (const glm::vec4* glow = renderer.FindColor(platform::Renderer::kEmissionColor))
    surface = glm::min(surface + glm::vec3(*glow), glm::vec3(1.0f));
  return surface;
}

std::vector<MeshDraw> CollectMeshes(const platform::Engine& engine) {
  std::vector<MeshDraw> out;
  for (platform::Renderer* renderer : engine.FindAll<platform::Renderer>()) {
    if (!renderer->IsActiveAndEnabled()) continue;
    out.push_back({renderer->shape, WorldMatrix(renderer->Transform()), ShownColor(*renderer)});
  }
  return out;
}
