/*
 * Measures the text on an object and writes the result into the size of its rectangle, each axis
 * by its own mode.
 */
#include "platform/view/content_size_fitter.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/view/text_metrics.h"
#include "platform/view/ui.h"

namespace platform {

void ContentSizeFitter::SetLayout() {
  auto* rect = Object().GetComponent<UIRect>();
  if (!rect) return;
  const auto* text = Object().GetComponent<UIText>();
  // Without a text the preferred size is zero, so PreferredSize then shrinks the axis to 0 just as
  // MinSize does.
  const glm::vec2 preferred =
      text ? Engine().System<TextMetrics>().Measure(text->Text(), text->fontSize) : glm::vec2(0);
  auto fit = [&](FitMode mode, int axis) {
    if (mode == FitMode::Unconstrained || rect->anchorMin[axis] != rect->anchorMax[axis]) return;
    rect->size[axis] = mode == FitMode::PreferredSize ? preferred[axis] : 0.0f;
  };
  fit(horizontalFit, 0);
  fit(verticalFit, 1);
}

}  // namespace platform
