#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/result.h"
#include "platform/view/camera.h"

namespace platform {
class Engine;
}

// One particle as drawn: a world position, a colour with its fade, a size in world units.
struct ParticleDraw {
  glm::vec3 position;
  glm::vec4 color;
  float size;
};

// Every particle of the particle systems that are active and enabled in the open scenes.
std::vector<ParticleDraw> CollectParticles(const platform::Engine& engine);

// Draws particles as square points that shrink with distance, blended over the farm and hidden
// behind what stands before them. Needs a current GL context for its whole life.
class ParticleRenderer {
 public:
  static platform::Result<std::unique_ptr<ParticleRenderer>> Create();
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  // Over the bound framebuffer, whose depth the farm's drawing left.
  void Draw(const std::vector<ParticleDraw>& particles, const platform::CameraPose& view,
            glm::ivec2 viewportPixels);

 private:
  ParticleRenderer() = default;
  unsigned _program = 0, _vertexArray = 0, _buffer = 0;
  int _viewProjection = -1, _pixelsPerUnit = -1;
};
