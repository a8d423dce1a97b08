#pragma once

#include <cstddef>
#include <deque>
#include <limits>
#include <vector>

#include "interface/haptic_type.h"
#include "platform/core/component.h"

// Plays short haptic patterns, never more often than a minimum interval of game time, and can be
// muted. A request that is muted or too early is dropped, not queued. The patterns it lets
// through wait in a queue that the front end drains and plays on the device; headless, tests
// read it.
class HapticManager : public platform::Component {
 public:
  // Patterns kept for a front end that does not drain them; the oldest go first.
  static constexpr std::size_t kMaxQueuedPatterns = 32;

  template <class V>
  void VisitFields(V& v) {
    v("minTimeBetweenHaptic", minTimeBetweenHaptic);
  }

  bool Muted() const { return _muted; }
  void SetMuted(bool value) { _muted = value; }

  // Plays the pattern unless muted or within minTimeBetweenHaptic of the last one played.
  // None passes the same checks and moves the checkpoint, but gives the device nothing to play.
  void Vibrate(HapticType hapticType);

  // Patterns let through since the last drain, oldest first.
  const std::deque<HapticType>& Pending() const { return _pending; }
  std::vector<HapticType> TakePending();
  // Game time of the last pattern played.
  double LastPlayedTime() const { return hapticFeedbackCooldownTimeCheckpoint; }
  // Whether the device's haptics are set up: from creation until the manager is disabled.
  bool IsDeviceReady() const { return _deviceReady; }

  void OnCreated() override { _deviceReady = true; }
  void OnEnabled() override { _deviceReady = true; }
  void OnDisabled() override;

 private:
  float minTimeBetweenHaptic = 0.1f;
  // Lowest at start, so that the first request always plays.
  double hapticFeedbackCooldownTimeCheckpoint = std::numeric_limits<double>::lowest();
  bool _muted = false;
  bool _deviceReady = false;
  std::deque<HapticType> _pending;
};
