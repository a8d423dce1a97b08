/*
 * Builds unit-sized triangle meshes in code, as a vertex list and an index list with three indices
 * to a triangle. BuildShapeMesh picks one builder by shape; each starts from an empty MeshData,
 * appends vertices first and then the indices that refer to them, and returns it by value, so no
 * state is shared between calls. Vertices are repeated wherever two surfaces need different
 * normals, and round shapes repeat their first ring point at the end so that index arithmetic
 * never has to wrap.
 */
#include "app/render/shape_meshes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace {


// The corners must go round the edge in order, because both triangles share the diagonal from a to
// c. The normal is taken as given, not worked out from the corners.
void AddQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
  // Read before the corners are appended: with 4 vertices already in the mesh, the new triangles
  // are 4, 5, 6 and 4, 6, 7.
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
      // The face looks along `axis`, and the next two axes, wrapping round, span it: for y (1)
      // they are z (2) and x (0).
      n[axis] = side;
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

MeshData Cylinder(int segments) {
  MeshData mesh;
  const float r = 0.5f, h = 0.5f;
  // A point on the unit circle at height 0, which serves both as the outward normal and, scaled by
  // r, as the position.
  auto ring = [&](int i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / segments;
    return glm::vec3(std::cos(a), 0.0f, std::sin(a));
  };
  // The side.
  for (int i = 0; i <= segments; ++i) {
    const glm::vec3 n = ring(i);
    mesh.vertices.push_back({n * r + glm::vec3(0, -h, 0), n});
    mesh.vertices.push_back({n * r + glm::vec3(0, h, 0), n});
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
    // Each step of the ring added a bottom and a top vertex, so side i starts at 2 * i, with evens
    // at the bottom and odds at the top.
    const std::uint32_t b = 2 * i;
    mesh.indices.insert(mesh.indices.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
  }
  // The two caps, fans around their centres.
  for (float y : {-h, h}) {
    const glm::vec3 n(0.0f, y > 0 ? 1.0f : -1.0f, 0.0f);
    // The caps get ring vertices of their own, since the side's normals point outwards and these
    // point up or down.
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({glm::vec3(0, y, 0), n});
    for (int i = 0; i <= segments; ++i)
      mesh.vertices.push_back({ring(i) * r + glm::vec3(0, y, 0), n});
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i)
      mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
  }
  return mesh;
}

