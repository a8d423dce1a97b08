#include "shell/analytics_adapter.h"

#include <algorithm>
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

void AnalyticsAdapter::ReportLevelFinish(bool win) {
  eventParameters.clear();
  eventParameters["level"] = _levelManager->Level();
  eventParameters["result"] = std::string(win ? "win" : "lose");
  // The clock in whole seconds less the start: a level ended within the second it started in
  // would come out below 0, and reports 0.
  eventParameters["time"] =
      std::max(std::trunc(static_cast<float>(Time().gameTime)) - startTimeInSeconds, 0.0f);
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
