#include "platform/core/routine_scheduler.h"

#include <algorithm>

#include "platform/core/time.h"

namespace platform {

RoutineScheduler::~RoutineScheduler() {
  for (auto& state : _routines)
    if (state->handle) state->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.Release();
  state->owner = owner;
  state->scheduler = this;
  state->handle.promise().state = state;
  _routines.push_back(state);
  RoutineHandle handle(state);
  Resume(*state);
  if (!_inPass) Sweep();
  return handle;
}

void RoutineScheduler::Resume(RoutineState& state) {
  state.ready = nullptr;
  state.running = true;
  state.handle.resume();
  state.running = false;
  if (state.handle.done()) state.finished = true;
}

void RoutineScheduler::ResumeAll() {
  _inPass = true;
  const std::size_t count = _routines.size();  // routines started in this pass wait for the next
  for (std::size_t i = 0; i < count; ++i) {
    auto state = _routines[i];
    if (state->finished || state->stopped || state->running) continue;
    if (state->suspendedAtFrame >= _time.frameCount) continue;  // every wait lasts at least a frame
    if (state->ready && !state->ready()) continue;
    Resume(*state);
  }
  _inPass = false;
  Sweep();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  for (auto& state : _routines)
    if (state->owner == owner) state->stopped = true;
  if (!_inPass) Sweep();
}

void RoutineScheduler::Sweep() {
  std::erase_if(_routines, [](const std::shared_ptr<RoutineState>& state) {
    if ((!state->finished && !state->stopped) || state->running) return false;
    // Breaks the promise's reference to its own state before the frame goes.
    auto handle = state->handle;
    state->handle = nullptr;
    handle.promise().state.reset();
    handle.destroy();
    return true;
  });
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(_routines.begin(), _routines.end(),
                    [](const auto& s) { return !s->finished && !s->stopped; }));
}

}  // namespace platform
