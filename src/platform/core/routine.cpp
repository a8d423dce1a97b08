/*
 * Connects coroutines to the scheduler: a wait leaves its kind in the awaiting routine's promise
 * and its test in the RoutineState, and the scheduler reads the kind once the step returns.
 * WaitFor passes its test through one shared slot, which the wait that follows must empty before
 * another is set. Stopping a routine only marks and queues it; the scheduler frees the frame.
 */
#include "platform/core/routine.h"

#include <exception>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/sized_pools.h"

namespace platform {
namespace {

SizedPools& FramePools() {
  // Never freed, so that a frame destroyed as the program ends still has its pool.
  static auto* pools = new SizedPools();
  return *pools;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t bytes) {
  return FramePools().Allocate(bytes);
}

void Routine::promise_type::operator delete(void* frame, std::size_t bytes) {
  FramePools().Free(frame, bytes);
}

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown to sort it by type and swallowed after logging: the routine then reaches its final
    // suspend, so an awaiting routine sees a plain end.
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("a routine ended with an error: ") + e.what());
  } catch (...) {
    LogError("a routine ended with an unknown error");
  }
}

// Returning false lets the awaiting routine go on without suspending; true leaves it suspended.
bool Routine::await_suspend(Handle awaiting) {
  Routine::promise_type& promise = awaiting.promise();
  RoutineState& parent = *promise.state;
  // Start takes over the frame and runs the child's first step before it returns.
  RoutineHandle child = parent.scheduler->Start(parent.owner, std::move(*this));
  // Ended in its first step: go on at once, unless that step stopped this routine too.
  if (!child.IsRunning()) return parent.stopped;
  parent.ready = [child] { return !child.IsRunning(); };
  // Left at NextFrame, say, the routine would go on in the next pass without testing whether the
  // child had ended.
  promise.wait = detail::WaitKind::Condition;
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
  Routine::promise_type& promise = awaiting.promise();
  // The test keeps its own weak copy, so it does not prolong the life of the other routine's
  // record.
  RoutineHandle other(_state);
  promise.state->ready = [other] { return !other.IsRunning(); };
  promise.wait = detail::WaitKind::Condition;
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

void detail::WaitAwaiter::TakePendingCondition(Routine::promise_type& promise) {
  promise.state->ready = std::move(PendingCondition());
  // A moved-from std::function has unspecified content, so the slot is emptied explicitly.
  PendingCondition() = nullptr;
}

// Unlike awaiting the handle itself, this suspends until a later frame even when the routine has
// already ended.
detail::WaitAwaiter WaitFor(const RoutineHandle& routine) {
  detail::SetPendingCondition([routine] { return !routine.IsRunning(); });
  return {detail::WaitAwaiter::Kind::Condition};
}

}  // namespace platform
