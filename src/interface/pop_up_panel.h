#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/data/required.h"
#include "platform/view/ui.h"

namespace Rodizirezar::Core {

// The interface area that holds pop-ups and reward bursts, and the area reward icons fly to.
// Positions in the container count in canvas units from its centre; this is the one place where
// screen points and world points become such positions.
class PopUpPanel : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("container", container, platform::Required);
    v("defaultTargetRect", defaultTargetRect, platform::Required);
  }

  platform::UIRect* Container() const { return container; }
  platform::UIRect* DefaultTargetRect() const { return defaultTargetRect; }

  // A screen point (x right, y up from the lower left corner, in the screen's points).
  glm::vec2 ScreenToContainer(glm::vec2 screenPoint) const;
  // Where the main camera shows a world point; empty when it has no view of it (behind it, or
  // no camera is live).
  std::optional<glm::vec2> WorldToContainer(const glm::vec3& worldPoint) const;

  platform::UIRect* container = nullptr;
  platform::UIRect* defaultTargetRect = nullptr;
};

}  // namespace Rodizirezar::Core
