/*
 * Turns a progress share into whole percent and then into a number of filled marks. Initialize()
 * has to collect the marks first, since OnProgressChanged() works on that list and on the count it
 * filled last time.
 */
#include "interface/stage_progress_slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/data/reflection.h"

namespace Rodizirezar::Core {

void StageProgressSlider::CheckFields(const platform::JsonFieldReader& read) const {
  if (stagesCount < 0) read.Reject("stagesCount", std::to_string(stagesCount) + " is below 0");
  // Written as a negation so that NaN, which fails the comparison, is rejected as well.
  if (!(markFillTime >= 0.0f))
    read.Reject("markFillTime", platform::NumberText(markFillTime) + " is below 0 seconds");
}

void StageProgressSlider::SetFill(float value) {
  // NaN fails the test and becomes 0, so lround gets a number from 0 to 100.
  const float share = value > 0.0f ? std::min(value, 1.0f) : 0.0f;
  fill = static_cast<int>(std::lround(share * 100.0f));
  OnProgressChanged(false);
}

void StageProgressSlider::Initialize() {
  indicators = Object().GetComponentsInChildren<StageIndicatorBehaviour>(true);
  std::stable_sort(indicators.begin(), indicators.end(),
                   [](const StageIndicatorBehaviour* a, const StageIndicatorBehaviour* b) {
                     return a->Transform().Position().x < b->Transform().Position().x;
                   });
  // Runs from the end because an erase shifts the marks behind it. With 5 marks and 3 stages,
  // indexes 4 and 3 go and 0 to 2 stay.
  for (int i = static_cast<int>(indicators.size()) - 1; i >= 0; --i) {
    StageIndicatorBehaviour* indicator = indicators[static_cast<std::size_t>(i)];
    if (i < stagesCount) {
      if (!indicator->Object().ActiveSelf()) indicator->Object().SetActive(true);
      indicator->UpdateFillValue(0.0f, markFillTime, false);
    } else {
      indicator->Object().SetActive(false);
      indicators.erase(indicators.begin() + i);
    }
  }
  _completed = 0;
}

// Initialize() resets _completed but keeps fill, so the refresh after it spreads the same
// percentage over the new stages.
void StageProgressSlider::SetStages(int newStagesCount) {
  stagesCount = std::max(newStagesCount, 0);
  Initialize();
  OnProgressChanged(true);
}

void StageProgressSlider::OnProgressChanged(bool immdediate) {
  const int step = GetFillStep();
  // Three stages give a step of 33, so 65 percent completes one stage and 66 two. The test avoids
  // a division by zero.
  const int completed = step > 0 ? fill / step : 0;
  // With 13 stages the step is 7, and 100 percent makes 14 stages: one per mark at most.
  const int filled = std::min(completed, static_cast<int>(indicators.size()));
  for (int i = 0; i < static_cast<int>(indicators.size()); ++i) {
    StageIndicatorBehaviour* indicator = indicators[static_cast<std::size_t>(i)];
    if (i < filled)
      indicator->UpdateFillValue(1.0f, markFillTime, immdediate);
    else if (i < _completed || completed == 0)
      indicator->UpdateFillValue(0.0f, markFillTime, immdediate);  // progress fell back
  }
  _completed = filled;
}

}  // namespace Rodizirezar::Core
