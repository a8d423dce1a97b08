#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/motion/animation_curve.h"

namespace Rodizirezar::Core {

// Changes the engine's global time scale: freeze frames, and smooth changes towards a slow
// motion and back. The scale never goes below 0.
class TimeController {
 public:
  // The change of the time scale that runs now, if any.
  static inline platform::RoutineHandle timeScaleRoutine;

  // Holds the time scale at `timeScale` for `frames` frames (none when frames <= 0), then puts
  // back the scale that was there before, so a slow motion already running goes on after it.
  static platform::Routine TimeFreezeProcess(float timeScale, int frames);
  // The same for seconds of real time.
  static platform::Routine TimeFreezeProcess(float timeScale, float durationInSeconds);

  // Starts a smooth change on `behaviour`, stopping the one started before: only one change runs
  // at a time. The first frame keeps the start value; at the end the scale is exactly the target
  // and onComplete (if given) runs. A stopped change leaves the scale where it was.
  static void ChangeTimeScale(platform::Component& behaviour, float targetScale,
                              float slowDownDuration, std::function<void()> onComplete = {});
  static void ChangeTimeScale(platform::Component& behaviour, float targetScale,
                              platform::AnimationCurve easingCurve, float slowDownDuration,
                              std::function<void()> onComplete = {});
  static platform::Routine ChangeTimeScaleRoutine(float targetScale, float slowDownDuration,
                                                  std::function<void()> onComplete);
  static platform::Routine ChangeTimeScaleRoutine(float targetScale,
                                                  platform::AnimationCurve easingCurve,
                                                  float slowDownDuration,
                                                  std::function<void()> onComplete);

  // Whether a freeze holds the time scale now.
  static bool IsFrozen() { return _freezes > 0; }

  static void ResetTimeScale() { SetTimeScale(1.0f); }
  static float TimeScale();
  // Negative and non-numbers are taken as 0.
  static void SetTimeScale(float scale);

 private:
  friend struct FreezeMark;
  static inline int _freezes = 0;
};

}  // namespace Rodizirezar::Core
