#include "platform/core/routine_scheduler.h"

#include <algorithm>

#include "platform/core/time.h"

namespace platform {

RoutineScheduler::~RoutineScheduler() {
  for (auto& state : _routines)
    if (state && state->handle) state->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.Release();
  state->owner = owner;
  state->scheduler = this;
  state->slot = _routines.size();
  state->handle.promise().state = state;
  _routines.push_back(state);
  auto& ofOwner = _byOwner[owner];
  state->ownerSlot = ofOwner.size();
  ofOwner.push_back(state.get());
  RoutineHandle handle(state);
  Resume(*state);
  if (!_inPass) FreeEnded();
  return handle;
}

void RoutineScheduler::Resume(RoutineState& state) {
  state.ready = nullptr;
  state.running = true;
  state.handle.resume();
  state.running = false;
  if (state.handle.done()) {
    state.finished = true;
    Ended(state);
  }
}

void RoutineScheduler::ResumeAll() {
  _inPass = true;
  const std::size_t count = _routines.size();  // routines started in this pass wait for the next
  for (std::size_t i = 0; i < count; ++i) {
    // The state stays put while the list grows: only FreeEnded frees, and not during a pass.
    RoutineState* state = _routines[i].get();
    if (!state || state->finished || state->stopped || state->running) continue;
    if (state->suspendedAtFrame >= _time.frameCount) continue;  // every wait lasts at least a frame
    if (state->ready && !state->ready()) continue;
    Resume(*state);
  }
  _inPass = false;
  FreeEnded();
  if (_freedSlots > 0) Compact();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  const auto found = _byOwner.find(owner);
  if (found == _byOwner.end()) return;
  for (RoutineState* state : found->second)
    if (!state->stopped) {
      state->stopped = true;
      Ended(*state);
    }
  if (!_inPass) FreeEnded();
}

void RoutineScheduler::Ended(RoutineState& state) {
  if (state.queuedToFree) return;
  state.queuedToFree = true;
  _ended.push_back(&state);
}

void RoutineScheduler::FreeEnded() {
  if (_ended.empty() || _freeing) return;
  // Freeing a frame runs its locals' destructors, which may stop routines (queued behind, and
  // freed in this loop) or start them (whose own FreeEnded leaves the work to this one).
  _freeing = true;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < _ended.size(); ++i) {
    RoutineState* state = _ended[i];
    if (state->running) {
      _ended[kept++] = state;  // freed once it has returned
      continue;
    }
    Free(*state);
  }
  _ended.resize(kept);
  _freeing = false;
  if (_freedSlots * 2 > _routines.size()) Compact();
}

void RoutineScheduler::Free(RoutineState& state) {
  // Breaks the promise's reference to its own state before the frame goes.
  auto handle = state.handle;
  state.handle = nullptr;
  handle.promise().state.reset();
  handle.destroy();
  const auto found = _byOwner.find(state.owner);
  auto& ofOwner = found->second;
  ofOwner[state.ownerSlot] = ofOwner.back();
  ofOwner[state.ownerSlot]->ownerSlot = state.ownerSlot;
  ofOwner.pop_back();
  if (ofOwner.empty()) _byOwner.erase(found);
  ++_freedSlots;
  _routines[state.slot].reset();  // the last owner of the state: handles expire
}

void RoutineScheduler::Compact() {
  std::erase(_routines, nullptr);
  for (std::size_t i = 0; i < _routines.size(); ++i) _routines[i]->slot = i;
  _freedSlots = 0;
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(_routines.begin(), _routines.end(),
                    [](const auto& s) { return s && !s->finished && !s->stopped; }));
}

}  // namespace platform
