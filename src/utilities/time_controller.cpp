/*
 * Drives the engine's global time scale, either holding it for a while or moving it gradually to a
 * target. Both are coroutines that read the scale when their body starts and write it through
 * SetTimeScale. Gradual changes started on a component share one handle, so a new one replaces the
 * last; freezes do not touch that handle and are only counted. Everything here needs a current
 * engine.
 */
#include "utilities/time_controller.h"

#include <algorithm>
#include <optional>

#include "platform/core/assert.h"
#include "platform/core/engine.h"

namespace Rodizirezar::Core {

// Counts a freeze while its routine exists, stopped or not.
struct FreezeMark {
  FreezeMark() { ++TimeController::_freezes; }
  ~FreezeMark() { --TimeController::_freezes; }
  // A copy would lower the count on destruction without having raised it.
  FreezeMark(const FreezeMark&) = delete;
  FreezeMark& operator=(const FreezeMark&) = delete;
};

namespace {

platform::Time& EngineTime() {
  platform::Engine* engine = platform::Engine::Current();
  AMPFIELD_ASSERT(engine, "the time scale belongs to an engine: make one first");
  return engine->Time();
}

platform::Routine Change(float targetScale, std::optional<platform::AnimationCurve> curve,
                         float duration, std::function<void()> onComplete) {
  const float start = TimeController::TimeScale();
  double t = 0.0;
  // A duration of 0 or less skips the loop, so nothing divides by zero and the target is set
  // without waiting.
  while (t < duration) {
    const float share = static_cast<float>(t / duration);
    // The clamp keeps a curve that overshoots from pushing the scale past the start or the target.
    const float f = std::clamp(curve ? curve->Evaluate(share) : share, 0.0f, 1.0f);
    TimeController::SetTimeScale(start + (targetScale - start) * f);
    // Unscaled time, so that the change does not slow itself down, or stall at a scale of 0.
    t += EngineTime().unscaledDeltaTime;
    co_await platform::NextFrame();
  }
  // The last step of the loop usually falls short of the target.
  TimeController::SetTimeScale(targetScale);
  if (onComplete) onComplete();
}

void Replace(platform::Component& behaviour, platform::Routine routine) {
  // The old change must stop before its handle is overwritten, or both would go on writing the
  // scale.
  TimeController::timeScaleRoutine.Stop();
  TimeController::timeScaleRoutine = behaviour.StartRoutine(std::move(routine));
}

}  // namespace

float TimeController::TimeScale() { return static_cast<float>(EngineTime().timeScale); }

void TimeController::SetTimeScale(float scale) {
  EngineTime().timeScale = scale > 0.0f ? scale : 0.0f;  // NaN fails the test too
}

platform::Routine TimeController::TimeFreezeProcess(float timeScale, int frames) {
  const FreezeMark frozen;
  const float before = TimeScale();
  SetTimeScale(timeScale);
  for (int i = 0; i < frames; ++i) co_await platform::NextFrame();
  SetTimeScale(before);
}

platform::Routine TimeController::TimeFreezeProcess(float timeScale, float durationInSeconds) {
  const FreezeMark frozen;
  const float before = TimeScale();
  SetTimeScale(timeScale);
  // Real time, because game time stands still at a scale of 0 and a wait in it would not end.
  co_await platform::RealSeconds(durationInSeconds);
  SetTimeScale(before);
}

platform::Routine TimeController::ChangeTimeScaleRoutine(float targetScale, float slowDownDuration,
                                                         std::function<void()> onComplete) {
  // Not a coroutine itself: it only builds and returns the routine of Change.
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
