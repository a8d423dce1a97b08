#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/view/renderer.h"

namespace platform {
class Engine;
class Transform;
}  // namespace platform

// What the farm's drawing needs of the scenes, read from plain state: no drawing here.

// The local-to-world matrix of a transform: its parents' translation, rotation and scale.
glm::mat4 WorldMatrix(const platform::Transform& transform);

// A renderer's colour as shown: its surface colour, which its "_opacity" material property (the
// dust on a panel, 0 clean to 1 covered) turns towards a dull dark grey.
glm::vec4 ShownColor(const platform::Renderer& renderer);
// Its material's base colour where the renderer or its shared material has one, else its own
// colour; brightened by the material's emission colour.
glm::vec3 SurfaceColor(const platform::Renderer& renderer);

struct MeshDraw {
  platform::Renderer::Shape shape;
  glm::mat4 model;
  glm::vec4 color;
};

// Every renderer that is active and enabled in the open scenes, in hierarchy order.
std::vector<MeshDraw> CollectMeshes(const platform::Engine& engine);
