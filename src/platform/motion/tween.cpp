/*
 * Forwards calls on a tween handle to state that the handle only refers to weakly. What a tween
 * holds is split between its shared state and its entry in the manager's arrays, found by slot.
 * Setters, queries and controls first go through Live(), so a stale handle falls through to a
 * default answer or no effect.
 */
#include "platform/motion/tween.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/motion/tween_manager.h"

namespace platform {

detail::TweenRun& Tween::Run(const detail::TweenState& state) {
  return state.manager->_runs[state.slot];
}

// The returned pointer keeps the state alive for the rest of the caller, even across callbacks. A
// state can outlast its kill, hence the check of the killed flag as well as the lock.
std::shared_ptr<detail::TweenState> Tween::Live() const {
  auto state = _state.lock();
  return state && !Run(*state).killed ? state : nullptr;
}

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
  auto s = Live();
  return s && !Run(*s).paused && !Run(*s).complete;
}

bool Tween::IsComplete() const {
  auto s = Live();
  return s && Run(*s).complete;
}

float Tween::Elapsed() const {
  auto s = Live();
  return s ? static_cast<float>(Run(*s).elapsed) : 0.0f;
}

float Tween::Duration() const {
  auto s = Live();
  return s ? static_cast<float>(Run(*s).duration) : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto s = Live()) Run(*s).ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto s = Live()) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
      LogError("tween: delay of " + std::to_string(seconds) +
               " s is not a length of time; using 0");
      seconds = 0.0f;
    }
    s->delay = seconds;
    // A begun tween keeps playing; the new delay is then only stored.
    if (!Run(*s).begun) s->manager->SetDelayLeft(s->slot, seconds);
  }
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (auto s = Live()) {
    if (count == 0 || count < -1) {
      LogError("tween: " + std::to_string(count) +
               " loops; a tween plays at least once (-1: for ever); using 1");
      count = 1;
    }
    Run(*s).loops = count;
    Run(*s).loopType = type;
  }
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto s = Live()) s->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  if (auto s = Live()) Run(*s).unscaled = unscaled;
  return *this;
}

Tween& Tween::SetTarget(const SceneObject& target) {
  if (auto s = Live()) {
    Run(*s).hasTarget = true;
    // Binding again replaces the earlier target, so what was noted about that one must not carry
    // over.
    s->manager->_rests[s->slot].targetSeen = detail::TweenRunRest::kUnchecked;
    s->targetLifetime = target.Lifetime();
    s->targetObject = &target;
    s->targetComponent = nullptr;
  }
  return *this;
}

Tween& Tween::SetTarget(const Component& target) {
  if (auto s = Live()) {
    Run(*s).hasTarget = true;
    s->manager->_rests[s->slot].targetSeen = detail::TweenRunRest::kUnchecked;
    s->targetLifetime = target.Lifetime();
    s->targetObject = nullptr;
    s->targetComponent = &target;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto s = Live()) s->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto s = Live()) {
    s->onUpdate = std::move(callback);
    // The flag mirrors whether a callback is set, so the two must change together; an empty
    // function clears both.
    Run(*s).hasOnUpdate = static_cast<bool>(s->onUpdate);
  }
  return *this;
}

void Tween::Pause() {
  if (auto s = Live()) Run(*s).paused = true;
}

void Tween::Play() {
  if (auto s = Live()) Run(*s).paused = false;
}

void Tween::Restart() {
  if (auto s = Live()) s->manager->Rewind(s->slot);
}

void Tween::Complete() {
  if (auto s = Live()) {
    s->manager->Finish(s->slot);
    // Looked up afresh because OnComplete has run by now: a handler that retargeted the tween
    // cleared the complete flag, and the tween then lives on.
    if (Run(*s).complete && s->autoKill) s->manager->Kill(Run(*s));
  }
}

void Tween::Kill(bool complete) {
  if (auto s = Live()) {
    if (complete) s->manager->Finish(s->slot);
    s->manager->Kill(Run(*s));
  }
}

bool Tween::Retarget(const detail::TweenEndValue& end, float newDuration, const char* given) {
  auto s = Live();
  if (!s) return false;  // stale: nothing to do
  if (s->manager->TargetGone(s->slot)) {
    s->manager->Kill(Run(*s));
    return false;
  }
  if (!s->driver) {
    LogError("Tween::ChangeEndValue: a delayed call has no end value");
    return false;
  }
  detail::TweenRun& run = Run(*s);
  // Must come before elapsed is reset, since the new run starts from the value shown now. A
  // refusal leaves duration and progress as they were.
  if (!s->driver->Retarget(end, run)) {
    LogError(std::string("Tween::ChangeEndValue: a ") + s->driver->Kind() + " tween cannot take " +
             given + " as its end");
    return false;
  }
  // The default -1 keeps the old duration, as do NaN and infinity; 0 is accepted.
  if (newDuration >= 0.0f && std::isfinite(newDuration)) run.duration = newDuration;
  if (run.begun) {
    run.elapsed = 0.0;
    run.complete = false;
  }
  return true;
}

bool Tween::ChangeEndValue(double end, float newDuration) {
  return Retarget(end, newDuration, "a number");
}

bool Tween::ChangeEndValue(const glm::vec3& end, float newDuration) {
  return Retarget(end, newDuration, "a vector");
}

bool Tween::ChangeEndValue(const glm::quat& end, float newDuration) {
  return Retarget(glm::normalize(end), newDuration, "a rotation");
}

// Compares which state the handles share, not whether it still exists: copies stay equal after the
// tween is gone, and two empty handles are equal.
bool Tween::operator==(const Tween& other) const {
  return !_state.owner_before(other._state) && !other._state.owner_before(_state);
}

}  // namespace platform
