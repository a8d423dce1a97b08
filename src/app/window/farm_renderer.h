#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "app/window/draw_list.h"
#include "app/window/scene_look.h"
#include "platform/core/result.h"
#include "platform/view/camera.h"

// Draws the farm's shapes with OpenGL 3.3 core: flat colours under one sun (lambert shading
// with an ambient part) on a frame cleared to the ground colour. The opaque shapes of one kind
// share one instanced draw. Needs a current GL context for its whole life.
class FarmRenderer {
 public:
  // Fails (a shader that does not build) with the GL's message.
  static platform::Result<std::unique_ptr<FarmRenderer>> Create();
  ~FarmRenderer();
  FarmRenderer(const FarmRenderer&) = delete;
  FarmRenderer& operator=(const FarmRenderer&) = delete;

  // What the scenes say of the look of the frames drawn from now on.
  void SetLook(const SceneLook& look) { _look = look; }

  // Clears the bound framebuffer's viewport and draws the shapes as the view sees them;
  // translucent ones last, far to near.
  void Draw(const std::vector<MeshDraw>& meshes, const platform::CameraPose& view,
            glm::ivec2 viewportPixels);

 private:
  FarmRenderer() = default;
  struct GpuMesh {
    unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    int indexCount = 0;
  };
  struct Instance {
    glm::mat4 model;
    glm::vec4 color;
    glm::mat3 normalMatrix;  // the model's inverse transpose, for normals under any scale
  };
  static Instance InstanceOf(const MeshDraw& mesh);
  // The scenes' sun colour and fog into the program in use.
  void UseLook();
  // Draws instances of one shape from the instance buffer.
  void DrawInstances(std::size_t shape, const std::vector<Instance>& instances);

  unsigned _program = 0;
  int _viewProjection = -1, _light = -1, _eye = -1;
  int _sunColor = -1, _fogColor = -1, _fog = -1;
  SceneLook _look;
  unsigned _instanceBuffer = 0;
  std::array<GpuMesh, 4> _meshes{};
  std::array<std::vector<Instance>, 4> _opaque;  // kept between frames for their capacity
  std::vector<Instance> _run;
};
