/*
 * Keeps a map from player number to marker and turns each player's progress into a place along the
 * track. Initialize rebuilds the map from the markers below the slider, RegisterIndicator reuses
 * or clones one, and updating or disabling touches only markers already in the map. Since
 * Initialize hides them, players have to register again after it before their markers show.
 */
#include "interface/race_progress_slider.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/data/asset_library.h"
#include "platform/data/data_error.h"

namespace Rodizirezar::Core {

// The base class also subscribes while enabled, so one level start can run Initialize twice; it
// must stay repeatable.
void RaceProgressSlider::OnFirstFrame() {
  // Also while disabled, so the track is reset for every level.
  if (_levelManager)
    _levelInitAlways = _levelManager->OnLevelInit.Subscribe([this] { Initialize(); });
}

void RaceProgressSlider::Initialize() {
  if (finishLine) finishLine->SetActive(finishLineEnabled);
  indicators.clear();
  int number = 0;
  for (RaceIndicatorBehaviour* indicator :
       Object().GetComponentsInChildren<RaceIndicatorBehaviour>(true)) {
    indicator->Object().SetActive(false);
    indicator->SetColorAndPosition(defaultColor, glm::vec2(0.0f));
    // Numbers follow the search order, not earlier players: the third marker found becomes number
    // 2, whoever used it before.
    indicators[number++] = indicator;
  }
}

// With a track 400 wide, progress 0.25 gives x = 100. Progress is not clamped, so 1.5 gives 600,
// past the end.
glm::vec2 RaceProgressSlider::PositionOf(float progress) const {
  return {indicatorsParent->size.x * progress, 0.0f};
}

void RaceProgressSlider::RegisterIndicator(int playerIndex, const glm::vec4& playerColor,
                                           float progress) {
  RaceIndicatorBehaviour* indicator = Indicator(playerIndex);
  if (!indicator) {
    platform::SceneObject& parent = indicatorsParent->Object();
    platform::Result<platform::SceneObject*> made =
        Engine().System<platform::AssetLibrary>().Instantiate(indicatorTemplate, *parent.Scene(),
                                                              &parent);
    if (!made) {
      platform::ReportDataError(*this, "RaceProgressSlider.indicatorTemplate", made.Error());
      return;
    }
    platform::SceneObject* clone = *made;
    indicator = clone->GetComponent<RaceIndicatorBehaviour>();
    if (!indicator) {
      // The map is left untouched, so the next registration of this player tries again.
      Engine().Destroy(clone);
      return;
    }
    indicators[playerIndex] = indicator;
  }
  indicator->SetColorAndPosition(playerColor, PositionOf(progress));
  // Also brings back a marker hidden by DisableIndicator, which keeps its entry in the map.
  indicator->Object().SetActive(true);
}

void RaceProgressSlider::UpdateIndicatorProgress(int playerIndex, float progress) {
  if (RaceIndicatorBehaviour* indicator = Indicator(playerIndex))
    indicator->SetPosition(PositionOf(progress));
}

void RaceProgressSlider::DisableIndicator(int index) {
  if (RaceIndicatorBehaviour* indicator = Indicator(index)) indicator->Object().SetActive(false);
}

RaceIndicatorBehaviour* RaceProgressSlider::Indicator(int playerIndex) const {
  const auto found = indicators.find(playerIndex);
  return found == indicators.end() ? nullptr : found->second;
}

int RaceProgressSlider::ActiveCount() const {
  int active = 0;
  for (const auto& [number, indicator] : indicators)
    if (indicator->Object().ActiveSelf()) ++active;
  return active;
}

}  // namespace Rodizirezar::Core
