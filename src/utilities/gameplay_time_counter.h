#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/view/ui.h"
#include "shell/level_manager.h"

namespace Rodizirezar::GameplayComponents {

// An on-screen timer in minutes and seconds that counts up or down, and can follow the level:
// reset when it is made, running from its start, stopped at a win or a loss.
class TimeCounter : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("syncTimerWithLevelPlayBack", syncTimerWithLevelPlayBack);
    v("format", format);
    v("countDown", countDown);
    v("defaultTimeInSeconds", defaultTimeInSeconds);
    v("counter", counter);
  }

  void Construct(Core::LevelManager* levelManager) { _levelManager = levelManager; }

  float GetSeconds() const { return seconds; }
  bool IsCounting() const { return isCounting; }
  void ResetTimer();
  void StartTimer() { isCounting = true; }
  void StartTimer(float startTimeInSeconds);
  void StopTimer() { isCounting = false; }

  void OnEnabled() override;
  void OnDisabled() override { _subscriptions.clear(); }
  void OnEveryFrame() override;

  bool syncTimerWithLevelPlayBack = false;
  std::string format = "{0:0}:{1:00}";
  bool countDown = false;
  float defaultTimeInSeconds = 0.0f;
  platform::UIText* counter = nullptr;

 private:
  void UpdateText();

  float seconds = 0.0f;
  bool isCounting = false;
  Core::LevelManager* _levelManager = nullptr;
  std::vector<platform::Subscription> _subscriptions;
};

// The timer's text: "-" for negative times, otherwise a space, then the format with {0} the
// whole minutes and {1} the remaining seconds. The time is first rounded to whole seconds
// (halves away from zero), so 59.6 s reads as one minute. A placeholder may give a number of
// zeros after a colon ({1:00}) to pad to that many digits; anything else in the format, any
// other brace included, is shown as it stands.
std::string FormatTimerText(const std::string& format, float seconds);

}  // namespace Rodizirezar::GameplayComponents
