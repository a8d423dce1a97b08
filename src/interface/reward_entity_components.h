#pragma once

#include "interface/reward_entity_settings.h"
#include "platform/core/component.h"
#include "platform/data/required.h"
#include "platform/view/ui.h"

namespace Rodizirezar::Effects {

// One icon of a reward burst, on the root of each reward icon template.
class RewardEntityComponents : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("rect", rect, platform::Required);
    v("_settings", _settings, platform::Required);
  }

  platform::UIRect* Rect() const { return rect; }
  const RewardEntitySettings& Settings() const { return *_settings; }

  platform::UIRect* rect = nullptr;
  RewardEntitySettings* _settings = nullptr;
};

}  // namespace Rodizirezar::Effects
