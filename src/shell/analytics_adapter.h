#pragma once

#include <vector>

#include "platform/core/event.h"
#include "shell/analytics_service.h"
#include "shell/level_manager.h"
#include "shell/singleton_behaviour.h"

namespace Rodizirezar::Core {

// Prepares the parameters of the level events for the analytics service: the level at its
// start; the level, the result, the seconds played and the progress at its end.
class AnalyticsAdapter : public SingletonBehaviour<AnalyticsAdapter> {
 public:
  static constexpr const char* kLevelStartEvent = "level_start";
  static constexpr const char* kLevelFinishEvent = "level_finish";

  void Construct(LevelManager* levelManager) { _levelManager = levelManager; }

  void ReportLevelStart();
  void ReportLevelFinish(bool win);
  void WinLevel() { ReportLevelFinish(true); }
  void LoseLevel() { ReportLevelFinish(false); }

  const AnalyticsParameters& EventParameters() const { return eventParameters; }

  void OnEnabled() override;
  void OnDisabled() override { _subscriptions.clear(); }

 private:
  float startTimeInSeconds = 0.0f;
  AnalyticsParameters eventParameters;
  LevelManager* _levelManager = nullptr;
  std::vector<platform::Subscription> _subscriptions;
};

// Starts the analytics service on its first frame.
class AnalyticsInitializer : public platform::Component {
 public:
  void OnFirstFrame() override { AnalyticsService::Initialize(); }
};

}  // namespace Rodizirezar::Core
