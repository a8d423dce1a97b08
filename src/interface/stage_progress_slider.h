#pragma once

#include <vector>

#include "interface/progress_slider_base.h"
#include "interface/stage_indicator_behaviour.h"

namespace platform {
class JsonFieldReader;
}

namespace Rodizirezar::Core {

// Shows the progress as a row of marks that fill one by one, left to right.
class StageProgressSlider : public ProgressSliderBase {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("stagesCount", stagesCount);
    v("markFillTime", markFillTime);
  }
  void CheckFields(const platform::JsonFieldReader& read) const;

  int StagesCount() const { return stagesCount; }
  // Whole percent, 0..100.
  float Fill() const override { return static_cast<float>(fill); }
  // A share in [0, 1], kept as whole percent.
  void SetFill(float value) override;

  // Collects the marks below the slider (inactive ones too) by their x on the screen, keeps the
  // first `stagesCount` of them, active and emptied, and switches off the rest.
  void Initialize() override;
  void SetStages(int newStagesCount);
  // Fills the marks of the completed stages and empties the others.
  void OnProgressChanged(bool immdediate);
  int GetFillStep() const { return stagesCount > 0 ? 100 / stagesCount : 0; }
  // Marks filled now: the completed stages, at most one per mark.
  int CompletedStages() const { return _completed; }
  const std::vector<StageIndicatorBehaviour*>& Indicators() const { return indicators; }

 private:
  int stagesCount = 3;
  float markFillTime = 0.25f;
  std::vector<StageIndicatorBehaviour*> indicators;
  int fill = 0;
  int _completed = 0;
};

}  // namespace Rodizirezar::Core
