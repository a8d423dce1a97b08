#include "platform/core/routine_scheduler.h"

#include <algorithm>
#include <vector>

#include "platform/core/time.h"

namespace platform {
namespace {

// Comparisons of accumulated frame times allow for rounding, so that a 1 s wait at 50 frames a
// second ends on the 50th frame and not the 51st.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

RoutineScheduler::~RoutineScheduler() {
  // The locals of a frame going now may stop other routines: every record outlives every frame,
  // and nothing is freed twice.
  _freeing = true;
  std::vector<std::shared_ptr<RoutineState>> records;
  for (const Waiting& waiting : _waiting)
    if (waiting.handle) records.push_back(waiting.handle.promise().state);
  for (std::size_t i = 0; i < _waiting.size(); ++i) {
    Routine::Handle handle = _waiting[i].handle;
    _waiting[i].handle = nullptr;
    if (handle) handle.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  auto state = std::allocate_shared<RoutineState>(PoolAllocator<RoutineState>(_records));
  state->owner = owner;
  state->scheduler = this;
  state->slot = _waiting.size();
  auto& ofOwner = _byOwner[owner];
  state->ownerSlot = ofOwner.size();
  ofOwner.push_back(state.get());
  RoutineHandle named(state);
  const Routine::Handle handle = routine.Release();
  handle.promise().state = std::move(state);
  _waiting.push_back({handle});
  // Slots stay put while a first step runs: no compaction until the outermost one returns.
  ++_startsUnderWay;
  Resume(_waiting.size() - 1);
  --_startsUnderWay;
  if (!_inPass) FreeEnded();
  return named;
}

bool RoutineScheduler::IsDueAfterFrame(std::size_t slot) {
  const Waiting& waiting = _waiting[slot];
  switch (waiting.kind) {
    case detail::WaitKind::NextFrame:
      return true;
    case detail::WaitKind::GameSeconds:
      return _time.gameTime + kTimeEpsilon >= waiting.until;
    case detail::WaitKind::RealSeconds:
      return _time.realTime + kTimeEpsilon >= waiting.until;
    case detail::WaitKind::Condition:
      break;
  }
  const std::function<bool()>& ready = waiting.handle.promise().state->ready;
  if (!ready) return true;
  // The condition may start routines (the list moves) or stop this one.
  return ready() && !(_waiting[slot].blocked & Waiting::kEnded);
}

// Inlined into the pass, which calls it for every due routine of every frame.
[[gnu::always_inline]] inline void RoutineScheduler::Resume(std::size_t slot) {
  // By index: the step may start routines, which moves the list (compaction does not happen
  // during a step).
  Routine::Handle handle = _waiting[slot].handle;  // mutable: some libc++ resume no const one
  if (_waiting[slot].kind == detail::WaitKind::Condition) handle.promise().state->ready = nullptr;
  _waiting[slot].blocked |= Waiting::kRunning;
  handle.resume();
  Waiting& waiting = _waiting[slot];
  waiting.blocked &= ~Waiting::kRunning;
  if (handle.done()) {
    RoutineState& state = *handle.promise().state;
    state.finished = true;
    Ended(state);
    return;
  }
  const Routine::promise_type& promise = handle.promise();
  waiting.kind = promise.wait;
  waiting.sinceFrame = _time.frameCount;
  if (promise.wait == detail::WaitKind::GameSeconds) {
    waiting.until = _time.gameTime + promise.waitSeconds;
  } else if (promise.wait == detail::WaitKind::RealSeconds) {
    waiting.until = _time.realTime + promise.waitSeconds;
  }
}

void RoutineScheduler::ResumeAll() {
  _inPass = true;
  const std::size_t count = _waiting.size();  // routines started in this pass wait for the next
  const long frame = _time.frameCount;
  for (std::size_t i = 0; i < count; ++i) {
    const Waiting& waiting = _waiting[i];
    if (waiting.blocked != 0 || waiting.sinceFrame >= frame) continue;
    if (waiting.kind == detail::WaitKind::NextFrame || IsDueAfterFrame(i)) Resume(i);
  }
  _inPass = false;
  FreeEnded();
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
  _waiting[state.slot].blocked |= Waiting::kEnded;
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
    if (_waiting[state->slot].blocked & Waiting::kRunning) {
      _ended[kept++] = state;  // freed once it has returned
      continue;
    }
    Free(*state);
  }
  _ended.resize(kept);
  _freeing = false;
  if (_freedSlots * 2 > _waiting.size() && _startsUnderWay == 0) Compact();
}

void RoutineScheduler::Free(RoutineState& state) {
  const auto found = _byOwner.find(state.owner);
  auto& ofOwner = found->second;
  ofOwner[state.ownerSlot] = ofOwner.back();
  ofOwner[state.ownerSlot]->ownerSlot = state.ownerSlot;
  ofOwner.pop_back();
  if (ofOwner.empty()) _byOwner.erase(found);
  Routine::Handle handle = _waiting[state.slot].handle;
  _waiting[state.slot].handle = nullptr;
  ++_freedSlots;
  // The record outlives the frame's locals, whose destructors may still name it; its handles
  // expire once the frame has gone.
  const std::shared_ptr<RoutineState> record = std::move(handle.promise().state);
  handle.destroy();
}

void RoutineScheduler::Compact() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < _waiting.size(); ++i) {
    if (!_waiting[i].handle) continue;
    if (kept != i) {
      _waiting[kept] = _waiting[i];
      _waiting[kept].handle.promise().state->slot = kept;
    }
    ++kept;
  }
  _waiting.resize(kept);
  _freedSlots = 0;
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(_waiting.begin(), _waiting.end(),
                    [](const Waiting& w) { return !(w.blocked & Waiting::kEnded); }));
}

}  // namespace platform
