#include "app/render/shape_meshes.h"

#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

namespace {

using Shape = MeshShape;

class ShapeMeshTest : public ::testing::TestWithParam<Shape> {};

// Every shape fills the unit cube around its origin (the quad and the disc lie flat in it), its normals are
// unit length and face away from the inside, and its triangles name real vertices.
TEST_P(ShapeMeshTest, FitsTheUnitCubeWithOutwardNormals) {
  const MeshData mesh = BuildShapeMesh(GetParam());
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());

  glm::vec3 low(1e9f), high(-1e9f);
  for (const MeshVertex& v : mesh.vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    if (GetParam() != Shape::Quad && GetParam() != Shape::Disc) {
      EXPECT_GE(glm::dot(v.normal, v.position), -1e-5f);
    }
  }
  const bool flat = GetParam() == Shape::Quad || GetParam() == Shape::Disc;
  const float thickness = flat ? 0.0f : 0.5f;
  const glm::vec3 expectedHigh(0.5f, thickness, 0.5f);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(high[axis], expectedHigh[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(low[axis], -expectedHigh[axis], 1e-4f) << "axis " << axis;
  }
  if (flat) {
    EXPECT_EQ(mesh.vertices[0].normal, glm::vec3(0, 1, 0));
  }
}

std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
  static const char* const names[] = {"Box", "Cylinder", "Sphere", "Quad", "RoundBox", "Cone", "Disc"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeMeshTest,
                         ::testing::Values(Shape::Box, Shape::Cylinder, Shape::Sphere, Shape::Quad,
                                           Shape::RoundBox, Shape::Cone, Shape::Disc),
                         ShapeName);

// Far scenery is drawn with fewer sides: the same shape in fewer triangles.
TEST(ShapeMeshes, FewerSidesMakeFewerTriangles) {
  for (Shape shape : {Shape::Cylinder, Shape::Sphere, Shape::Cone, Shape::Disc})
    EXPECT_LT(BuildShapeMesh(shape, 6).indices.size(), BuildShapeMesh(shape).indices.size());
}

}  // namespace
