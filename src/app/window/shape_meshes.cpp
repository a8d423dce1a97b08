/*
 * Builds the triangle mesh of a renderer shape around the origin, with a normal stored at each
 * vertex. BuildShapeMesh picks a builder by shape, and each builder fills and returns a fresh
 * MeshData, so calls share no state. Vertices are repeated where faces meet at a sharp edge or a
 * round shape closes on itself.
 */
#include "app/window/shape_meshes.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace {

// Steps around a full circle and from pole to pole; at 24 and 12 both come to 15 degrees.
constexpr int kRoundSegments = 24;
constexpr int kSphereStacks = 12;

// Corners go around the rim in order, because the two triangles share the diagonal from a to c.
// The first index is read before the vertices go in, so a quad can be added to a mesh that already
// has some.
void AddQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (glm::vec3 p : {a, b, c, d}) mesh.vertices.push_back({p, normal});
  mesh.indices.insert(mesh.indices.end(),
                      {first, first + 1, first + 2, first, first + 2, first + 3});
}

MeshData Box() {
  MeshData mesh;
  // One face per axis direction, each with its own normals so that edges stay sharp.
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f), u(0.0f), v(0.0f);
      n[axis] = side;
      // The other two axes, wrapping round: for axis 2 (z), u is x and v is y.
      u[(axis + 1) % 3] = 1.0f;
      v[(axis + 2) % 3] = 1.0f;
      const glm::vec3 c = n * 0.5f;
      u *= 0.5f;
      v *= 0.5f;
      AddQuad(mesh, c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  }
  return mesh;
}

MeshData Cylinder() {
  MeshData mesh;
  const float r = 0.5f, h = 0.5f;
  auto ring = [&](int i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kRoundSegments;
    return glm::vec3(std::cos(a), 0.0f, std::sin(a));
  };
  // The side.
  for (int i = 0; i <= kRoundSegments; ++i) {
    const glm::vec3 n = ring(i);
    mesh.vertices.push_back({n * r + glm::vec3(0, -h, 0), n});
    mesh.vertices.push_back({n * r + glm::vec3(0, h, 0), n});
  }
  // The loop above stores 25 bottom and top pairs, the last at the place of the first, so side 23
  // can use vertices 46 to 49 without wrapping.
  for (std::uint32_t i = 0; i < kRoundSegments; ++i) {
    const std::uint32_t b = 2 * i;
    mesh.indices.insert(mesh.indices.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
  }
  // The two caps, fans around their centres.
  for (float y : {-h, h}) {
    const glm::vec3 n(0.0f, y > 0 ? 1.0f : -1.0f, 0.0f);
    // Caps need rim vertices of their own, as the side's normals point outwards, not up or down.
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({glm::vec3(0, y, 0), n});
    for (int i = 0; i <= kRoundSegments; ++i)
      mesh.vertices.push_back({ring(i) * r + glm::vec3(0, y, 0), n});
    for (std::uint32_t i = 0; i < kRoundSegments; ++i)
      mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
  }
  return mesh;
}

MeshData Sphere() {
  MeshData mesh;
  for (int stack = 0; stack <= kSphereStacks; ++stack) {
    const float polar = glm::pi<float>() * static_cast<float>(stack) / kSphereStacks;
    for (int slice = 0; slice <= kRoundSegments; ++slice) {
      const float azimuth = glm::two_pi<float>() * static_cast<float>(slice) / kRoundSegments;
      const glm::vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                        std::sin(polar) * std::sin(azimuth));
      mesh.vertices.push_back({n * 0.5f, n});
    }
  }
  const std::uint32_t row = kRoundSegments + 1;
  for (std::uint32_t stack = 0; stack < kSphereStacks; ++stack)
    for (std::uint32_t slice = 0; slice < kRoundSegments; ++slice) {
      // The same slice on neighbouring rows of 25 vertices: stack 1, slice 2 gives 27 and 52. At a
      // pole the whole row falls on one point, so one triangle of each pair there has no area.
      const std::uint32_t a = stack * row + slice, b = a + row;
      mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return mesh;
}

MeshData Quad() {
  MeshData mesh;
  AddQuad(mesh, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
  return mesh;
}

}  // namespace

MeshData BuildShapeMesh(platform::Renderer::Shape shape) {
  switch (shape) {
    case platform::Renderer::Shape::Box:
      return Box();
    case platform::Renderer::Shape::Cylinder:
      return Cylinder();
    case platform::Renderer::Shape::Sphere:
      return Sphere();
    case platform::Renderer::Shape::Quad:
      return Quad();
  }
  return Box();  // a shape number the data made up draws as a box
}
