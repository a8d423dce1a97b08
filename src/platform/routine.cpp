/*
 * Ties coroutine suspension to the scheduler: each await_suspend that suspends leaves a ready
 * predicate and the current frame number in the awaiting routine's state. The wait functions
 * return a maker that builds the predicate only at suspension, so a time limit counts from the
 * await, not from the call. Handles hold the state weakly, so a routine whose state is gone counts
 * as not running.
 */
#include "platform/routine.h"

#include <exception>
#include <stdexcept>

#include "platform/log.h"
#include "platform/routine_scheduler.h"
#include "platform/time.h"

namespace platform {

void Routine::promise_type::unhandled_exception() {
  // Rethrows the current exception to learn its type; both handlers swallow it, so it ends this
  // routine without reaching whoever resumed it.
  try {
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("a routine ended with an error: ") + e.what());
  } catch (...) {
    LogError("a routine ended with an unknown error");
  }
}

bool Routine::await_suspend(Handle awaiting) {
  RoutineState& parent = *awaiting.promise().state;
  RoutineHandle child = parent.scheduler->Start(parent.owner, std::move(*this));
  if (!child.IsRunning()) return false;  // ended in its first step: go on at once
  // Finishing and stopping both make IsRunning false, so a stopped child releases its parent too.
  parent.ready = [child] { return !child.IsRunning(); };
  parent.suspendedAtFrame = parent.scheduler->time().frameCount;
  return true;
}

void RoutineHandle::Stop() {
  // Only sets a flag, which IsRunning sees at once; does nothing when the state is gone.
  if (auto state = _state.lock()) state->stopped = true;
}

bool RoutineHandle::IsRunning() const {
  auto state = _state.lock();
  return state && !state->finished && !state->stopped;
}

void RoutineHandle::await_suspend(Routine::Handle awaiting) const {
  RoutineState& waiting = *awaiting.promise().state;
  RoutineHandle other(_state);
  waiting.ready = [other] { return !other.IsRunning(); };
  waiting.suspendedAtFrame = waiting.scheduler->time().frameCount;
}

void detail::WaitAwaiter::await_suspend(Routine::Handle awaiting) const {
  RoutineState& state = *awaiting.promise().state;
  state.ready = make(*state.scheduler);
  state.suspendedAtFrame = state.scheduler->time().frameCount;
}

// Comparisons of accumulated frame times allow for rounding, so that a 1 s wait at 50 frames a
// second ends on the 50th frame and not the 51st.
constexpr double kTimeEpsilon = 1e-6;

detail::WaitAwaiter NextFrame() {
  // The empty predicate adds no condition of its own.
  return {[](RoutineScheduler&) { return std::function<bool()>(); }};
}

detail::WaitAwaiter Seconds(double seconds) {
  return {[seconds](RoutineScheduler& scheduler) -> std::function<bool()> {
    const Time* time = &scheduler.time();
    // Fixed at suspension: Seconds(1) awaited at gameTime 10 is ready from 10.999999 on.
    const double end = time->gameTime + seconds;
    return [time, end] { return time->gameTime + kTimeEpsilon >= end; };
  }};
}

detail::WaitAwaiter RealSeconds(double seconds) {
  return {[seconds](RoutineScheduler& scheduler) -> std::function<bool()> {
    const Time* time = &scheduler.time();
    const double end = time->realTime + seconds;
    return [time, end] { return time->realTime + kTimeEpsilon >= end; };
  }};
}

detail::WaitAwaiter Until(std::function<bool()> condition) {
  return {[condition = std::move(condition)](RoutineScheduler&) { return condition; }};
}

detail::WaitAwaiter While(std::function<bool()> condition) {
  return {[condition = std::move(condition)](RoutineScheduler&) -> std::function<bool()> {
    // Inverted because the predicate says when to resume, while the condition says when to keep
    // waiting.
    return [condition] { return !condition(); };
  }};
}

}  // namespace platform
