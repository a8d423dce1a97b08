#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/result.h"
#include "platform/view/camera.h"

namespace platform {
class Engine;
}
class FarmRenderer;
class ParticleRenderer;
struct ImFont;

// One frame as the player sees it: the farm's shapes through the live camera, then the interface
// and the pressed joystick over them. Owns the Dear ImGui context (one view at a time) and
// needs a current GL context for its whole life.
class FarmView {
 public:
  // The interface font comes from the data folder (fonts/Interface.ttf) or the system.
  static platform::Result<std::unique_ptr<FarmView>> Create(const std::filesystem::path& assets);
  ~FarmView();
  FarmView(const FarmView&) = delete;
  FarmView& operator=(const FarmView&) = delete;

  // Draws the open scenes into the bound framebuffer: `pixels` is its size, `points` the same
  // area in screen points (fewer than pixels on high-DPI screens).
  void Render(platform::Engine& engine, glm::ivec2 pixels, glm::vec2 points, double deltaSeconds);

  // The camera rig's view shaken by the camera impulses, or while no camera has been live a
  // fixed look down at the origin.
  static platform::CameraPose ViewOf(platform::Engine& engine);

 private:
  FarmView() = default;

  std::unique_ptr<FarmRenderer> _renderer;
  std::unique_ptr<ParticleRenderer> _particles;
  ImFont* _font = nullptr;
  bool _imguiReady = false;
};
