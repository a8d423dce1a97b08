#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "interface/fill_progress_slider.h"
#include "interface/race_progress_slider.h"
#include "interface/stage_progress_slider.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/view/ui.h"
#include "shell/level_manager.h"

namespace Rodizirezar::Core {

// Shows the current and the next level number and the current level's progress in one of three
// styles. Development builds also offer buttons that jump to the previous or the next level.
class LevelProgressPanel : public platform::Component {
 public:
  enum class ProgressSliderType { Stage = 0, Fill = 1, Race = 2 };

  // The last panel created.
  static inline LevelProgressPanel* Instance = nullptr;

  template <class V>
  void VisitFields(V& v) {
    v("progressSliderType", progressSliderType);
    v("stageProgressSlider", stageProgressSlider);
    v("fillProgressSlider", fillProgressSlider);
    v("raceProgressSlider", raceProgressSlider);
    v("currentLevelIndicator", currentLevelIndicator);
    v("nextLevelIndicator", nextLevelIndicator);
    v("previousLevelButtonDEBUG", previousLevelButtonDEBUG);
    v("nextLevelButtonDEBUG", nextLevelButtonDEBUG);
  }
  void CheckFields(const platform::JsonFieldReader& read) const;

  void Construct(LevelManager* levelManager) { _levelManager = levelManager; }

  ProgressSliderType _ProgressSliderType() const { return progressSliderType; }
  // The slider of the style in use; null when the data gives none for it, and then the panel
  // shows no progress (a fill of 0).
  ProgressSliderBase* CurrentSlider() const;
  // The stage style reports whole percent, the others [0, 1].
  float Fill() const;
  void SetFill(float value);

  void FillFromLevelManager();
  void ResetIndicators();
  // Race style only; ignored in the others.
  void RegisterRaceIndicator(int playerIndex, const glm::vec4& playerColor, float progress);
  void UpdateRaceIndicatorProgress(int playerIndex, float progress);
  void DisableRaceIndicator(int index);
  // Development builds only; nothing in a player's build.
  void OnNextLevelClick();
  void OnPreviousLevelClick();

  const platform::UIText* CurrentLevelIndicator() const { return currentLevelIndicator; }
  const platform::UIText* NextLevelIndicator() const { return nextLevelIndicator; }

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override { _subscriptions.clear(); }
  void OnDestroyed() override {
    if (Instance == this) Instance = nullptr;
  }

 private:
  ProgressSliderType progressSliderType = ProgressSliderType::Fill;
  StageProgressSlider* stageProgressSlider = nullptr;
  FillProgressSlider* fillProgressSlider = nullptr;
  RaceProgressSlider* raceProgressSlider = nullptr;
  platform::UIText* currentLevelIndicator = nullptr;
  platform::UIText* nextLevelIndicator = nullptr;
  platform::Button* previousLevelButtonDEBUG = nullptr;
  platform::Button* nextLevelButtonDEBUG = nullptr;
  LevelManager* _levelManager = nullptr;
  std::vector<platform::Subscription> _subscriptions;
};

const char* ProgressSliderTypeName(LevelProgressPanel::ProgressSliderType type);

}  // namespace Rodizirezar::Core
