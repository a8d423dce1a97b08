#include "interface/fill_progress_slider.h"

#include <algorithm>

namespace Rodizirezar::Core {

void FillProgressSlider::SetFill(float value) {
  fill = value > 0.0f ? std::min(value, 1.0f) : 0.0f;  // NaN reads as empty
  slider->SetValue(fill);
  if (fill >= 1.0f) onFilled.Raise();
}

}  // namespace Rodizirezar::Core
