#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/view/renderer.h"

// The triangle meshes of the renderer shapes. Every shape fits the unit cube around its origin:
// a box of side 1; a cylinder of diameter 1 and height 1 standing on y; a sphere of diameter 1;
// a quad of 1 by 1 lying flat in x and z, facing up (+y), like a tile of ground.
struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles
};

MeshData BuildShapeMesh(platform::Renderer::Shape shape);