// A grid of rows from the top pole to the bottom one. With 16 segments there are 8 stacks, so 9
// rows of 17 vertices, 153 in all.
MeshData Sphere(int segments) {
  const int stacks = segments / 2;
  MeshData mesh;
  for (int stack = 0; stack <= stacks; ++stack) {
    const float polar = glm::pi<float>() * static_cast<float>(stack) / stacks;
    for (int slice = 0; slice <= segments; ++slice) {
      const float azimuth = glm::two_pi<float>() * static_cast<float>(slice) / segments;
      // On a sphere around the origin the normal is the direction of the point itself, so the
      // position is just half of it.
      const glm::vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                        std::sin(polar) * std::sin(azimuth));
      mesh.vertices.push_back({n * 0.5f, n});
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t stack = 0; stack < static_cast<std::uint32_t>(stacks); ++stack)
    for (std::uint32_t slice = 0; slice < static_cast<std::uint32_t>(segments); ++slice) {
      // b lies directly below a, one row on. At the poles a whole row falls on one point, so one
      // of the two triangles there has no area.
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

// A box whose edges and corners are bevelled by `kBevel`: a grid on each face whose outer rows
// are pushed out onto the rounding, so that the middle of each face stays flat. Few vertices,
// since models are made of many of them.
MeshData RoundBox() {
  constexpr float kBevel = 0.12f;
  constexpr float kSteps[] = {-0.5f, -0.5f + kBevel, 0.5f - kBevel, 0.5f};
  // Must equal the number of entries in kSteps, as it also serves as the row length in the index
  // arithmetic.
  constexpr int kCount = 4;
  MeshData mesh;
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
      for (int i = 0; i < kCount; ++i)
        for (int j = 0; j < kCount; ++j) {
          glm::vec3 p(0.0f);
          p[axis] = 0.5f * side;
          p[u] = kSteps[i];
          p[v] = kSteps[j];
          // The nearest point of an inner box reaching 0.38 each way. On the face's own axis p is
          // always 0.12 beyond it, so the vector normalized next is never zero.
          const glm::vec3 inner = glm::clamp(p, glm::vec3(-0.5f + kBevel), glm::vec3(0.5f - kBevel));
          const glm::vec3 n = glm::normalize(p - inner);
          // At a face's inner grid points this gives 0.38 + 0.12 = 0.5, still on the face. At a
          // corner n is about 0.577 on each axis, which pulls the vertex in to about 0.449.
          // Neighbouring faces compute the same position and normal along a shared edge, so no
          // crease shows.
          mesh.vertices.push_back({inner + n * kBevel, n});
        }
      for (std::uint32_t i = 0; i + 1 < kCount; ++i)
        for (std::uint32_t j = 0; j + 1 < kCount; ++j) {
          const std::uint32_t a = first + i * kCount + j, b = a + kCount;
          // Wound the same way on every face, seen from outside (both faces are lit anyway).
          if (side > 0)
            mesh.indices.insert(mesh.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
          else
            mesh.indices.insert(mesh.indices.end(), {a, b + 1, b, a, a + 1, b + 1});
        }
    }
  }
  return mesh;
}

MeshData Cone(int segments) {
  MeshData mesh;
  const float r = 0.5f, h = 0.5f;
  // The side: a ring of apex and base pairs, each with the slope's normal.
  for (int i = 0; i <= segments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / segments;
    const glm::vec3 out(std::cos(a), 0.0f, std::sin(a));
    // Perpendicular to the slope, which goes 0.5 inwards while rising 1: (1, 0.5) dot (-0.5, 1) is
    // 0. The apex is repeated for each step because its normal differs all the way round.
    const glm::vec3 n = glm::normalize(out * (2.0f * h) + glm::vec3(0.0f, r, 0.0f));
    mesh.vertices.push_back({out * r + glm::vec3(0, -h, 0), n});
    mesh.vertices.push_back({glm::vec3(0, h, 0), n});
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
    const std::uint32_t b = 2 * i;
    mesh.indices.insert(mesh.indices.end(), {b, b + 1, b + 2});
  }
  const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({glm::vec3(0, -h, 0), glm::vec3(0, -1, 0)});
  for (int i = 0; i <= segments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / segments;
    mesh.vertices.push_back({glm::vec3(std::cos(a) * r, -h, std::sin(a) * r), glm::vec3(0, -1, 0)});
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i)
    mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
  return mesh;
}

MeshData Disc(int segments) {
  MeshData mesh;
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  mesh.vertices.push_back({glm::vec3(0.0f), up});
  for (int i = 0; i <= segments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / segments;
    mesh.vertices.push_back({glm::vec3(std::cos(a) * 0.5f, 0.0f, std::sin(a) * 0.5f), up});
  }
  // The centre is vertex 0 of this mesh, so ring point i sits at index i + 1.
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i)
    mesh.indices.insert(mesh.indices.end(), {0u, i + 1, i + 2});
  return mesh;
}

}  // namespace

MeshShape MeshOf(platform::Renderer::Shape shape) {
  // Relies on the renderer's shapes having the same numbers as the first four here. A 4 becomes
  // Box, not RoundBox: the shapes after Quad are not reachable this way.
  const auto number = static_cast<int>(shape);
  return number >= 0 && number <= static_cast<int>(MeshShape::Quad) ? static_cast<MeshShape>(number)
                                                                    : MeshShape::Box;
}

MeshData BuildShapeMesh(MeshShape shape, int roundSegments) {
  // A ring needs three sides to enclose any area, and zero would divide by zero in the angles.
  roundSegments = std::max(roundSegments, 3);
  switch (shape) {
    case MeshShape::Box:
      return Box();
    case MeshShape::Cylinder:
      return Cylinder(roundSegments);
    case MeshShape::Sphere:
      return Sphere(roundSegments);
    case MeshShape::Quad:
      return Quad();
    case MeshShape::RoundBox:
      return RoundBox();
    case MeshShape::Cone:
      return Cone(roundSegments);
    case MeshShape::Disc:
      return Disc(roundSegments);
  }
  // Reached only by a value that is none of the enumerators.
  return Box();
}
