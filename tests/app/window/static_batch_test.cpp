#include "app/window/static_batch.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/shape_meshes.h"

namespace {

MeshDraw BoxAt(glm::vec3 at, glm::vec3 size = glm::vec3(1.0f), float alpha = 1.0f) {
  return {MeshShape::Box, glm::scale(glm::translate(glm::mat4(1.0f), at), size),
          {0.2f, 0.4f, 0.6f, alpha}};
}

// Shapes bake in world space into chunks by cell, each chunk's sphere holding its shapes; a wide
// shape is a chunk of its own and see-through shapes are left out.
TEST(StaticBatch, BakesShapesIntoChunksByCell) {
  const std::vector<MeshDraw> shapes = {
      BoxAt({1, 0, 1}), BoxAt({3, 0, 2}),        // one cell
      BoxAt({25, 0, 1}),                         // another
      BoxAt({0, 0, 0}, {300, 0.1f, 300}),        // a meadow wider than a cell
      BoxAt({2, 0, 2}, glm::vec3(1.0f), 0.5f)};  // see-through
  const StaticBatch batch = BakeStaticBatch(shapes, 10.0f, 6);
  const std::size_t boxIndices = BuildShapeMesh(MeshShape::Box).indices.size();

  ASSERT_EQ(batch.chunks.size(), 3u);
  EXPECT_EQ(batch.indices.size(), 4 * boxIndices);
  std::size_t covered = 0;
  for (const BatchChunk& chunk : batch.chunks) {
    EXPECT_EQ(chunk.firstIndex, covered);
    covered += chunk.indexCount;
    for (std::uint32_t i = 0; i < chunk.indexCount; ++i) {
      const BatchVertex& v = batch.vertices[batch.indices[chunk.firstIndex + i]];
      EXPECT_LE(glm::length(v.position - chunk.centre), chunk.radius + 1e-3f);
      EXPECT_EQ(v.color.a, 1.0f);
    }
  }
  EXPECT_EQ(covered, batch.indices.size());
  // The far box stands where it was placed, its top face lit from above.
  bool sawFarTop = false;
  for (const BatchVertex& v : batch.vertices)
    if (v.position.x > 24.0f && v.position.y > 0.49f && v.normal.y > 0.99f) sawFarTop = true;
  EXPECT_TRUE(sawFarTop);
}

}  // namespace
