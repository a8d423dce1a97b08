#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include <glm/vec2.hpp>

#include "app/window/camera_framing.h"
#include "app/window/draw_list.h"
#include "app/window/interface_layout.h"
#include "app/window/lighting.h"
#include "app/window/feedback_particles.h"
#include "app/window/happening_feedback.h"
#include "app/window/model_library.h"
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
  // The interface font comes from the data folder (fonts/Interface.ttf) or the system; the
  // models from models/Models.json there.
  static platform::Result<std::unique_ptr<FarmView>> Create(const std::filesystem::path& assets);
  ~FarmView();
  FarmView(const FarmView&) = delete;
  FarmView& operator=(const FarmView&) = delete;

  // Draws the open scenes into the bound framebuffer: `pixels` is its size, `points` the same
  // area in screen points (fewer than pixels on high-DPI screens).
  void Render(platform::Engine& engine, glm::ivec2 pixels, glm::vec2 points, double deltaSeconds);
  // The two halves of Render, in that order: the farm, then the interface over it.
  void RenderFarm(platform::Engine& engine, glm::ivec2 pixels, double deltaSeconds);
  void RenderInterface(platform::Engine& engine, glm::ivec2 pixels, glm::vec2 points,
                       double deltaSeconds);

  // What happened in play since the frame before the last one drawn, for the sounds to follow.
  const std::vector<HappeningAt>& Happenings() const { return _happenings; }

  // Shadows are drawn unless the frame-rate guard turned them off.
  void SetShadows(bool on) { _shadows = on; }

  // The camera rig's view shaken by the camera impulses, or while no camera has been live a
  // fixed look down at the origin.
  static platform::CameraPose ViewOf(platform::Engine& engine);
  // What the frame shows: on the farm, that view widened to show enough of the farm around the
  // player and held inside the walkable ground, for a viewport of the given width over height;
  // in a level without the farm's storage and sites, that view as it is.
  static platform::CameraPose ShownView(platform::Engine& engine, float aspect);

 private:
  FarmView() = default;
  // Sparks, coins, rings and bounces for what just happened in play.
  void ReactTo(const std::vector<HappeningAt>& happenings);
  // Swells the coin counter for a moment after the coins change.
  void PunchCoinCounter(std::vector<UiElement>& interface, platform::Engine& engine);

  struct Bounce {
    const platform::SceneObject* object;
    std::weak_ptr<void> lifetime;
    float age;
  };

  std::unique_ptr<FarmRenderer> _renderer;
  std::unique_ptr<ParticleRenderer> _particles;
  ModelLibrary _models;
  // The ground the renderer's static scenery was last baked around.
  std::optional<GroundBounds> _sceneryBounds;
  std::vector<HappeningAt> _happenings;
  FeedbackParticles _feedback;
  std::vector<Bounce> _bounces;
  std::vector<Punch> _punches;
  // The view the farm was last drawn through, which the interface's world labels follow.
  platform::CameraPose _shownView;
  float _coinPunch = 1e9f;  // seconds since the coins changed
  ImFont* _font = nullptr;
  bool _imguiReady = false;
  bool _shadows = true;
};
