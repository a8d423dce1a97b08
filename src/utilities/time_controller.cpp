/*
 * Sets the engine's time scale from two layers: a list of live freezes, the newest of which
 * decides the speed, and a base scale beneath them. With no freeze alive the base is the engine's
 * own value; otherwise it waits in _scaleBeneathFreezes, and TimeScale and SetTimeScale pick the
 * right place. Smooth changes go through those two, so they carry on unseen beneath a freeze.
 */
#include "utilities/time_controller.h"

#include <algorithm>
#include <optional>

#include "platform/core/assert.h"
#include "platform/core/engine.h"

namespace Rodizirezar::Core {

namespace {

float Clamped(float scale) { return scale > 0.0f ? scale : 0.0f; }  // NaN fails the test too

platform::Time& EngineTime() {
  platform::Engine* engine = platform::Engine::Current();
  AMPFIELD_ASSERT(engine, "the time scale belongs to an engine: make one first");
  return engine->Time();
}

// Takes its parameters by value, since the coroutine goes on after the caller's arguments are
// gone. A duration of 0 or less skips the loop and lands on the target at once.
platform::Routine Change(float targetScale, std::optional<platform::AnimationCurve> curve,
                         float duration, std::function<void()> onComplete) {
  const float start = TimeController::TimeScale();
  double t = 0.0;
  while (t < duration) {
    const float share = static_cast<float>(t / duration);
    // From 1 towards 0.2, half the duration without a curve gives 1 + (0.2 - 1) * 0.5 = 0.6. The
    // clamp stops an overshooting curve from carrying the scale past either end.
    const float f = std::clamp(curve ? curve->Evaluate(share) : share, 0.0f, 1.0f);
    TimeController::SetTimeScale(start + (targetScale - start) * f);
    // Unscaled, because game time would stall the change as the scale nears 0.
    t += EngineTime().unscaledDeltaTime;
    co_await platform::NextFrame();
  }
  TimeController::SetTimeScale(targetScale);
  if (onComplete) onComplete();
}

void Replace(platform::Component& behaviour, platform::Routine routine) {
  // Stopped first, or two changes would both write the scale.
  TimeController::timeScaleRoutine.Stop();
  TimeController::timeScaleRoutine = behaviour.StartRoutine(std::move(routine));
}

}  // namespace

TimeController::Freeze::Freeze(float timeScale) : _scale(Clamped(timeScale)), _time(&EngineTime()) {
  // Only the first freeze saves the base; a later one would save another freeze's scale instead.
  if (_freezes.empty()) _scaleBeneathFreezes = static_cast<float>(_time->timeScale);
  _freezes.push_back(this);
  _time->timeScale = _scale;
}

TimeController::Freeze::~Freeze() {
  std::erase(_freezes, this);
  // Routines still running as their engine goes are freed after it has left the live ones.
  const platform::Engine* engine = platform::Engine::Current();
  if (!engine || &engine->Time() != _time) return;
  // With a base of 0.5 and freezes of 0 then 0.2, ending the first leaves 0.2, and ending the
  // second brings back 0.5.
  _time->timeScale = _freezes.empty() ? _scaleBeneathFreezes : _freezes.back()->_scale;
}

float TimeController::TimeScale() {
  return _freezes.empty() ? static_cast<float>(EngineTime().timeScale) : _scaleBeneathFreezes;
}

void TimeController::SetTimeScale(float scale) {
  if (_freezes.empty())
    EngineTime().timeScale = Clamped(scale);
  else
    _scaleBeneathFreezes = Clamped(scale);
}

platform::Routine TimeController::TimeFreezeProcess(float timeScale, int frames) {
  // Lives in the coroutine's frame, so it lets go when the routine ends or its frame is destroyed
  // midway.
  const Freeze freeze(timeScale);
  for (int i = 0; i < frames; ++i) co_await platform::NextFrame();
}

platform::Routine TimeController::TimeFreezeProcess(float timeScale, float durationInSeconds) {
  const Freeze freeze(timeScale);
  co_await platform::RealSeconds(durationInSeconds);
}

platform::Routine TimeController::ChangeTimeScaleRoutine(float targetScale, float slowDownDuration,
                                                         std::function<void()> onComplete) {
  return Change(targetScale, std::nullopt, slowDownDuration, std::move(onComplete));
}

platform::Routine TimeController::ChangeTimeScaleRoutine(float targetScale,
                                                         platform::AnimationCurve easingCurve,
                                                         float slowDownDuration,
                                                         std::function<void()> onComplete) {
  return Change(targetScale, std::move(easingCurve), slowDownDuration, std::move(onComplete));
}

void TimeController::ChangeTimeScale(platform::Component& behaviour, float targetScale,
                                     float slowDownDuration, std::function<void()> onComplete) {
  Replace(behaviour, ChangeTimeScaleRoutine(targetScale, slowDownDuration, std::move(onComplete)));
}

void TimeController::ChangeTimeScale(platform::Component& behaviour, float targetScale,
                                     platform::AnimationCurve easingCurve, float slowDownDuration,
                                     std::function<void()> onComplete) {
  Replace(behaviour, ChangeTimeScaleRoutine(targetScale, std::move(easingCurve), slowDownDuration,
                                            std::move(onComplete)));
}

}  // namespace Rodizirezar::Core
