#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/window/draw_list.h"
#include "platform/camera.h"

// Draws the farm's shapes with OpenGL 3.3 core: flat colours under one sun (lambert shading
// with an ambient part) on a frame cleared to the ground colour. Needs a current GL context
// for its whole life.
class FarmRenderer {
 public:
  // On failure (a shader that does not build) returns null with the GL's message.
  static std::unique_ptr<FarmRenderer> Create(std::string* error);
  ~FarmRenderer();
  FarmRenderer(const FarmRenderer&) = delete;
  FarmRenderer& operator=(const FarmRenderer&) = delete;

  // Clears the bound framebuffer's viewport and draws the shapes as the view sees them;
  // translucent ones last, far to near.
  void Draw(const std::vector<MeshDraw>& meshes, const platform::CameraPose& view, glm::ivec2 viewportPixels);

 private:
  FarmRenderer() = default;
  struct GpuMesh {
    unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    int indexCount = 0;
  };
  void DrawOne(const MeshDraw& mesh);

  unsigned _program = 0;
  int _model = -1, _viewProjection = -1, _normalMatrix = -1, _color = -1, _light = -1, _eye = -1;
  std::array<GpuMesh, 4> _meshes{};
};
