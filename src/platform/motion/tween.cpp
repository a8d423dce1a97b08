#include "platform/motion/tween.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/motion/tween_manager.h"

namespace platform {

std::shared_ptr<detail::TweenState> Tween::Live() const {
  auto state = _state.lock();
  return state && !state->killed ? state : nullptr;
}

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
  auto s = Live();
  return s && !s->paused && !s->complete;
}

bool Tween::IsComplete() const {
  auto s = Live();
  return s && s->complete;
}

float Tween::Elapsed() const {
  auto s = Live();
  return s ? static_cast<float>(s->elapsed) : 0.0f;
}

float Tween::Duration() const {
  auto s = Live();
  return s ? static_cast<float>(s->duration) : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto s = Live()) s->ease = ease;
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
    if (!s->begun) s->delayLeft = seconds;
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
    s->loops = count;
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto s = Live()) s->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  if (auto s = Live()) s->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetTarget(const SceneObject& target) {
  if (auto s = Live()) {
    s->hasTarget = true;
    s->targetLifetime = target.Lifetime();
    s->targetObject = &target;
    s->targetComponent = nullptr;
  }
  return *this;
}

Tween& Tween::SetTarget(const Component& target) {
  if (auto s = Live()) {
    s->hasTarget = true;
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
  if (auto s = Live()) s->onUpdate = std::move(callback);
  return *this;
}

void Tween::Pause() {
  if (auto s = Live()) s->paused = true;
}

void Tween::Play() {
  if (auto s = Live()) s->paused = false;
}

void Tween::Restart() {
  if (auto s = Live()) s->Rewind();
}

void Tween::Complete() {
  if (auto s = Live()) {
    s->Finish();
    if (s->complete && s->autoKill) s->killed = true;
  }
}

void Tween::Kill(bool complete) {
  if (auto s = Live()) {
    if (complete) s->Finish();
    s->killed = true;
  }
}

namespace {

bool Retarget(const std::shared_ptr<detail::TweenState>& s, const detail::TweenEndValue& end,
              float newDuration, const char* given) {
  if (!s) return false;  // stale: nothing to do
  if (s->TargetGone()) {
    s->killed = true;
    return false;
  }
  if (!s->driver) {
    LogError("Tween::ChangeEndValue: a delayed call has no end value");
    return false;
  }
  if (!s->driver->Retarget(end)) {
    LogError(std::string("Tween::ChangeEndValue: a ") + s->driver->Kind() + " tween cannot take " +
             given + " as its end");
    return false;
  }
  if (newDuration >= 0.0f && std::isfinite(newDuration)) s->duration = newDuration;
  if (s->begun) {
    s->elapsed = 0.0;
    s->complete = false;
  }
  return true;
}

}  // namespace

bool Tween::ChangeEndValue(double end, float newDuration) {
  return Retarget(Live(), end, newDuration, "a number");
}

bool Tween::ChangeEndValue(const glm::vec3& end, float newDuration) {
  return Retarget(Live(), end, newDuration, "a vector");
}

bool Tween::ChangeEndValue(const glm::quat& end, float newDuration) {
  return Retarget(Live(), glm::normalize(end), newDuration, "a rotation");
}

bool Tween::operator==(const Tween& other) const {
  return !_state.owner_before(other._state) && !other._state.owner_before(_state);
}

}  // namespace platform
