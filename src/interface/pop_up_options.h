#pragma once

#include <vector>

#include "platform/data/settings_asset.h"
#include "platform/motion/animation_curve.h"

namespace Rodizirezar::Core {

// Templates of one kind of pop-up: the default one and alternatives chosen by index. T names the
// component each template carries on its root.
template <class T>
struct PopUpOptionsBase {
  platform::TemplateRef defaultTemplate;
  std::vector<platform::TemplateRef> customTemplates;

  template <class V>
  void VisitFields(V& v) {
    v("defaultTemplate", defaultTemplate);
    v("customTemplates", customTemplates);
  }
};

}  // namespace Rodizirezar::Core

namespace Rodizirezar::Effects {
class TextPopUp;
class RewardEntityComponents;
}  // namespace Rodizirezar::Effects

namespace Rodizirezar::Core {

struct TextPopUpOptions : PopUpOptionsBase<Effects::TextPopUp> {
  // From the share of the fade still to run (1 at its start, 0 at its end) to the text's opacity.
  platform::AnimationCurve fadeOutCurve = platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

  const platform::AnimationCurve& FadeOutCurve() const { return fadeOutCurve; }

  template <class V>
  void VisitFields(V& v) {
    PopUpOptionsBase::VisitFields(v);
    v("fadeOutCurve", fadeOutCurve);
  }
};

struct RewardMachineOptions : PopUpOptionsBase<Effects::RewardEntityComponents> {};

}  // namespace Rodizirezar::Core
