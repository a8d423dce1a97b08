#include "platform/core/routine.h"

#include <exception>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/time.h"

namespace platform {

void Routine::promise_type::unhandled_exception() {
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
  // Ended in its first step: go on at once, unless that step stopped this routine too.
  if (!child.IsRunning()) return parent.stopped;
  parent.ready = [child] { return !child.IsRunning(); };
  parent.suspendedAtFrame = parent.scheduler->Time().frameCount;
  return true;
}

void RoutineHandle::Stop() {
  auto state = _state.lock();
  if (!state || state->stopped) return;
  state->stopped = true;
  state->scheduler->Ended(*state);
}

bool RoutineHandle::IsRunning() const {
  auto state = _state.lock();
  return state && !state->finished && !state->stopped;
}

void RoutineHandle::await_suspend(Routine::Handle awaiting) const {
  RoutineState& waiting = *awaiting.promise().state;
  RoutineHandle other(_state);
  waiting.ready = [other] { return !other.IsRunning(); };
  waiting.suspendedAtFrame = waiting.scheduler->Time().frameCount;
}

namespace {
std::function<bool()>& PendingCondition() {
  static std::function<bool()> pending;
  return pending;
}
}  // namespace

void detail::SetPendingCondition(std::function<bool()> condition) {
  PendingCondition() = std::move(condition);
}

// Comparisons of accumulated frame times allow for rounding, so that a 1 s wait at 50 frames a
// second ends on the 50th frame and not the 51st.
constexpr double kTimeEpsilon = 1e-6;

void detail::WaitAwaiter::await_suspend(Routine::Handle awaiting) const {
  RoutineState& state = *awaiting.promise().state;
  const Time* time = &state.scheduler->Time();
  state.suspendedAtFrame = time->frameCount;
  switch (kind) {
    case Kind::NextFrame:
      state.ready = nullptr;
      break;
    case Kind::GameSeconds: {
      const double end = time->gameTime + seconds;
      state.ready = [time, end] { return time->gameTime + kTimeEpsilon >= end; };
      break;
    }
    case Kind::RealSeconds: {
      const double end = time->realTime + seconds;
      state.ready = [time, end] { return time->realTime + kTimeEpsilon >= end; };
      break;
    }
    case Kind::Condition:
      state.ready = std::move(PendingCondition());
      PendingCondition() = nullptr;
      break;
  }
}

detail::WaitAwaiter NextFrame() { return {detail::WaitAwaiter::Kind::NextFrame}; }
detail::WaitAwaiter Seconds(double seconds) {
  return {detail::WaitAwaiter::Kind::GameSeconds, seconds};
}
detail::WaitAwaiter RealSeconds(double seconds) {
  return {detail::WaitAwaiter::Kind::RealSeconds, seconds};
}

detail::WaitAwaiter WaitFor(const RoutineHandle& routine) {
  detail::SetPendingCondition([routine] { return !routine.IsRunning(); });
  return {detail::WaitAwaiter::Kind::Condition};
}

}  // namespace platform
