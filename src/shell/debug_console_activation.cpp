/*
 * Starts a timed wait when the pointer goes down and toggles the console if it is not lifted
 * before the wait ends.
 */
#include "shell/debug_console_activation.h"

#include "platform/data/reflection.h"

namespace Rodizirezar::Core {

void DebugConsoleActivation::CheckFields(const platform::JsonFieldReader& read) const {
  // Written as a negated comparison so that NaN is rejected too; 0 is accepted.
  if (!(activationHoldTimeSeconds >= 0.0f))
    read.Reject("activationHoldTimeSeconds", "must be 0 seconds or more");
}

platform::Routine DebugConsoleActivation::InvokeAfter(float seconds,
                                                      std::function<void()> callback) {
  co_await platform::RealSeconds(seconds);  // the game's time scale does not shorten the hold
  callback();
}

void DebugConsoleActivation::OnPointerDown(const platform::PointerEventData&) {
  // A second press restarts the hold; two waits left running would each toggle the console.
  activationHoldProcess.Stop();
  activationHoldProcess =
      StartRoutine(InvokeAfter(activationHoldTimeSeconds, [this] { ToggleActive(); }));
}

}  // namespace Rodizirezar::Core
