/*
 * Coroutines that suspend on one wait and then call the action. They differ only in what they wait
 * for.
 */
#include "utilities/routine_processors_collection.h"

#include "platform/core/assert.h"

namespace Rodizirezar::Core {

using platform::Routine;

Routine RoutineProcessorsCollection::InvokeAfter(platform::detail::WaitAwaiter wait,
                                                 std::function<void()> action) {
  AMPFIELD_ASSERT(wait.kind != platform::detail::WaitAwaiter::Kind::Condition,
                  "pass the condition of an Until or While wait itself, not the wait");
  co_await wait;
  // Calling an empty std::function throws, so a missing action just ends the routine.
  if (action) action();
}

Routine RoutineProcessorsCollection::InvokeAfter(std::function<bool()> condition,
                                                 std::function<void()> action) {
  // Without a condition the action runs with no wait before it. The condition is a by-value
  // parameter, so it lives in the coroutine's frame for as long as the wait lasts.
  if (condition) co_await platform::Until(condition);
  if (action) action();
}

Routine RoutineProcessorsCollection::InvokeAfter(float seconds, std::function<void()> action) {
  co_await platform::Seconds(seconds);
  if (action) action();
}

Routine RoutineProcessorsCollection::InvokeAfterRealtime(float seconds,
                                                         std::function<void()> action) {
  co_await platform::RealSeconds(seconds);
  if (action) action();
}

}  // namespace Rodizirezar::Core
