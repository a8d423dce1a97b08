/*
 * Turns a list of placed shapes into one world-space vertex and index buffer, cut into chunks with
 * a bounding sphere each. BakeStaticBatch builds the shape meshes once, sorts the shapes into
 * ground cells, then writes cell after cell, so a chunk's indices are one unbroken run.
 */
#include "app/window/static_batch.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "app/render/shape_meshes.h"

StaticBatch BakeStaticBatch(const std::vector<MeshDraw>& shapes, float cellSize,
                            int roundSegments) {
  std::array<MeshData, kMeshShapeCount> meshes;
  for (std::size_t i = 0; i < meshes.size(); ++i)
    meshes[i] = BuildShapeMesh(static_cast<MeshShape>(i), roundSegments);

  // Cells in a fixed order, so that the same shapes bake the same batch.
  std::map<std::pair<int, int>, std::vector<const MeshDraw*>> cells;
  int large = 0;
  for (const MeshDraw& shape : shapes) {
    if (shape.color.a < 1.0f) continue;
    const glm::vec3 at(shape.model[3]);
    // A shape wider than a cell (a stretch of meadow) is a chunk of its own, so that it does
    // not make the chunk of what stands near it seen from everywhere.
    const float width = std::max({glm::length(glm::vec3(shape.model[0])),
                                  glm::length(glm::vec3(shape.model[1])),
                                  glm::length(glm::vec3(shape.model[2]))});
    if (width > cellSize) {
      // The counter gives each large shape a key of its own; INT32_MIN sorts these chunks to the
      // front.
      cells[{INT32_MIN, large++}].push_back(&shape);
      continue;
    }
    // Floor, not a plain cast, keeps cells even across zero: with cells of 10, x = -3 falls in
    // cell -1, where a cast would put it in 0 beside x = 3.
    cells[{static_cast<int>(std::floor(at.x / cellSize)),
           static_cast<int>(std::floor(at.z / cellSize))}]
        .push_back(&shape);
  }

  StaticBatch batch;
  for (const auto& [cell, members] : cells) {
    BatchChunk chunk;
    chunk.firstIndex = static_cast<std::uint32_t>(batch.indices.size());
    glm::vec3 low(1e30f), high(-1e30f);
    for (const MeshDraw* shape : members) {
      // A shape number past the last mesh draws as the last one.
      const MeshData& mesh = meshes[std::min(static_cast<std::size_t>(shape->shape),
                                             meshes.size() - 1)];
      // Keeps normals square to their faces under uneven scaling; the model must be invertible, so
      // no axis may be scaled to zero.
      const glm::mat3 normals = glm::inverseTranspose(glm::mat3(shape->model));
      const auto first = static_cast<std::uint32_t>(batch.vertices.size());
      for (const MeshVertex& v : mesh.vertices) {
        const glm::vec3 p(shape->model * glm::vec4(v.position, 1.0f));
        low = glm::min(low, p);
        high = glm::max(high, p);
        batch.vertices.push_back({p, glm::normalize(normals * v.normal), shape->color});
      }
      for (std::uint32_t index : mesh.indices) batch.indices.push_back(first + index);
    }
    chunk.indexCount = static_cast<std::uint32_t>(batch.indices.size()) - chunk.firstIndex;
    if (chunk.indexCount == 0) continue;
    chunk.centre = (low + high) * 0.5f;
    // Half the box's diagonal, so the sphere reaches its corners: a box of 6 by 8 by 0 gives 5.
    chunk.radius = glm::length(high - low) * 0.5f;
    batch.chunks.push_back(chunk);
  }
  return batch;
}
