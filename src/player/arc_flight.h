#pragma once

#include <functional>

#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/motion/animation_curve.h"

// The arc flight of a carried item (a battery): a timed routine that moves `move` from `start` to
// `end` over `duration` seconds of game time, raised by `height` (a curve over the normalised
// time), and turns it from start's world rotation to end's. Both ends are read anew every frame,
// so the item follows them while they move. `onStart` runs at once, when the flight starts;
// `onEnd` after the step that reaches the duration, which lands the item on the end raised by
// the curve at that step's time (which may be past 1).
//
// A null `move` flies nothing but keeps the timing and runs both actions. A flight whose item or
// either end is destroyed stops where it is, without its end action.
platform::Routine ArcFlight(const platform::Time& time, platform::Transform* move,
                            platform::Transform* start, platform::Transform* end, float duration,
                            platform::AnimationCurve height, std::function<void()> onStart,
                            std::function<void()> onEnd);

// The normalised linear blend of two rotations, the short way round, with t clamped to 0..1.
glm::quat NormalizedLerp(const glm::quat& from, const glm::quat& to, float t);
