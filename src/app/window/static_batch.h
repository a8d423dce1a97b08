#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "app/window/draw_list.h"

// Shapes that never move (the scenery) baked once into one mesh in world space, so that the GL
// draws them from one buffer with no per-frame upload. The mesh is cut into chunks by where the
// shapes stand, so that a view draws only the chunks it sees.
struct BatchVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec4 color;
};

struct BatchChunk {
  glm::vec3 centre;  // a sphere holding every shape of the chunk
  float radius = 0.0f;
  std::uint32_t firstIndex = 0, indexCount = 0;
};

struct StaticBatch {
  std::vector<BatchVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, chunk after chunk
  std::vector<BatchChunk> chunks;
};

// Bakes opaque shapes, grouped in square cells of `cellSize` metres on the ground by their
// centres; round shapes get `roundSegments` sides. Translucent shapes have no place in it and
// are left out.
StaticBatch BakeStaticBatch(const std::vector<MeshDraw>& shapes, float cellSize, int roundSegments);
