#pragma once

#include "platform/core/component.h"
#include "platform/data/required.h"
#include "platform/view/ui.h"

namespace Rodizirezar::Core {

// One mark of the stage slider: a background and a completion mark that fills.
class StageIndicatorBehaviour : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("stageBackGround", stageBackGround);
    v("stageCompletionMark", stageCompletionMark, platform::Required);
  }

  // Whether the completion mark shows.
  bool IsComplete() const { return stageCompletionMark->Enabled(); }
  // Shows the mark and fills it from where it is to `fillValue` over `timeToFill` seconds.
  void UpdateFillValue(float fillValue, float timeToFill, bool immdeiate);

  void OnEnabled() override;

  platform::UIImage* stageBackGround = nullptr;
  platform::UIImage* stageCompletionMark = nullptr;
};

}  // namespace Rodizirezar::Core
