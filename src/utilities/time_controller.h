#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/motion/animation_curve.h"

namespace platform {
struct Time;
}

namespace Rodizirezar::Core {

// Changes the engine's global time scale: freeze frames, and smooth changes towards a slow
// motion and back. The scale never goes below 0.
class TimeController {
 public:
  // Holds the time scale at a value while it lives. Freezes may overlap: time runs at the scale
  // of the latest one still alive, and the scale set meanwhile (SetTimeScale, a change) waits
  // beneath them until the last one goes, so that however freezes overlap, what was there
  // before them (or was set during them) comes back. A freeze that outlives its engine goes
  // without touching it.
  class Freeze {
   public:
    explicit Freeze(float timeScale);
    ~Freeze();
    Freeze(const Freeze&) = delete;
    Freeze& operator=(const Freeze&) = delete;

   private:
    float _scale;
    platform::Time* _time;
  };

  // The change of the time scale that runs now, if any.
  static inline platform::RoutineHandle timeScaleRoutine;

  // Holds the time scale at `timeScale` for `frames` frames (none when frames <= 0) as a Freeze,
  // so a slow motion already running goes on after it.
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
  static bool IsFrozen() { return !_freezes.empty(); }

  static void ResetTimeScale() { SetTimeScale(1.0f); }
  // The scale set: while a freeze holds, the one that comes back when the freezes let go.
  static float TimeScale();
  // Negative and non-numbers are taken as 0. While a freeze holds, the scale waits beneath it.
  static void SetTimeScale(float scale);

 private:
  static inline std::vector<const Freeze*> _freezes;  // holding, oldest first
  static inline float _scaleBeneathFreezes = 1.0f;
};

}  // namespace Rodizirezar::Core
