#pragma once

#include <map>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "interface/progress_slider_base.h"
#include "interface/race_indicator_behaviour.h"
#include "platform/data/required.h"
#include "platform/data/settings_asset.h"

namespace Rodizirezar::Core {

// Shows the progress of several players as markers moving along a track. Markers are known by
// their player's number: those found below the slider take the numbers 0, 1, ... in order, and
// a player registered without one gets a new marker cloned for that number.
class RaceProgressSlider : public ProgressSliderBase {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("indicatorTemplate", indicatorTemplate, platform::Required);
    v("indicatorsParent", indicatorsParent, platform::Required);
    v("defaultColor", defaultColor);
    v("finishLineEnabled", finishLineEnabled);
    v("finishLine", finishLine);
    v("fill", fill);
  }

  float Fill() const override { return fill; }
  // Only kept: the markers show each player's own progress.
  void SetFill(float value) override { fill = value; }

  // The finish line as set; every marker below the slider hidden, in the default colour, at 0.
  void Initialize() override;
  void RegisterIndicator(int playerIndex, const glm::vec4& playerColor, float progress);
  // Unknown players are ignored.
  void UpdateIndicatorProgress(int playerIndex, float progress);
  void DisableIndicator(int index);

  // The marker of a player, or null.
  RaceIndicatorBehaviour* Indicator(int playerIndex) const;
  // Markers that show now.
  int ActiveCount() const;

  void OnFirstFrame() override;
  void OnDestroyed() override { _levelInitAlways.Reset(); }

  platform::TemplateRef indicatorTemplate;
  platform::UIRect* indicatorsParent = nullptr;
  glm::vec4 defaultColor{1.0f};
  bool finishLineEnabled = true;
  platform::SceneObject* finishLine = nullptr;
  platform::Event<> onFilled;  // not raised

 private:
  glm::vec2 PositionOf(float progress) const;

  float fill = 0.75f;
  std::map<int, RaceIndicatorBehaviour*> indicators;
  platform::Subscription _levelInitAlways;
};

}  // namespace Rodizirezar::Core
