/*
 * Hides and empties the completion mark on enabling, then shows it and tweens its fill on request.
 */
#include "interface/stage_indicator_behaviour.h"

#include "platform/core/engine.h"
#include "platform/motion/tween_manager.h"

namespace Rodizirezar::Core {

void StageIndicatorBehaviour::OnEnabled() {
  stageCompletionMark->SetFillAmount(0.0f);
  // This also makes IsComplete() false until the next UpdateFillValue, which enables the mark even
  // for a fill of 0.
  stageCompletionMark->SetEnabled(false);
}

void StageIndicatorBehaviour::UpdateFillValue(float fillValue, float timeToFill, bool) {
  if (!stageCompletionMark->Enabled()) stageCompletionMark->SetEnabled(true);
  auto& tweens = Engine().System<platform::TweenManager>();
  tweens.KillTweensOf(*stageCompletionMark);  // the latest fill wins
  tweens.Fill(*stageCompletionMark, fillValue, timeToFill);
}

}  // namespace Rodizirezar::Core
