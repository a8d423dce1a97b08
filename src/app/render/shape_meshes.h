#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/view/renderer.h"

// The triangle meshes the window draws with: the renderer shapes, and the rounded ones that
// models are built of. Every shape fits the unit cube around its origin: a box of side 1; a
// cylinder of diameter 1 and height 1 standing on y; a sphere of diameter 1; a quad of 1 by 1
// lying flat in x and z, facing up (+y), like a tile of ground; a box with rounded edges; a cone
// standing on y with its point at the top; a flat disc of diameter 1 lying like the quad.
enum class MeshShape { Box = 0, Cylinder = 1, Sphere = 2, Quad = 3, RoundBox = 4, Cone = 5, Disc = 6 };
inline constexpr std::size_t kMeshShapeCount = 7;

// The renderer shape's mesh; a shape number the data made up draws as a box.
MeshShape MeshOf(platform::Renderer::Shape shape);
struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles
};

// Round shapes have `roundSegments` sides around (spheres half as many rings); far scenery is
// drawn with fewer.
inline constexpr int kRoundSegments = 16;
MeshData BuildShapeMesh(MeshShape shape, int roundSegments = kRoundSegments);
