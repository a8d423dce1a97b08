/*
 * Turns screen points and world points into positions in the pop-up container. Both kinds pass
 * through canvas coordinates first and share the same last step.
 */
#include "interface/pop_up_panel.h"

#include "platform/core/engine.h"
#include "platform/view/camera.h"
#include "platform/view/screen.h"

namespace Rodizirezar::Core {

namespace {

// Moves the origin to the container's centre: with the centre at (400, 300), canvas point (500,
// 250) becomes (100, -50). Both arguments of the subtraction must be in canvas units.
glm::vec2 FromCanvas(const platform::UIRect& container, const platform::Screen& screen,
                     glm::vec2 canvasPoint) {
  return canvasPoint - platform::CanvasRectOf(container, screen.CanvasSize()).Centre();
}

}  // namespace

glm::vec2 PopUpPanel::ScreenToContainer(glm::vec2 screenPoint) const {
  const auto& screen = Engine().System<platform::Screen>();
  return FromCanvas(*container, screen, screen.ToCanvas(screenPoint));
}

std::optional<glm::vec2> PopUpPanel::WorldToContainer(const glm::vec3& worldPoint) const {
  const auto& pose = Engine().System<platform::CameraRig>().Pose();
  if (!pose) return std::nullopt;
  const auto& screen = Engine().System<platform::Screen>();
  const auto canvasPoint = screen.WorldToCanvas(*pose, worldPoint);
  if (!canvasPoint) return std::nullopt;
  return FromCanvas(*container, screen, *canvasPoint);
}

}  // namespace Rodizirezar::Core
