#pragma once

#include "interface/progress_slider_base.h"
#include "platform/data/required.h"
#include "platform/view/ui.h"

namespace Rodizirezar::Core {

// Shows the progress as a plain bar.
class FillProgressSlider : public ProgressSliderBase {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("slider", slider, platform::Required);
    v("fill", fill);
  }

  float Fill() const override { return fill; }
  // Clamped to [0, 1]; raises onFilled at 1.
  void SetFill(float value) override;

  platform::Slider* slider = nullptr;
  platform::Event<> onFilled;

 private:
  float fill = 0.75f;
};

}  // namespace Rodizirezar::Core
