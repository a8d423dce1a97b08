/*
 * Turns the start, win and lose events of the level manager into analytics events. The start
 * report stores the game time, and the finish report subtracts it to get the time played. Both
 * fill the same parameter map.
 */
#include "shell/analytics_adapter.h"

#include <cmath>

namespace Rodizirezar::Core {

void AnalyticsAdapter::ReportLevelStart() {
  startTimeInSeconds = static_cast<float>(Time().gameTime);
  // Without this, the result, time and progress of the previous finish would go out with the new
  // start.
  eventParameters.clear();
  eventParameters["level"] = _levelManager->Level();
  AnalyticsService::Send(kLevelStartEvent, eventParameters);
}

// A start at 12.5 and an end at 75.75 seconds report 63; a progress of 0.625 becomes 62.5 and is
// sent as 62.
void AnalyticsAdapter::ReportLevelFinish(bool win) {
  eventParameters.clear();
  eventParameters["level"] = _levelManager->Level();
  eventParameters["result"] = std::string(win ? "win" : "lose");
  // Whole seconds played: the difference is truncated, so it is never negative.
  eventParameters["time"] = std::trunc(static_cast<float>(Time().gameTime) - startTimeInSeconds);
  // Halves to even, as every counted number.
  eventParameters["progress"] =
      static_cast<int>(std::nearbyint(_levelManager->Progress() * 100.0f));
  AnalyticsService::Send(kLevelFinishEvent, eventParameters);
}

void AnalyticsAdapter::OnEnabled() {
  if (!_levelManager) return;
  _subscriptions.push_back(_levelManager->OnLevelStart.Subscribe([this] { ReportLevelStart(); }));
  _subscriptions.push_back(_levelManager->OnLevelWin.Subscribe([this] { WinLevel(); }));
  _subscriptions.push_back(_levelManager->OnLevelLose.Subscribe([this] { LoseLevel(); }));
}

}  // namespace Rodizirezar::Core
