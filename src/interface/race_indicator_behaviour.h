/*
 * Holds one marker's image and rect and changes its colour and place through them, so whoever owns
 * the marker need not touch the interface parts directly.
 */
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/data/required.h"
#include "platform/view/ui.h"

namespace Rodizirezar::Core {

// One player's marker on the race track.
class RaceIndicatorBehaviour : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    // The setters dereference both pointers without a check, so both must be set before a colour
    // or position is applied.
    v("MarkImage", MarkImage, platform::Required);
    v("MarkRect", MarkRect, platform::Required);
  }

  void SetColor(const glm::vec4& color) { MarkImage->color = color; }
  // An anchored position on the track.
  void SetPosition(glm::vec2 position) { MarkRect->anchoredPosition = position; }
  void SetColorAndPosition(const glm::vec4& color, glm::vec2 position) {
    SetColor(color);
    SetPosition(position);
  }

  platform::UIImage* MarkImage = nullptr;
  platform::UIRect* MarkRect = nullptr;
};

}  // namespace Rodizirezar::Core
