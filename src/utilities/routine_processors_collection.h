#pragma once

#include <functional>

#include "platform/core/routine.h"

namespace Rodizirezar::Core {

// Timed routines that run an action after a wait; the caller starts them on a component:
//
//   StartRoutine(RoutineProcessorsCollection::InvokeAfter(0.5f, [this] { Close(); }));
class RoutineProcessorsCollection {
 public:
  // After one of the engine's waits of time or frames (NextFrame, Seconds, RealSeconds).
  // REQUIRES: not an Until or While wait, whose condition belongs to the awaiting routine: pass
  // the condition itself to the overload below.
  static platform::Routine InvokeAfter(platform::detail::WaitAwaiter wait,
                                       std::function<void()> action);
  static platform::Routine InvokeAfterInline(platform::detail::WaitAwaiter wait,
                                             std::function<void()> action) {
    return InvokeAfter(wait, std::move(action));
  }
  // Once the condition holds (tested once a frame, from the next frame on).
  static platform::Routine InvokeAfter(std::function<bool()> condition,
                                       std::function<void()> action);
  static platform::Routine InvokeAfterInline(std::function<bool()> condition,
                                             std::function<void()> action) {
    return InvokeAfter(std::move(condition), std::move(action));
  }
  // After seconds of game time.
  static platform::Routine InvokeAfter(float seconds, std::function<void()> action);
  // After seconds of real time.
  static platform::Routine InvokeAfterRealtime(float seconds, std::function<void()> action);
};

}  // namespace Rodizirezar::Core
